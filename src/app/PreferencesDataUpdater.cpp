/*
 * Reads settings from the preferences store at the moment of each call and passes them to the
 * device manager and the font library. Both update methods handle the ports before the list;
 * updateAfterEdit puts a device scan between the two. writeMissingDefaults works on the same store
 * and has to run before the first update, because the getters' fallback for the row height is 0.
 */
#include "app/PreferencesDataUpdater.h"

#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "midi/MidiDeviceManager.h"
#include "ui/shared/FontLibrary.h"

namespace r58417_preferences
{
namespace
{
// The fonts that follow the row height, in the order they are set.
const char* const listFontNames[] = {
    "ProgramListNumber",        "ProgramListName",      "ProgramListCategory",     "PresetListItemPresetData",
    "PresetListItemProgram",    "ProgramListVoiceMode", "ProgramListSliderAssign", "ProgramListVco1Wave",
    "ProgramListVco2Wave",      "ProgramListScaleSet",
};

constexpr float listFontScale = 0.6f;

PreferencesData& store() { return *PreferencesData::getInstance(); }
} // namespace

void PreferencesDataUpdater::update()
{
    applyMidiPortSettings();
    applyProgramListHeight();
}

void PreferencesDataUpdater::updateAfterEdit()
{
    applyMidiPortSettings();
    // The scan is requested here and not in applyMidiPortSettings, so update at start-up does not
    // call startScan.
    if (store().getBoolValue (keys::midiPortAutoScan, true))
        midi::MidiDeviceManager::getInstance()->startScan();
    applyProgramListHeight();
}

void PreferencesDataUpdater::applyMidiPortSettings()
{
    auto* manager = midi::MidiDeviceManager::getInstance();
    if (store().getBoolValue (keys::midiPortAutoScan, true))
    {
        // With the search on, the stored port names are not passed on; they stay in the store for
        // a time when the search is off.
        manager->setAutoScan (true);
        return;
    }

    manager->setAutoScan (false);
    manager->setInputPortName (store().getStringValue (keys::midiInPort, {}));
    manager->setOutputPortName (store().getStringValue (keys::midiOutPort, {}));
}

void PreferencesDataUpdater::applyProgramListHeight()
{
    // A store without the row height would give font height 0; once writeMissingDefaults has
    // stored 25, the result is 15.
    const int fontHeight = getListFontHeight (store().getIntValue (keys::programListHeight, 0));
    auto* fonts = ui::FontLibrary::getInstance();
    for (const auto* name : listFontNames)
        fonts->setFontHeight (name, fontHeight);

    // Sent once after the loop, so that listeners find all the heights already set.
    application::PreferencesDataChangeBroadcaster::getInstance()->notify();
}

int PreferencesDataUpdater::getListFontHeight (int rowHeight)
{
    // The cast drops the fraction and does not round: a row height of 28 gives 16.8 and so a font
    // height of 16.
    return static_cast<int> (static_cast<float> (rowHeight) * listFontScale);
}

void writeMissingDefaults()
{
    auto& preferences = store();
    preferences.setDefaultBoolValue (keys::midiPortAutoScan, true);
    preferences.setDefaultBoolValue (keys::autoReceive, true);
    preferences.setDefaultBoolValue (keys::warnBeforeWriting, true);
    preferences.setDefaultStringValue (keys::midiInPort, {});
    preferences.setDefaultStringValue (keys::midiOutPort, {});
    preferences.setDefaultStringValue (keys::lastSavedFolder, {});
    preferences.setDefaultBoolValue (keys::showPresetWindow, false);
    preferences.setDefaultIntValue (keys::programListHeight, 25);
}
} // namespace r58417_preferences
