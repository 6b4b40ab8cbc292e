/*
 * Performs, undoes and redoes the library's undoable actions through the shared undo manager and
 * compares the whole library before and after as one text. A table supplies one row per action
 * with its expected size, a factory and a test of its result, and a single loop takes each row
 * through the same steps. The remaining tests cover the edited flag around save points, a full
 * library replacement, several actions in one transaction and favourites out of range. Library,
 * undo manager and edit status are process-wide objects, so a test's steps build on the state left
 * by its earlier ones.
 */
#include "data/ApplicationUndoManager.h"
#include "data/DataEditStatus.h"
#include "app/ProgramDataActions.h"
#include "app/SetFavoriteParameterAction.h"
#include "app/SetLibraryDataAction.h"
#include "app/TuneDataActions.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using application::ApplicationUndoManager;
using application::DataEditStatus;
using r58417_data::LibraryData;

namespace
{
// Looks the library up on each call, so the lambdas below read its content at the moment they run,
// not when the table is built.
LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// Everything the user keeps in a library, as one text: records, information texts, favourites.
juce::String fingerprint (const LibraryData& lib)
{
    juce::String text;
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        const auto& program = lib.getProgramData (n);
        const auto& info = program.getProgramInformation();
        // The digest is part of the text, so an undo that brought back the bytes and texts but
        // left a stale digest would still show as a difference. Group size 0 writes the hex digits
        // without spaces.
        text << juce::String::toHexString (program.getProgramBinary(), 448, 0) << info.getProgrammer() << "|"
             << info.getComment() << "|" << info.getPlayListID() << "|" << info.getSearchWord() << "|" << program.getDigest();
    }
    // Covers slots 0 to 7 of bank 0; a change to a favourite anywhere else would not show in the
    // text.
    for (int slot = 0; slot < 8; ++slot)
        text << lib.getFavoriteData().getFavorite (0, slot) << ",";
    for (int s = 0; s < 6; ++s)
    {
        const auto& scale = lib.getTuneScaleData (s);
        text << juce::String::toHexString (scale.getTuneScaleBinary(), 384, 0) << scale.getTuneScaleInformation().getProgrammer()
             << "|" << scale.getTuneScaleInformation().getComment() << "|" << scale.getDigest();
        const auto& octave = lib.getTuneOctData (s);
        text << juce::String::toHexString (octave.getTuneOctBinary(), 36, 0) << octave.getTuneOctInformation().getProgrammer()
             << "|" << octave.getTuneOctInformation().getComment() << "|" << octave.getDigest();
    }
    return text;
}

// The comment is derived from the name, so two programs with different names also differ in their
// information texts.
r58417_data::ProgramData namedProgram (const juce::String& name, const juce::String& programmer)
{
    r58417_data::ProgramData program;
    program.setProgramName (name);
    program.getProgramInformation().setProgrammer (programmer);
    program.getProgramInformation().setComment ("comment of " + name);
    return program;
}

r58417_data::TuneScaleData quarterToneScale()
{
    r58417_data::TuneScaleData scale;
    for (int i = 0; i < 128; ++i)
    {
        // Two neighbouring keys share a note and the odd one is raised by 64 in the fine value:
        // key 4 gets note 2 with 0, key 5 gets note 2 with 64, and key 127 ends at note 63.
        scale.setNoteValue (i / 2, i);
        scale.setFineHigh (i % 2 == 0 ? 0 : 64, i);
    }
    // Brings the digest in line with the values just set, since fingerprint() compares it too.
    scale.updateDigest();
    scale.getTuneScaleInformation().setProgrammer ("scale author");
    return scale;
}

r58417_data::TuneOctData flatOctave()
{
    r58417_data::TuneOctData octave;
    for (int i = 0; i < 12; ++i)
        octave.setFineHigh (100, i);
    octave.updateDigest();
    octave.getTuneOctInformation().setComment ("flat");
    return octave;
}

// One row of the table. The test requires isDone to be false before the action and true after it,
// so a row whose result is already in the prepared library fails.
struct ActionCase
{
    const char* name;
    // Expected result of getSizeInUnits(), the figure the undo manager adds up to limit its
    // history.
    int units;
    // Returns a new action on each call and hands it to the caller, who must delete it or pass it
    // to the undo manager.
    std::function<juce::UndoableAction*()> make;
    std::function<bool()> isDone; // the new content is in the library
};

