/*
 * Carries start-up from the first windows to the open MIDI ports. start() either begins a device
 * search or triggers the asynchronous update itself; a finished search triggers the same update,
 * so both ways meet in handleAsyncUpdate(), which opens the ports and, the first time only,
 * decides on the automatic receive.
 */
#include "app/ApplicationStartupProcess.h"

#include "app/ApplicationMenuManager.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "ui/MainWindowManager.h"
#include "ui/PresetWindowManager.h"

namespace r58417_application
{
namespace
{
bool preference (const char* key) { return r58417_preferences::PreferencesData::getInstance()->getBoolValue (key, true); }
} // namespace

// juce::AsyncUpdater expects no update to be pending when it is destroyed.
ApplicationStartupProcess::~ApplicationStartupProcess() { cancelPendingUpdate(); }

void ApplicationStartupProcess::start()
{
    if (started)
        return;

    if (preference (r58417_preferences::keys::showPresetWindow))
    {
        r58417_ui::PresetWindowManager::getInstance()->showWindow();
        // The preset window was shown last, so the main window, if there is one, is brought back
        // to the front with the focus.
        if (auto* window = r58417_ui::MainWindowManager::getInstance()->getWindow())
            window->toFront (true);
    }

    // A search already running goes on; its end brings the step below.
    if (preference (r58417_preferences::keys::midiPortAutoScan))
        midi::MidiDeviceManager::getInstance()->startScan();
    else
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::midiDeviceScanFinished()
{
    scanFinished = true;
    triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    midi::MidiDeviceManager::getInstance()->openPorts();
    if (started)
        return;

    // Decided once; the command runs its own checks and its modal exchange.
    started = true;
    // The false runs the command before this call returns. As started is already set, an update
    // delivered during the modal exchange only reopens the ports.
    if (! fileOpened && preference (r58417_preferences::keys::autoReceive))
        r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager().invokeDirectly (
            r58417_menu::commandMidiReceiveLibrary, false);
}
} // namespace r58417_application
