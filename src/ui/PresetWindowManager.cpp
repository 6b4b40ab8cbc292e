#include "ui/PresetWindowManager.h"

#include "data/PreferencesData.h"

namespace r58417_ui
{
namespace
{
constexpr const char* showPresetWindowKey = "ShowPresetWindow";
}

PresetWindowManager::~PresetWindowManager()
{
    // Quitting with the window open: it stores its bounds, and it opens again at the next start.
    cancelPendingUpdate();
    window.reset();
}

void PresetWindowManager::showWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<PresetWindow>();
    r58417_preferences::PreferencesData::getInstance()->setBoolValue (showPresetWindowKey, true);
}

void PresetWindowManager::closeWindow() { triggerAsyncUpdate(); }

void PresetWindowManager::handleAsyncUpdate()
{
    if (window == nullptr)
        return;
    window.reset();
    r58417_preferences::PreferencesData::getInstance()->setBoolValue (showPresetWindowKey, false);
}
} // namespace r58417_ui