std::vector<ActionCase> actionCases()
{
    // Several isDone tests also name content the action must leave alone: initializing or renaming
    // program 3 has to keep the programmer "first" that prepareLibrary() stored.
    return {
        { "InitializeProgramData", 516, [] { return new r58417_action::InitializeProgramDataAction (3); },
          [] { return library().getProgramData (3).getProgramName().trim() == r58417_data::ProgramData().getProgramName().trim()
                      && library().getProgramData (3).getProgramInformation().getProgrammer() == "first"; } },
        { "SetFavoriteParameter", 20, [] { return new r58417_action::SetFavoriteParameterAction (0, 7, 42); },
          [] { return library().getFavoriteData().getFavorite (0, 7) == 42; } },
        { "SetLibraryData", 213232,
          [] {
              // Changes one program and one octave tuning in an otherwise new library. The test of
              // the result also looks at program 3, whose programmer must become empty, which
              // shows that the whole library was replaced and not just the two changed entries.
              LibraryData received;
              received.getProgramData (150) = namedProgram ("Received", "sender");
              received.getTuneOctData (5) = flatOctave();
              return new r58417_action::SetLibraryDataAction (received);
          },
          [] { return library().getProgramData (150).getProgramName().trim() == "Received"
                      && library().getProgramData (3).getProgramInformation().getProgrammer().isEmpty()
                      && library().getTuneOctData (5).getTuneOctInformation().getComment() == "flat"; } },
        { "SetProgramData", 1028, [] { return new r58417_action::SetProgramDataAction (9, namedProgram ("Pasted", "paster")); },
          [] { return library().getProgramData (9).getProgramName().trim() == "Pasted"
                      && library().getProgramData (9).getProgramInformation().getProgrammer() == "paster"; } },
        { "SetProgramName", 536,
          [] { return new r58417_action::SetProgramNameAction (3, "Renamed", library().getProgramData (3)); },
          [] { return library().getProgramData (3).getProgramName() == "Renamed     "
                      && library().getProgramData (3).getProgramInformation().getProgrammer() == "first"; } },
        { "SetProgramTuning", 518,
          [] { return new r58417_action::SetProgramTuningAction (3, 134, library().getProgramData (3)); },
          [] { return library().getProgramData (3).getProgramTuningValue() == 134; } },
        { "SetTuneOctData", 180, [] { return new r58417_action::SetTuneOctDataAction (2, flatOctave()); },
          [] { return library().getTuneOctData (2).getFineHigh (0) == 100
                      && library().getTuneOctData (2).getTuneOctInformation().getComment() == "flat"; } },
        { "SetTuneOctEdit", 128,
          [] {
              auto bytes = std::array<juce::uint8, 36> {};
              // Three bytes belong to each of the 12 notes, so byte 3 is the first byte of note 1.
              // The result must read 5 for note 1 and 0 for note 2.
              bytes[3] = 5;
              // The action receives nothing but the slot number, so the content to store has to be
              // in the current edit data before it is made.
              r58417_data::CurrentTuneOctData::getInstance()->setEditData (bytes.data());
              return new r58417_action::SetTuneOctEditAction (4);
          },
          [] { return library().getTuneOctData (4).getNoteValue (1) == 5 && library().getTuneOctData (4).getNoteValue (2) == 0
                      && library().getTuneOctData (4).getTuneOctInformation().getProgrammer() == "octave author"; } },
        { "SetTuneScaleData", 868, [] { return new r58417_action::SetTuneScaleDataAction (1, quarterToneScale()); },
          [] { return library().getTuneScaleData (1).getNoteValue (127) == 63
                      && library().getTuneScaleData (1).getTuneScaleInformation().getProgrammer() == "scale author"; } },
        { "SetTuneScaleEdit", 820,
          [] {
              auto bytes = std::array<juce::uint8, 384> {};
              // With three bytes for each of 128 keys, key 60 starts at byte 180. Key 69 stays 0,
              // which shows that the edit data replaced the slot's former content.
              bytes[3 * 60] = 72;
              r58417_data::CurrentTuneScaleData::getInstance()->setEditData (bytes.data());
              return new r58417_action::SetTuneScaleEditAction (5);
          },
          [] { return library().getTuneScaleData (5).getNoteValue (60) == 72 && library().getTuneScaleData (5).getNoteValue (69) == 0; } },
    };
}

