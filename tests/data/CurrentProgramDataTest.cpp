/*
 * Drives the shared current-program object through its three states, library program, preset
 * program and none, and records what comes out at both ends. A recording sender notes the names
 * sent as the call runs or soon after, while an observer notes the name shown when a later message
 * loop pass reaches it. Tests therefore change the state, run the loop, and then compare the two
 * logs, since an undo must reach observers without reaching the sender.
 */
#include "data/ApplicationUndoManager.h"
#include "app/ProgramDataActions.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "support/RecordingEditBufferSender.h"
#include "support/TestSupport.h"
#include "data/SelectedProgramStatus.h"

#include <gtest/gtest.h>

#include <vector>

using r58417_data::CurrentProgramData;

namespace
{
using ProgramSender = testsupport::RecordingEditBufferSender;

// Registers with the singleton for its own lifetime, so no pointer to a dead observer stays behind
// after a test. The name is read inside the callback, which means the log shows the state at
// delivery and not at the moment of the change.
struct ProgramObserver : r58417_data::CurrentProgramDataObserver
{
    ProgramObserver() { CurrentProgramData::getInstance()->addListener (this); }
    ~ProgramObserver() override { CurrentProgramData::getInstance()->removeListener (this); }
    void currentProgramDataChanged() override { shown.add (CurrentProgramData::getInstance()->getProgramData().getProgramName().trim()); }
    juce::StringArray shown;
};

void finishEvent() { testsupport::runMessageLoopFor (30); }

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

void addPack (const juce::String& programName)
{
    // Program 7 is named and the pack goes in as preset 0 in these tests, which is why they
    // designate (0, 7).
    r58417_data::PresetData pack;
    pack.getProgramData (7).setProgramName (programName);
    r58417_data::DataCenter::getInstance()->getPresetLibrary().addPresetData (pack);
}

TEST (CurrentProgramData, StartsWithTheSelectedProgramWithoutSendingOrTelling)
{
    ProgramSender sender;
    auto* current = CurrentProgramData::getInstance();
    ProgramObserver observer;
    finishEvent();
    EXPECT_EQ (current->getProgramKind(), CurrentProgramData::kindLibraryProgram);
    EXPECT_EQ (current->getProgramNumber(), 0);
    EXPECT_EQ (current->getPresetIndex(), -1);
    EXPECT_TRUE (sender.names.isEmpty());
    EXPECT_TRUE (observer.shown.isEmpty());
}

TEST (CurrentProgramData, DesignatingSendsOnceAndTells)
{
    library().getProgramData (5).setProgramName ("Five");
    addPack ("Pack Seven");
    ProgramSender sender;
    auto* current = CurrentProgramData::getInstance();
    ProgramObserver observer;

    current->setLibraryProgram (5);
    current->setLibraryProgram (5);
    finishEvent();
    EXPECT_EQ (sender.names.joinIntoString ("|"), "Five");
    EXPECT_EQ (observer.shown.joinIntoString ("|"), "Five");

    // A preset program empties the program-list selection and is sent.
    current->setPresetProgram (0, 7);
    current->setPresetProgram (0, 7);
    finishEvent();
    EXPECT_EQ (sender.names.joinIntoString ("|"), "Five|Pack Seven");
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getNumSelectedPrograms(), 0);
    EXPECT_EQ (current->getPresetIndex(), 0);

    // Clearing tells without sending; clearing again does nothing.
    current->clear();
    finishEvent();
    current->clear();
    finishEvent();
    EXPECT_EQ (sender.names.size(), 2);
    // Three passes: library program 5, preset program 7 and the first clear.
    EXPECT_EQ (observer.shown.size(), 3);
    EXPECT_FALSE (current->hasProgram());
    EXPECT_EQ (current->getProgramNumber(), -1);
    EXPECT_EQ (current->getProgramData().getProgramName(), r58417_data::ProgramData().getProgramName());
}

TEST (CurrentProgramData, UndoTellsTheObserversWithoutSending)
{
    auto* current = CurrentProgramData::getInstance();
    current->setLibraryProgram (3);
    // Delivers the pass for designating program 3 before the observer exists; otherwise it could
    // add an extra name to the log.
    finishEvent();
    ProgramSender sender;
    ProgramObserver observer;
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    undoManager.beginNewTransaction ("PasteProgramName");
    undoManager.perform (new r58417_action::SetProgramNameAction (3, "Renamed", library().getProgramData (3)));
    // Without a loop run between edit and undo, both changes could merge into one pass and
    // "Renamed" would not be seen.
    finishEvent();
    undoManager.undo();
    finishEvent();
    EXPECT_EQ (observer.shown.joinIntoString ("|"), "Renamed|" + r58417_data::ProgramData().getProgramName().trim());
    EXPECT_TRUE (sender.names.isEmpty());

    // A preset program is not told about library edits.
    current->setPresetProgram (0, 1);
    finishEvent();
    observer.shown.clear();
    undoManager.redo();
    finishEvent();
    EXPECT_TRUE (observer.shown.isEmpty());
}

TEST (CurrentProgramData, APackThatIsGoneGivesTheInitialProgram)
{
    addPack ("Pack Seven");
    auto* current = CurrentProgramData::getInstance();
    current->setPresetProgram (0, 7);
    EXPECT_EQ (current->getProgramData().getProgramName().trim(), "Pack Seven");
    // The designation still points at preset 0, program 7, so the lookup itself has to cope with
    // the missing pack.
    r58417_data::DataCenter::getInstance()->getPresetLibrary().clear();
    EXPECT_EQ (current->getProgramData().getProgramName(), r58417_data::ProgramData().getProgramName());

    ProgramObserver observer;
    current->setLibraryProgram (9);
    // Falls in the same event as the designation, so the two requests share one pass.
    current->notifyIfLibraryProgram();
    finishEvent();
    EXPECT_EQ (observer.shown.size(), 1);
}
} // namespace
