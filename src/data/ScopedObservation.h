#pragma once

#include "data/ListenerHolder.h"

#include <juce_events/juce_events.h>

namespace data
{
namespace observation
{
// The observer interface a broadcaster takes: T for a ListenerHolder<T>, juce::ChangeListener for a
// juce::ChangeBroadcaster (the undo manager).
template <class T>
T* listenerOf (ListenerHolder<T>*);
juce::ChangeListener* listenerOf (juce::ChangeBroadcaster*);

template <class Broadcaster>
using ListenerOf = std::remove_pointer_t<decltype (listenerOf (static_cast<Broadcaster*> (nullptr)))>;

template <class T>
void attach (ListenerHolder<T>& broadcaster, T* listener) { broadcaster.addListener (listener); }
template <class T>
void detach (ListenerHolder<T>& broadcaster, T* listener) { broadcaster.removeListener (listener); }
inline void attach (juce::ChangeBroadcaster& broadcaster, juce::ChangeListener* listener) { broadcaster.addChangeListener (listener); }
inline void detach (juce::ChangeBroadcaster& broadcaster, juce::ChangeListener* listener) { broadcaster.removeChangeListener (listener); }
} // namespace observation

// Keeps an observer registered with a process-wide broadcaster while the observer lives. Made a
// member of the observer:
//
//     data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };
//
// it adds the observer when the member is constructed (creating the broadcaster when there is none
// yet) and removes it when the member is destroyed, unless the broadcaster is already gone: the
// shutdown list deletes process-wide objects in reverse order of creation, so an observer may
// outlive what it watches. Message thread only, like the broadcasters.
template <class Broadcaster>
class ScopedObservation
{
public:
    using Listener = observation::ListenerOf<Broadcaster>;

    explicit ScopedObservation (Listener* observerToAdd) : observer (observerToAdd)
    {
        observation::attach (*Broadcaster::getInstance(), observer);
    }

    ~ScopedObservation()
    {
        if (auto* broadcaster = Broadcaster::getInstanceWithoutCreating())
            observation::detach (*broadcaster, observer);
    }

private:
    Listener* observer;

    JUCE_DECLARE_NON_COPYABLE (ScopedObservation)
};
} // namespace data
