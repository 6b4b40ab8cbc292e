/*
 * Undoable edits of one user scale or user octave slot, in two kinds. The data actions assign a
 * given tuning to the slot; the edit actions capture the shared edit buffer's bytes when
 * constructed, and their perform loads the bytes back into the buffer before storing it. Both
 * kinds save the slot's old content in perform, and undo assigns it back before reporting the
 * change.
 */
#include "app/TuneDataActions.h"

#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"

namespace r58417_action
{
namespace
{
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
} // namespace

SetTuneOctDataAction::SetTuneOctDataAction (int index, const r58417_data::TuneOctData& octave)
    : octaveIndex (index), newOctave (octave)
{
}

bool SetTuneOctDataAction::perform()
{
    // A reference into the library, so the assignment below changes the slot itself, while
    // savedOctave holds a separate copy.
    auto& octave = library().getTuneOctData (octaveIndex);
    savedOctave = octave;
    octave = newOctave;
    notePerformed();
    return true;
}

bool SetTuneOctDataAction::undo()
{
    library().getTuneOctData (octaveIndex) = savedOctave;
    noteUndone();
    return true;
}

SetTuneOctEditAction::SetTuneOctEditAction (int index) : octaveIndex (index)
{
    // Captured when the action is made, so a redo repeats this edit even if the buffer has held
    // other values since.
    r58417_data::CurrentTuneOctData::getInstance()->getEditData (editBytes.data());
}

bool SetTuneOctEditAction::perform()
{
    // Has to come before the buffer is stored under this index, or undo would have only the new
    // content to put back.
    savedOctave = library().getTuneOctData (octaveIndex);
    auto* current = r58417_data::CurrentTuneOctData::getInstance();
    // On a redo the shared buffer may hold a different edit, so the captured bytes go in first.
    current->setEditData (editBytes.data());
    current->setTuneOctToTuningList (octaveIndex);
    notePerformed();
    return true;
}

bool SetTuneOctEditAction::undo()
{
    // The editor reloads the buffer from the library when it hears of the change.
    library().getTuneOctData (octaveIndex) = savedOctave;
    noteUndone();
    return true;
}

SetTuneScaleDataAction::SetTuneScaleDataAction (int index, const r58417_data::TuneScaleData& scale)
    : scaleIndex (index), newScale (scale)
{
}

bool SetTuneScaleDataAction::perform()
{
    auto& scale = library().getTuneScaleData (scaleIndex);
    savedScale = scale;
    scale = newScale;
    notePerformed();
    return true;
}

bool SetTuneScaleDataAction::undo()
{
    library().getTuneScaleData (scaleIndex) = savedScale;
    noteUndone();
    return true;
}

SetTuneScaleEditAction::SetTuneScaleEditAction (int index) : scaleIndex (index)
{
    // The size of editBytes has to match what the current scale writes here and reads back in
    // perform.
    r58417_data::CurrentTuneScaleData::getInstance()->getEditData (editBytes.data());
}

bool SetTuneScaleEditAction::perform()
{
    savedScale = library().getTuneScaleData (scaleIndex);
    auto* current = r58417_data::CurrentTuneScaleData::getInstance();
    current->setEditData (editBytes.data());
    current->setTuneScaleToTuningList (scaleIndex);
    notePerformed();
    return true;
}

bool SetTuneScaleEditAction::undo()
{
    // Only the library slot is assigned here; the edit buffer is not written by this action.
    library().getTuneScaleData (scaleIndex) = savedScale;
    noteUndone();
    return true;
}
} // namespace r58417_action
