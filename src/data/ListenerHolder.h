#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Base of every notifying object: an ordered list of observers of interface T, not owned. Observers
// add themselves in their constructor and remove themselves in their destructor.
template <class T>
class ListenerHolder
{
public:
    virtual ~ListenerHolder() = default;

    // Appends without a duplicate check: an observer added twice is called twice per pass.
    void addListener (T* listener) { listeners.push_back (listener); }

    // Erases the first occurrence only; an observer that is not in the list changes nothing.
    void removeListener (T* listener)
    {
        const auto found = std::find (listeners.begin(), listeners.end(), listener);
        if (found != listeners.end())
            listeners.erase (found);
    }

    int getNumListeners() const noexcept { return static_cast<int> (listeners.size()); }

protected:
    ListenerHolder() = default;

    // The notification pass. The number of observers is taken once: observers added during the
    // pass are not called in it. Observers are addressed by index, so when one removes itself or
    // another from inside its callback, the later ones shift down (the one right after a removed
    // observer is skipped) and the pass ends once the index runs past the shortened list.
    template <typename Callback>
    void callListeners (Callback&& callback)
    {
        const auto count = listeners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (i >= listeners.size())
                return;
            callback (*listeners[i]);
        }
    }

    // As callListeners, but the index is compared with the current number of observers before each
    // call, so observers added during the pass are called in the same pass.
    template <typename Callback>
    void callListenersIncludingAdded (Callback&& callback)
    {
        for (std::size_t i = 0; i < listeners.size(); ++i)
            callback (*listeners[i]);
    }

private:
    std::vector<T*> listeners;
};
