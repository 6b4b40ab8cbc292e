/*
 * Counts the calls that observers receive from the change broadcasters and the undo manager.
 * Notifications are delivered later by the message loop and merged, so the tests run the loop
 * before they read a counter. The counters register themselves through ScopedObservation, which
 * creates the broadcaster if needed and must cope with its deletion before the observer's. The
 * undo manager's limits and the shutdown order of the two linked singletons are tested as well.
 */
#include "data/ApplicationUndoManager.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct DataCounter : data::DataChangeObserver
{
    void dataChanged() override { ++calls; }
    int calls = 0;
    // Registers on construction. As the last member it is destroyed first, so the observer is
    // removed while its counter still exists.
    data::ScopedObservation<data::DataChangeBroadcaster> observation { this };
};

struct PresetCounter : data::PresetDataChangeBroadcasterObserver
{
    void presetDataChanged() override { ++calls; }
    int calls = 0;
    data::ScopedObservation<data::PresetDataChangeBroadcaster> observation { this };
};

struct UndoCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
    data::ScopedObservation<application::ApplicationUndoManager> observation { this };
};

// Stands for an edit of the whole library: the same size in units as replacing the library.
struct SizedAction : juce::UndoableAction
{
    explicit SizedAction (int& v, int newValue, int units) : value (v), next (newValue), size (units) {}
    // Saves the old value on each run, so a redo prepares the next undo again.
    bool perform() override { previous = value; value = next; return true; }
    bool undo() override { value = previous; return true; }
    int getSizeInUnits() override { return size; }
    int& value;
    int next, previous = 0, size;
};

// Runs the loop until the first pass and a little longer, so that a second pass would be seen.
int callsAfterOneEvent (const int& calls)
{
    testsupport::runMessageLoopUntil ([&] { return calls > 0; });
    // Stopping at the first call would hide a second one that arrives shortly after.
    testsupport::runMessageLoopFor (50);
    return calls;
}
} // namespace

TEST (DataChangeBroadcaster, SeveralNotificationsInOneEventGiveOneCallPerObserver)
{
    DataCounter first, second;
    PresetCounter presets;
    for (int i = 0; i < 3; ++i)
    {
        data::DataChangeBroadcaster::getInstance()->notify();
        data::PresetDataChangeBroadcaster::getInstance()->notify();
    }
    // Three notifications are pending now, and the loop has not run since.
    EXPECT_EQ (first.calls, 0); // later, not at once
    EXPECT_EQ (callsAfterOneEvent (first.calls), 1);
    EXPECT_EQ (second.calls, 1);
    EXPECT_EQ (presets.calls, 1);
}

// The test never calls notify() itself: the calls must come from the undo manager's own change
// messages.
TEST (DataChangeBroadcaster, FollowsEveryPerformUndoRedoAndClearOfTheUndoManager)
{
    DataCounter counter;
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    int value = 0;

    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        { "perform", [&] { undoManager.beginNewTransaction ("Edit"); undoManager.perform (new SizedAction (value, 7, 10)); } },
        { "undo", [&] { undoManager.undo(); } },
        { "redo", [&] { undoManager.redo(); } },
        { "clear", [&] { undoManager.clearUndoHistory(); } },
    };
    for (const auto& [name, step] : steps)
    {
        SCOPED_TRACE (name);
        // Starts again from zero, so that each step has to cause its own call.
        counter.calls = 0;
        step();
        EXPECT_EQ (callsAfterOneEvent (counter.calls), 1);
    }
    // The redo left 7, and clearing the history does not touch the value.
    EXPECT_EQ (value, 7);
    EXPECT_FALSE (undoManager.canUndo());
}

TEST (ApplicationUndoManager, StartUpLimitsKeepTheLastTwentyLibrarySizedTransactions)
{
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    undoManager.applyStartUpLimits();
    // By units alone 2000000 / 213232 would keep about 9 transactions, so the 20 expected below
    // must come from a minimum number of transactions.
    constexpr int libraryUnits = 213232; // far more than 2000000 units in 25 transactions

    int value = 0;
    for (int i = 1; i <= 25; ++i)
    {
        undoManager.beginNewTransaction ("Receive Library");
        undoManager.perform (new SizedAction (value, i, libraryUnits));
    }

    int undoSteps = 0;
    while (undoManager.undo())
        ++undoSteps;
    EXPECT_GE (undoSteps, 20);
    // Each undo takes the value back by one. With 20 steps it ends at 5, the state before the
    // oldest transaction that was kept.
    EXPECT_EQ (value, 25 - undoSteps);
}

TEST (ScopedObservation, AddsWhileTheObserverLivesAndOutlivesItsBroadcaster)
{
    // Must hold at the start, or the check that the counter creates the broadcaster would prove
    // nothing.
    ASSERT_FALSE (data::PresetDataChangeBroadcaster::hasInstance());
    {
        PresetCounter counter; // creates the broadcaster it watches
        UndoCounter undoCounter;
        ASSERT_TRUE (data::PresetDataChangeBroadcaster::hasInstance());
        EXPECT_EQ (data::PresetDataChangeBroadcaster::getInstance()->getNumListeners(), 1);

        data::PresetDataChangeBroadcaster::getInstance()->notify();
        application::ApplicationUndoManager::getInstance()->sendSynchronousChangeMessage();
        // The undo manager's message above was sent at once, but notify() needs the loop to run.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return counter.calls == 1; }));
        EXPECT_EQ (undoCounter.calls, 1);

        // The shutdown list may delete a broadcaster before the objects that watch it.
        delete data::PresetDataChangeBroadcaster::getInstance();
        // Both counters are still alive here and leave their scope afterwards. Their observations
        // must neither touch the deleted objects nor create new ones.
        delete application::ApplicationUndoManager::getInstance();
    }
    EXPECT_FALSE (data::PresetDataChangeBroadcaster::hasInstance());
    EXPECT_FALSE (application::ApplicationUndoManager::hasInstance());

    // A new observer gets a fresh broadcaster with itself as the sole listener, so nothing of the
    // earlier registration remains.
    PresetCounter again;
    EXPECT_EQ (data::PresetDataChangeBroadcaster::getInstance()->getNumListeners(), 1);
}

// The data broadcaster depends on the undo manager, so both have to go cleanly whether the manager
// was created first or from inside the broadcaster.
TEST (DataChangeBroadcaster, ShutdownInEveryCreationOrderLeavesNothingBehind)
{
    const std::vector<std::function<void()>> orders = {
        [] { application::ApplicationUndoManager::getInstance(); data::DataChangeBroadcaster::getInstance(); },
        [] { data::DataChangeBroadcaster::getInstance(); }, // creates the undo manager inside
    };
    for (const auto& createInOrder : orders)
    {
        createInOrder();
        auto observer = std::make_unique<DataCounter>();
        juce::DeletedAtShutdown::deleteAll();
        EXPECT_FALSE (application::ApplicationUndoManager::hasInstance());
        EXPECT_FALSE (data::DataChangeBroadcaster::hasInstance());
        observer.reset(); // after the broadcaster is gone
        // Checked again because removing the observer through getInstance() would have brought the
        // broadcaster back.
        EXPECT_FALSE (data::DataChangeBroadcaster::hasInstance());
    }
}
