#pragma once

// What the tuning editor and the main component share with the data and file code: the user tuning
// being edited, the page of a user scale shown, and whether the PROGRAM LIST tab is shown. Message
// thread; none of it is saved, so every run starts with user scale 1, page 5 and the program list.
// The tuning editor and the main component forward their static accessors to these.
class TuningEditorState
{
public:
    // Slots 0 to 5 are user octaves 1 to 6, slots 6 to 11 user scales 1 to 6.
    static int getSelectedSlot();
    // Stores the slot only; the tuning editor loads the chosen tuning itself.
    static void setSelectedSlot (int slot);
    static int getFirstTuneScaleSlot() { return firstTuneScaleSlot; }
    static bool isTuneScaleSlotSelected();
    // 0 when an octave slot is selected.
    static int getSelectedTuneScaleIndex();
    // 0 when a scale slot is selected.
    static int getSelectedTuneOctIndex();

    // Page p shows scale notes 12p to 12p + 11; stored as given.
    static int getSelectedOctavePage();
    static void setSelectedOctavePage (int page);

    // True from start; false while the MICROTUNING tab is shown.
    static bool isProgramListPageActive();
    static void setProgramListPageActive();
    static void clearProgramListPageActive();

    static constexpr int firstTuneScaleSlot = 6;
    static constexpr int initialOctavePage = 5;

    TuningEditorState() = delete;
};
