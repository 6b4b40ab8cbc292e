#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> events;

struct Counted : Singleton<Counted>, juce::DeletedAtShutdown
{
    Counted() { events.push_back ("create Counted"); }
    ~Counted() override { events.push_back ("delete Counted"); }
};

struct Observed;

struct Watcher
{
    virtual ~Watcher() = default;
    virtual void changed() = 0;
};

// A process-wide object that another one observes.
struct Observed : Singleton<Observed>, ListenerHolder<Watcher>, juce::DeletedAtShutdown
{
    Observed() { events.push_back ("create Observed"); }
    ~Observed() override { events.push_back ("delete Observed"); }
    void notifyAll() { callListeners ([] (Watcher& w) { w.changed(); }); }
};

// Registers on Observed in its constructor and unregisters only if Observed is still there.
struct Observer : Singleton<Observer>, Watcher, juce::DeletedAtShutdown
{
    Observer()
    {
        Observed::getInstance()->addListener (this);
        events.push_back ("create Observer");
    }
    ~Observer() override
    {
        if (auto* observed = Observed::getInstanceWithoutCreating())
            observed->removeListener (this);
        events.push_back ("delete Observer");
    }
    void changed() override {}
};
} // namespace

TEST (Singleton, CreatesOnFirstUseOnlyAndRecreatesAfterDeletion)
{
    events.clear();
    EXPECT_FALSE (Counted::hasInstance());
    EXPECT_EQ (Counted::getInstanceWithoutCreating(), nullptr);

    auto* first = Counted::getInstance();
    EXPECT_EQ (Counted::getInstance(), first);
    EXPECT_TRUE (Counted::hasInstance());
    EXPECT_EQ (events, (std::vector<std::string> { "create Counted" }));

    delete first;
    EXPECT_FALSE (Counted::hasInstance());
    auto* second = Counted::getInstance();
    EXPECT_NE (second, nullptr);
    EXPECT_EQ (events.size(), 3u);
    delete second;
}

TEST (Singleton, ALocalObjectOfTheClassLeavesTheInstanceAlone)
{
    auto* instance = Counted::getInstance();
    {
        Counted local;
    }
    EXPECT_EQ (Counted::getInstanceWithoutCreating(), instance);
    delete instance;
}

// Whichever object is asked for first, the shutdown list deletes in reverse order of creation and
// the observer's unregistering never touches a deleted object (AddressSanitizer checks the latter).
TEST (Singleton, ShutdownIsCleanInEveryCreationOrder)
{
    struct Case
    {
        bool observedFirst;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { true, { "create Observed", "create Observer", "delete Observer", "delete Observed" } },
        // The observer registers on the shutdown list before its constructor creates the observed
        // object, so the observed object goes first.
        { false, { "create Observed", "create Observer", "delete Observed", "delete Observer" } },
    };

    for (const auto& c : cases)
    {
        events.clear();
        if (c.observedFirst)
            Observed::getInstance();
        Observer::getInstance();
        EXPECT_EQ (Observed::getInstance()->getNumListeners(), 1);

        juce::DeletedAtShutdown::deleteAll();
        EXPECT_EQ (events, c.expected);
        EXPECT_FALSE (Observed::hasInstance());
        EXPECT_FALSE (Observer::hasInstance());
    }

    // An observed object deleted before its observer: the observer skips the unregistering.
    events.clear();
    auto* observer = Observer::getInstance();
    delete Observed::getInstance();
    delete observer;
    EXPECT_EQ (events.back(), "delete Observer");
    EXPECT_FALSE (Observed::hasInstance());
}

#if JUCE_DEBUG
namespace
{
struct MadeOnAWorker : Singleton<MadeOnAWorker>
{
};

TEST (SingletonDeathTest, ADebugBuildStopsWhenAnObjectIsFirstMadeOffTheMessageThread)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_DEATH (
        {
            std::thread worker ([] { MadeOnAWorker::getInstance(); });
            worker.join();
        },
        "created off the message thread");
}
} // namespace
#endif
