#include "app/ApplicationMenuCommands.h"

#include "app/DebugWindowManager.h"
#include "app/PreferencesDataUpdater.h"
#include "app/QuitRule.h"
#include "data/CHBWResource.h"
#include "data/PreferencesData.h"
#include "files/PresetFileManager.h"
#include "ui/AboutComponent.h"
#include "ui/ModalDialogWindow.h"
#include "ui/PreferencesEditComponent.h"
#include "ui/PresetWindowManager.h"

#include <memory>

namespace r58417_menu
{
bool ApplicationMenuCommands::performOptionPreferences()
{
    const auto result = r58417_ui::runModalDialog (getLocalizedText ("PreferencesDialogTitle"),
                                                   [] { return std::make_unique<PreferencesEditComponent>(); });
    if (! result.has_value())
        return false;

    // Cancel, Escape and the close button leave the file and the port settings alone.
    if (*result != 0)
    {
        r58417_preferences::PreferencesData::getInstance()->save();
        r58417_preferences::PreferencesDataUpdater().updateAfterEdit();
    }
    return true;
}

bool ApplicationMenuCommands::performOptionOpenPresetWindow()
{
    auto* presetWindows = r58417_ui::PresetWindowManager::getInstance();
    if (presetWindows->isShowing())
        presetWindows->getWindow()->toFront (true); // with the focus
    else
        presetWindows->showWindow();
    return true;
}

bool ApplicationMenuCommands::performOptionAbout()
{
    return r58417_ui::runModalDialog (getLocalizedText ("AboutDialogTitle"), [] { return std::make_unique<AboutComponent>(); })
        .has_value();
}

// The preset store is emptied and the program quits; the next start installs the factory pack
// again. The preferences stay. When the program does not quit (edits kept, a device search
// running), the store stays too.
bool ApplicationMenuCommands::performOptionInit()
{
    return r58417_application::quitAfterUnsavedEditsQuestion ([] { r58417_file::PresetFileManager::deletePresetFolder(); });
}

bool ApplicationMenuCommands::performOpenDebugWindow()
{
    r58417_debug::DebugWindowManager::getInstance()->showWindow();
    return true;
}
} // namespace r58417_menu
