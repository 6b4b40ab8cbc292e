/*
 * Merges a burst of notify calls into a single later callback on the message thread, where the
 * observers can read the preset library.
 */
#include "data/PresetDataChangeBroadcaster.h"

namespace data
{
PresetDataChangeBroadcaster::PresetDataChangeBroadcaster() = default;
PresetDataChangeBroadcaster::~PresetDataChangeBroadcaster() = default;

void PresetDataChangeBroadcaster::notify() { triggerAsyncUpdate(); }

void PresetDataChangeBroadcaster::handleAsyncUpdate()
{
    callListeners ([] (PresetDataChangeBroadcasterObserver& observer) { observer.presetDataChanged(); });
}
} // namespace data
