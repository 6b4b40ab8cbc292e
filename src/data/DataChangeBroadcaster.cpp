#include "data/DataChangeBroadcaster.h"

#include "data/ApplicationUndoManager.h"

namespace data
{
DataChangeBroadcaster::DataChangeBroadcaster()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener (this);
}

DataChangeBroadcaster::~DataChangeBroadcaster()
{
    // Created inside this constructor, the undo manager is later on the shutdown list and so is
    // deleted before this object; it may be gone already.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener (this);
}

void DataChangeBroadcaster::notify() { triggerAsyncUpdate(); }

void DataChangeBroadcaster::changeListenerCallback (juce::ChangeBroadcaster*) { triggerAsyncUpdate(); }

void DataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners ([] (DataChangeObserver& observer) { observer.dataChanged(); });
}
} // namespace data
