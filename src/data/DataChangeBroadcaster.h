#pragma once

#include "data/ApplicationUndoManager.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace data
{
class DataChangeObserver
{
public:
    // The open library's content changed; read it from the data root.
    virtual void dataChanged() = 0;
    virtual ~DataChangeObserver() = default;
};

// Tells its observers, later on the message thread, that the library content changed. Besides the
// explicit notify of code that replaces the library, it follows the undo manager: every perform,
// undo, redo and clearing of the history leads to a pass. Requests before a pass collapse into one.
class DataChangeBroadcaster : public Singleton<DataChangeBroadcaster>,
                              public ListenerHolder<DataChangeObserver>,
                              private juce::AsyncUpdater,
                              public juce::DeletedAtShutdown,
                              public juce::ChangeListener
{
public:
    DataChangeBroadcaster();
    ~DataChangeBroadcaster() override;

    void notify();

    // A change message of the undo manager.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void handleAsyncUpdate() override;
    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (DataChangeBroadcaster)
};
} // namespace data
