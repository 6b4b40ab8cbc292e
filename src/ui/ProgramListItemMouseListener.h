#pragma once

#include "data/ListenerHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Hears the presses, releases and drags on a program-list cell editor. The editors pass them on
// instead of handling them, so that a press on a name or a tuning selects rows and a drag carries
// the selected programs, as on any other cell of the list.
class ProgramListItemMouseListener
{
public:
    virtual ~ProgramListItemMouseListener() = default;

    // source is the component that passes the event on; the event keeps the coordinates of the
    // component that received it.
    virtual void itemMouseDown (juce::Component* source, const juce::MouseEvent& event) = 0;
    virtual void itemMouseUp (juce::Component* source, const juce::MouseEvent& event) = 0;
    virtual void itemMouseDrag (juce::Component* source, const juce::MouseEvent& event) = 0;
};

// The listeners of one link of that chain, in the order they were added (not owned). A pass calls
// as many listeners as the list held when it began.
class ProgramListItemMouseListenerHolder
{
public:
    virtual ~ProgramListItemMouseListenerHolder() = default;

    // Named apart from juce::Component's mouse listeners, which the editors also have.
    void addItemMouseListener (ProgramListItemMouseListener* listener) { listeners.addListener (listener); }
    void removeItemMouseListener (ProgramListItemMouseListener* listener) { listeners.removeListener (listener); }
    int getNumItemMouseListeners() const noexcept { return listeners.getNumListeners(); }

protected:
    void forwardMouseDown (juce::Component* source, const juce::MouseEvent& event)
    {
        listeners.call ([&] (ProgramListItemMouseListener& l) { l.itemMouseDown (source, event); });
    }
    void forwardMouseUp (juce::Component* source, const juce::MouseEvent& event)
    {
        listeners.call ([&] (ProgramListItemMouseListener& l) { l.itemMouseUp (source, event); });
    }
    void forwardMouseDrag (juce::Component* source, const juce::MouseEvent& event)
    {
        listeners.call ([&] (ProgramListItemMouseListener& l) { l.itemMouseDrag (source, event); });
    }

private:
    struct Listeners : ListenerHolder<ProgramListItemMouseListener>
    {
        template <typename Callback>
        void call (Callback&& callback) { callListeners (std::forward<Callback> (callback)); }
    };
    Listeners listeners;
};