// A library that differs from the initial one where the actions write.
void prepareLibrary()
{
    // Written straight into the library without the undo manager, so no undo step can take this
    // content away.
    library().getProgramData (3) = namedProgram ("Third", "first");
    library().getProgramData (9) = namedProgram ("Ninth", "ninth");
    // Gives slot 4 a text of its own, so that the SetTuneOctEdit row can show that storing edited
    // notes keeps the information.
    library().getTuneOctData (4).getTuneOctInformation().setProgrammer ("octave author");
}

// Each row ends with an undo back to its starting content, so the rows do not depend on what the
// earlier ones wrote.
TEST (UndoableActions, EachActionPerformsUndoesAndRedoesWithTheEditedFlag)
{
    prepareLibrary();
    auto& undoManager = *ApplicationUndoManager::getInstance();
    auto& status = *DataEditStatus::getInstance();

    for (const auto& c : actionCases())
    {
        SCOPED_TRACE (c.name);
        // Makes the present content the save point; without it the flag could still be set after
        // the undo, and isEdited() would say nothing about this action.
        status.markSaved();
        const auto before = fingerprint (library());

        // Made just to read its size and deleted without being performed. The undo manager takes
        // ownership of what it performs, so it gets a second action from the factory.
        std::unique_ptr<juce::UndoableAction> probe (c.make());
        EXPECT_EQ (probe->getSizeInUnits(), c.units);
        probe.reset();
        ASSERT_FALSE (c.isDone());

        undoManager.beginNewTransaction (c.name);
        ASSERT_TRUE (undoManager.perform (c.make()));
        EXPECT_TRUE (c.isDone());
        EXPECT_TRUE (status.isEdited());
        const auto after = fingerprint (library());
        // Guards the comparisons that follow: if the action changed nothing, an undo that did
        // nothing would pass as well.
        EXPECT_NE (after, before);

        ASSERT_TRUE (undoManager.undo());
        EXPECT_EQ (fingerprint (library()), before);
        EXPECT_FALSE (status.isEdited());

        ASSERT_TRUE (undoManager.redo());
        EXPECT_EQ (fingerprint (library()), after);
        EXPECT_TRUE (status.isEdited());

        // The redo saved the restored content again: a second undo gives the same result.
        ASSERT_TRUE (undoManager.undo());
        EXPECT_EQ (fingerprint (library()), before);
        EXPECT_FALSE (status.isEdited());
        // Drops the action that could still be redone, so the next row starts with an empty
        // history.
        undoManager.clearUndoHistory();
    }
}

// An undo clears the flag when it returns to the saved state, not merely because something was
// undone. The first part relies on a status that is not edited at the start.
TEST (UndoableActions, UndoOnAnEditedLibraryLeavesItEdited)
{
    auto& undoManager = *ApplicationUndoManager::getInstance();
    auto& status = *DataEditStatus::getInstance();
    undoManager.beginNewTransaction ("SetFavoriteData");
    undoManager.perform (new r58417_action::SetFavoriteParameterAction (0, 1, 5));
    undoManager.beginNewTransaction ("SetFavoriteData");
    undoManager.perform (new r58417_action::SetFavoriteParameterAction (0, 2, 6));
    // Slot 2 is restored but slot 1 still holds 5, so the library remains different from its saved
    // state until the second undo.
    undoManager.undo();
    EXPECT_TRUE (status.isEdited());
    undoManager.undo();
    EXPECT_FALSE (status.isEdited());

    // A flag set directly, without a new state, also stays set across an undo.
    status.setEdited();
    // The flag is already set when this action runs, so undoing it returns to a state that was
    // edited before.
    undoManager.beginNewTransaction ("SetFavoriteData");
    undoManager.perform (new r58417_action::SetFavoriteParameterAction (0, 1, 5));
    undoManager.undo();
    EXPECT_TRUE (status.isEdited());
}

TEST (UndoableActions, TheEditedFlagFollowsTheSavePoint)
{
    auto& undoManager = *ApplicationUndoManager::getInstance();
    auto& status = *DataEditStatus::getInstance();
    // Opens a transaction for each number, so one undo takes back exactly one edit.
    auto edit = [&] (int number) {
        undoManager.beginNewTransaction ("SetFavoriteData");
        undoManager.perform (new r58417_action::SetFavoriteParameterAction (0, 0, number));
    };

    // Edit, save, undo: the library no longer matches its file.
    edit (10);
    // Moves the save point to the state with 10 in the slot. The undo below therefore leaves the
    // saved state instead of returning to it.
    status.markSaved();
    EXPECT_FALSE (status.isEdited());
    undoManager.undo();
    EXPECT_TRUE (status.isEdited());
    // Redo returns to the saved state.
    undoManager.redo();
    EXPECT_FALSE (status.isEdited());

    // Two edits after the save and both undone: back at the save point.
    edit (11);
    // The slot has now gone from 10, the saved value, to 11 and then 12. The first undo gives 11,
    // still edited; the second gives 10, which matches the save point.
    edit (12);
    undoManager.undo();
    EXPECT_TRUE (status.isEdited());
    undoManager.undo();
    EXPECT_FALSE (status.isEdited());
    // One more undo goes before the save point.
    undoManager.undo();
    // The slot is back at its value from before the first edit, so it differs from the saved 10
    // although nothing is left to undo.
    EXPECT_TRUE (status.isEdited());
}

