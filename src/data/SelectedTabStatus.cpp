/*
 * Stores the shown tab and announces it from the message loop.
 */
#include "data/SelectedTabStatus.h"

namespace ui
{
SelectedTabStatus::SelectedTabStatus() = default;
SelectedTabStatus::~SelectedTabStatus() = default;

void SelectedTabStatus::setSelectedTab (int index, const juce::String& name)
{
    tabIndex = index;
    tabName = name;
    // Triggered after both stores; several calls before the pass give one callback.
    triggerAsyncUpdate();
}

void SelectedTabStatus::handleAsyncUpdate()
{
    callListeners ([] (SelectedTabStatusObserver& observer) { observer.selectedTabStatusChanged(); });
}
} // namespace ui
