#pragma once

namespace r58417_preferences
{
// Pushes the stored preferences into the parts of the program that keep their own copy: the MIDI
// port settings into the device manager and the program-list row height into the list fonts. Used
// at start-up and after the Preferences dialog was confirmed; it holds no state.
class PreferencesDataUpdater
{
public:
    // Start-up: the port settings, then the list height.
    void update();

    // After a confirmed Preferences dialog: the port settings, a device search when the search is
    // on (its end opens the ports again), then the list height.
    void updateAfterEdit();

    // The automatic search on, or the search off with the two stored port names. Nothing is
    // opened or closed here.
    void applyMidiPortSettings();

    // The ten list fonts at 0.6 of the row height, then one preferences notification, so the lists
    // take the new row height and fonts.
    void applyProgramListHeight();

    // The font height of a row height: 0.6 of it in single precision, truncated (25 gives 15).
    static int getListFontHeight (int rowHeight);
};

// Start-up's first step: the keys the program reads at start, each written with its default when
// the store has no element for it yet, in a fixed order (which gives a fresh file its order).
void writeMissingDefaults();
} // namespace r58417_preferences
