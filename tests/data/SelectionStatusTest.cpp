/*
 * Checks three shared status objects, for modal dialogs, selected programs and the selected tab,
 * and how they notify observers. A setter stores its value at once, while observers are called
 * later from the message loop, so the tests run the loop before they read the counters. Changes
 * made before the loop runs are merged into one pass.
 */
#include "support/TestSupport.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "data/SelectedTabStatus.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Counts passes and can run onCall inside one. The constructor registers the object's own address,
// so it has to stay where it was built until the destructor removes it.
struct ModalLog : ui::ModalDialogStateObserver
{
    ModalLog() { ui::ModalDialogState::getInstance()->addListener (this); }
    ~ModalLog() override { ui::ModalDialogState::getInstance()->removeListener (this); }
    void modalDialogStateChanged() override
    {
        ++calls;
        if (onCall)
            onCall();
    }
    int calls = 0;
    std::function<void()> onCall;
};

struct SelectionLog : ui::SelectedProgramStatusObserver
{
    SelectionLog() { ui::SelectedProgramStatus::getInstance()->addListener (this); }
    ~SelectionLog() override { ui::SelectedProgramStatus::getInstance()->removeListener (this); }
    void selectedProgramStatusChanged() override { ++calls; }
    int calls = 0;
};

struct TabLog : ui::SelectedTabStatusObserver
{
    TabLog() { ui::SelectedTabStatus::getInstance()->addListener (this); }
    ~TabLog() override { ui::SelectedTabStatus::getInstance()->removeListener (this); }
    void selectedTabStatusChanged() override { ++calls; }
    int calls = 0;
};

// Lets the message loop run so that pending notifications arrive; without it the counters would
// still show the old number.
void finishEvent() { testsupport::runMessageLoopFor (30); }
} // namespace

TEST (ModalDialogScope, NestedScopesLeaveTheFlagToTheOuterOne)
{
    auto& state = *ui::ModalDialogState::getInstance();
    EXPECT_FALSE (state.isModalDialogOpen());
    {
        ui::ModalDialogScope outer;
        EXPECT_FALSE (outer.wasAlreadyModal);
        {
            ui::ModalDialogScope inner;
            // wasAlreadyModal records that the flag was set before this scope began, so the end of
            // this scope must not clear it.
            EXPECT_TRUE (inner.wasAlreadyModal);
        }
        EXPECT_TRUE (state.isModalDialogOpen());
    }
    EXPECT_FALSE (state.isModalDialogOpen());
}

TEST (ModalDialogState, ObserversAddedDuringThePassAreCalledInIt)
{
    ModalLog first;
    std::unique_ptr<ModalLog> late;
    // Registers a second observer from within the running pass. The check on late keeps it to one,
    // however often the callback runs.
    first.onCall = [&] { if (! late) late = std::make_unique<ModalLog>(); };

    ui::ModalDialogState::getInstance()->setModalDialogOpen (true);
    // Two changes before the loop runs give one pass, and the flag ends as false for later tests.
    ui::ModalDialogState::getInstance()->setModalDialogOpen (false);
    finishEvent();
    EXPECT_EQ (first.calls, 1);
    ASSERT_NE (late, nullptr);
    EXPECT_EQ (late->calls, 1);
}

TEST (ModalDialogScope, EndingAfterTheStateIsGoneIsHarmless)
{
    auto scope = std::make_unique<ui::ModalDialogScope>();
    // Deletes the state while the scope still exists, as can happen at shutdown. Ending the scope
    // must then neither touch the old object nor create a new one.
    juce::DeletedAtShutdown::deleteAll();
    scope.reset();
    EXPECT_FALSE (ui::ModalDialogState::hasInstance());
}

TEST (SelectedProgramStatus, StartsWithProgramZeroAndAlwaysNotifies)
{
    SelectionLog log;
    auto& status = *ui::SelectedProgramStatus::getInstance();
    ASSERT_EQ (status.getNumSelectedPrograms(), 1);
    EXPECT_EQ (status.getSelectedProgram (0), 0);

    status.setSelectedPrograms ({ 0 }); // unchanged, still a pass
    finishEvent();
    EXPECT_EQ (log.calls, 1);

    status.setSelectedPrograms ({ 5, 2, 9 });
    // The argument may refer to the very list being replaced, so 5, 2, 9 must survive the
    // assignment, in that order.
    status.setSelectedPrograms (status.getSelectedPrograms()); // its own list
    finishEvent();
    EXPECT_EQ (log.calls, 2);
    EXPECT_EQ (status.getSelectedPrograms(), (std::vector<int> { 5, 2, 9 }));

    status.setSelectedPrograms ({}); // a preset-pack program is shown
    finishEvent();
    EXPECT_EQ (status.getNumSelectedPrograms(), 0);
}

TEST (SelectedTabStatus, StoresTheTabAndAlwaysNotifies)
{
    TabLog log;
    auto& status = *ui::SelectedTabStatus::getInstance();
    EXPECT_EQ (status.getSelectedTabIndex(), 0);
    status.setSelectedTab (1, "MICROTUNING");
    finishEvent();
    // The same tab again, after a separate run of the loop, so that the two calls cannot merge and
    // a count of 2 proves the second one notified.
    status.setSelectedTab (1, "MICROTUNING");
    finishEvent();
    EXPECT_EQ (log.calls, 2);
    EXPECT_EQ (status.getSelectedTabIndex(), 1);
    EXPECT_EQ (status.getSelectedTabName(), "MICROTUNING");
}
