/*
 * Defers each notification to the message thread: notify only posts an update, and calls made
 * before it is delivered merge into one round of callbacks.
 */
#include "data/PreferencesDataChangeBroadcaster.h"

namespace application
{
PreferencesDataChangeBroadcaster::PreferencesDataChangeBroadcaster() = default;
PreferencesDataChangeBroadcaster::~PreferencesDataChangeBroadcaster() = default;

void PreferencesDataChangeBroadcaster::notify() { triggerAsyncUpdate(); }

void PreferencesDataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners ([] (PreferencesDataChangeBroadcasterObserver& observer) { observer.preferencesDataChanged(); });
}
} // namespace application
