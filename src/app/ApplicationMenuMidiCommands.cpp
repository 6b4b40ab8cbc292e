#include "app/ApplicationMenuCommands.h"

#include "data/CHBWResource.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "ui/ModalDialogWindow.h"
#include "ui/WriteWarningComponent.h"

namespace r58417_menu
{
bool ApplicationMenuCommands::performMidiReceiveLibrary() { return false; }
bool ApplicationMenuCommands::performMidiWriteLibrary() { return false; }
bool ApplicationMenuCommands::performMidiReceiveProgram() { return false; }
bool ApplicationMenuCommands::performMidiWriteProgram() { return false; }
bool ApplicationMenuCommands::performMidiReceiveTuneScale (int) { return false; }
bool ApplicationMenuCommands::performMidiReceiveTuneOct (int) { return false; }
bool ApplicationMenuCommands::performMidiWriteTuneScale (int) { return false; }
bool ApplicationMenuCommands::performMidiWriteTuneOct (int) { return false; }
bool ApplicationMenuCommands::performMidiTransCurrentTuneScale() { return false; }
bool ApplicationMenuCommands::performMidiTransCurrentTuneOct() { return false; }

bool ApplicationMenuCommands::confirmWrite()
{
    if (! r58417_preferences::PreferencesData::getInstance()->getBoolValue (r58417_preferences::keys::warnBeforeWriting, true))
        return true;

    // The warning stores the preference itself when the user asks not to be warned again.
    const auto result = r58417_ui::runModalDialog (getLocalizedText ("WriteWarningDialogTitle"),
                                                   [] { return std::make_unique<WriteWarningComponent>(); });
    return result.has_value() && *result != 0;
}
} // namespace r58417_menu
