#pragma once

#include "app/LibraryEditAction.h"
#include "data/ProgramData.h"

namespace r58417_action
{
// Sets library program programIndex back to the initial program; its information texts stay.
class InitializeProgramDataAction : public LibraryEditAction
{
public:
    explicit InitializeProgramDataAction (int programIndex);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 516; }

private:
    int programIndex;
    r58417_data::ProgramData savedProgram;
};

// Replaces library program programIndex (record, information texts and digest).
class SetProgramDataAction : public LibraryEditAction
{
public:
    SetProgramDataAction (int programIndex, const r58417_data::ProgramData& newProgram);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1028; }

private:
    int programIndex;
    r58417_data::ProgramData newProgram;
    r58417_data::ProgramData savedProgram;
};

// Renames library program programIndex; undo gives back the whole program the caller passed.
class SetProgramNameAction : public LibraryEditAction
{
public:
    SetProgramNameAction (int programIndex, const juce::String& newName, const r58417_data::ProgramData& oldProgram);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 536; }

private:
    int programIndex;
    r58417_data::ProgramData oldProgram;
    juce::String newName;
};

// Sets the micro-tuning byte of library program programIndex (0 to 22 built-in scales, 128 to 133
// user scales, 134 to 139 user octaves); undo gives back the whole program the caller passed.
class SetProgramTuningAction : public LibraryEditAction
{
public:
    SetProgramTuningAction (int programIndex, juce::uint8 newTuningValue, const r58417_data::ProgramData& oldProgram);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 518; }

private:
    int programIndex;
    r58417_data::ProgramData oldProgram;
    juce::uint8 newTuningValue;
};
} // namespace r58417_action
