#include "app/ApplicationMenuCommands.h"

#include "app/DebugWindowManager.h"

namespace r58417_menu
{
bool ApplicationMenuCommands::performOptionPreferences() { return false; }
bool ApplicationMenuCommands::performOptionOpenPresetWindow() { return false; }
bool ApplicationMenuCommands::performOptionAbout() { return false; }
bool ApplicationMenuCommands::performOptionInit() { return false; }

bool ApplicationMenuCommands::performOpenDebugWindow()
{
    r58417_debug::DebugWindowManager::getInstance()->showWindow();
    return true;
}
} // namespace r58417_menu
