/*
 * Undoable edits of one library program, which libraryProgram finds by index in the open library
 * on each call. Initializing and replacing copy the old program inside perform, while renaming and
 * retuning get it from the caller; undo assigns the kept copy back whole in all four. The
 * notePerformed and noteUndone calls come after the data has changed.
 */
#include "app/ProgramDataActions.h"

#include "data/DataCenter.h"

namespace r58417_action
{
namespace
{
r58417_data::ProgramData& libraryProgram (int index)
{
    return r58417_data::DataCenter::getInstance()->getLibraryData().getProgramData (index);
}
} // namespace

InitializeProgramDataAction::InitializeProgramDataAction (int index) : programIndex (index) {}

bool InitializeProgramDataAction::perform()
{
    auto& program = libraryProgram (programIndex);
    // Copied before initialize changes the program in place. A redo runs perform again and takes a
    // fresh copy.
    savedProgram = program;
    program.initialize();
    notePerformed();
    return true;
}

bool InitializeProgramDataAction::undo()
{
    libraryProgram (programIndex) = savedProgram;
    noteUndone();
    return true;
}

// Keeps its own copy of the program, so later changes to the caller's object do not reach perform
// or a redo.
SetProgramDataAction::SetProgramDataAction (int index, const r58417_data::ProgramData& program)
    : programIndex (index), newProgram (program)
{
}

bool SetProgramDataAction::perform()
{
    auto& program = libraryProgram (programIndex);
    savedProgram = program;
    program = newProgram;
    notePerformed();
    return true;
}

bool SetProgramDataAction::undo()
{
    libraryProgram (programIndex) = savedProgram;
    noteUndone();
    return true;
}

// The old program must be the state before the rename, since perform saves nothing itself.
SetProgramNameAction::SetProgramNameAction (int index, const juce::String& name, const r58417_data::ProgramData& old)
    : programIndex (index), oldProgram (old), newName (name)
{
}

bool SetProgramNameAction::perform()
{
    libraryProgram (programIndex).setProgramName (newName);
    notePerformed();
    return true;
}

bool SetProgramNameAction::undo()
{
    libraryProgram (programIndex) = oldProgram;
    noteUndone();
    return true;
}

SetProgramTuningAction::SetProgramTuningAction (int index, juce::uint8 value, const r58417_data::ProgramData& old)
    : programIndex (index), oldProgram (old), newTuningValue (value)
{
}

bool SetProgramTuningAction::perform()
{
    libraryProgram (programIndex).setProgramTuningValue (newTuningValue);
    notePerformed();
    return true;
}

bool SetProgramTuningAction::undo()
{
    // Writes back every part of the program, not just the tuning value that perform changed.
    libraryProgram (programIndex) = oldProgram;
    noteUndone();
    return true;
}
} // namespace r58417_action
