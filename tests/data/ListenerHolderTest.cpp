#include "data/ListenerHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct Probe
{
    virtual ~Probe() = default;
    virtual void called() = 0;
};

struct Holder : ListenerHolder<Probe>
{
    void pass() { callListeners ([] (Probe& p) { p.called(); }); }
    void passIncludingAdded() { callListenersIncludingAdded ([] (Probe& p) { p.called(); }); }
};

struct Named : Probe
{
    Named (std::string n, std::vector<std::string>& l) : name (std::move (n)), log (l) {}
    void called() override
    {
        log.push_back (name);
        if (action)
            action();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> action;
};
} // namespace

TEST (ListenerHolder, DuplicatesAreCalledTwiceAndRemovedOneAtATime)
{
    std::vector<std::string> log;
    Holder holder;
    Named a ("a", log);
    holder.addListener (&a);
    holder.addListener (&a);
    holder.pass();
    EXPECT_EQ (log, (std::vector<std::string> { "a", "a" }));

    holder.removeListener (&a);
    log.clear();
    holder.pass();
    EXPECT_EQ (log, (std::vector<std::string> { "a" }));

    Named absent ("x", log);
    holder.removeListener (&absent);
    EXPECT_EQ (holder.getNumListeners(), 1);
}

TEST (ListenerHolder, PassRulesWhenObserversChangeDuringThePass)
{
    std::vector<std::string> log;
    Holder holder;
    Named a ("a", log), b ("b", log), c ("c", log), added ("added", log);
    for (auto* n : { &a, &b, &c })
        holder.addListener (n);

    // The first removes itself: the second shifts to index 0 and is skipped, the pass ends at index 2.
    a.action = [&] { holder.removeListener (&a); };
    holder.pass();
    EXPECT_EQ (log, (std::vector<std::string> { "a", "c" }));

    // An observer added during the pass is heard from in the next pass only.
    log.clear();
    b.action = [&] { holder.addListener (&added); b.action = nullptr; };
    holder.pass();
    EXPECT_EQ (log, (std::vector<std::string> { "b", "c" }));
    log.clear();
    holder.pass();
    EXPECT_EQ (log, (std::vector<std::string> { "b", "c", "added" }));

    // The variant that re-reads the count calls the added observer in the same pass.
    log.clear();
    holder.removeListener (&added);
    c.action = [&] { holder.addListener (&added); c.action = nullptr; };
    holder.passIncludingAdded();
    EXPECT_EQ (log, (std::vector<std::string> { "b", "c", "added" }));
}
