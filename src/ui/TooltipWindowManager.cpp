/*
 * Creates a desktop-level tooltip window on demand; enabling again keeps the existing window, and
 * disabling deletes it.
 */
#include "ui/TooltipWindowManager.h"

namespace r58417_ui
{
TooltipWindowManager::~TooltipWindowManager() { disable(); }

void TooltipWindowManager::enable()
{
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow> (nullptr, delayMilliseconds);
}

void TooltipWindowManager::disable() { tooltipWindow.reset(); }
} // namespace r58417_ui
