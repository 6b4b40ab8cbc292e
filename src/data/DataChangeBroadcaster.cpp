/*
 * Turns explicit requests and the undo manager's messages into the same asynchronous update, so
 * the observers cannot tell which of them caused a pass.
 */
#include "data/DataChangeBroadcaster.h"

#include "data/ApplicationUndoManager.h"

namespace data
{
DataChangeBroadcaster::DataChangeBroadcaster() = default;

DataChangeBroadcaster::~DataChangeBroadcaster() = default;

void DataChangeBroadcaster::notify() { triggerAsyncUpdate(); }

void DataChangeBroadcaster::changeListenerCallback (juce::ChangeBroadcaster*) { triggerAsyncUpdate(); }

void DataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners ([] (DataChangeObserver& observer) { observer.dataChanged(); });
}
} // namespace data