// Gives each program and tuning its own texts, so that a text restored to the wrong entry, or not
// at all, changes the fingerprint.
TEST (UndoableActions, ReceiveLibraryUndoRestoresEveryText)
{
    // A reference to the live library, not a copy: after the action it shows the received content.
    // That is why the earlier state is kept as a fingerprint.
    auto& original = library();
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        auto& info = original.getProgramData (n).getProgramInformation();
        info.setProgrammer ("p" + juce::String (n));
        info.setComment ("c" + juce::String (n));
        info.setPlayListID ("l" + juce::String (n));
        info.setSearchWord ("s" + juce::String (n));
    }
    for (int s = 0; s < 6; ++s)
    {
        original.getTuneScaleData (s).getTuneScaleInformation().setProgrammer ("scale " + juce::String (s));
        original.getTuneScaleData (s).getTuneScaleInformation().setComment ("scale comment " + juce::String (s));
        original.getTuneOctData (s).getTuneOctInformation().setProgrammer ("octave " + juce::String (s));
        original.getTuneOctData (s).getTuneOctInformation().setComment ("octave comment " + juce::String (s));
    }
    original.getFavoriteData().setFavorite (0, 4, 199);
    const auto before = fingerprint (original);

    LibraryData received;
    // Makes the received library differ in a tuning as well as in the texts it lacks.
    received.getTuneScaleData (0) = quarterToneScale();
    auto& undoManager = *ApplicationUndoManager::getInstance();
    undoManager.beginNewTransaction ("Receive Library");
    undoManager.perform (new r58417_action::SetLibraryDataAction (received));
    // Nothing of the old library may remain, including texts that are empty in the received one.
    EXPECT_EQ (fingerprint (library()), fingerprint (received));
    undoManager.undo();
    EXPECT_EQ (fingerprint (library()), before);
}

TEST (UndoableActions, AClearOfThreeProgramsIsUndoneInOneStep)
{
    prepareLibrary();
    // Fills program 4 too, so that each of the three cleared programs has content of its own to
    // bring back.
    library().getProgramData (4) = namedProgram ("Fourth", "fourth");
    const auto before = fingerprint (library());
    auto& undoManager = *ApplicationUndoManager::getInstance();
    undoManager.beginNewTransaction ("ClearProgramData");
    // One transaction was opened before the loop and none inside it, so the three actions form a
    // single undo step.
    for (int n : { 3, 4, 9 })
        undoManager.perform (new r58417_action::InitializeProgramDataAction (n));
    for (int n : { 3, 4, 9 })
        EXPECT_EQ (library().getProgramData (n).getProgramName(), r58417_data::ProgramData().getProgramName());
    EXPECT_EQ (undoManager.getUndoDescription(), "ClearProgramData");
    undoManager.undo();
    EXPECT_EQ (fingerprint (library()), before);
    // Had the clears been separate steps, two would still be waiting here.
    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_FALSE (DataEditStatus::getInstance()->isEdited());
}

TEST (UndoableActions, AFavouriteOutsideTheBankChangesNothing)
{
    const auto before = fingerprint (library());
    auto& undoManager = *ApplicationUndoManager::getInstance();
    undoManager.beginNewTransaction ("SetFavoriteData");
    // Bank 1 and slot 8 lie just past the valid range of bank 0 and slots 0 to 7. Neither may end
    // up in a valid favourite, and neither may set the edited flag.
    undoManager.perform (new r58417_action::SetFavoriteParameterAction (1, 0, 3));
    undoManager.perform (new r58417_action::SetFavoriteParameterAction (0, 8, 3));
    EXPECT_EQ (fingerprint (library()), before);
    EXPECT_FALSE (DataEditStatus::getInstance()->isEdited());
}
} // namespace
