/*
 * Checks the editor's selection: a slot, an octave page and a flag for the program list. All of it
 * is static and nothing here resets it, so the first test, which reads the starting values, has to
 * run before the second, which leaves slot 11 and page 10 behind.
 */
#include "data/TuningEditorState.h"

#include <gtest/gtest.h>

TEST (TuningEditorState, StartsOnUserScaleOnePageFiveAndTheProgramList)
{
    EXPECT_EQ (TuningEditorState::getSelectedSlot(), 6);
    EXPECT_EQ (TuningEditorState::getFirstTuneScaleSlot(), 6);
    EXPECT_EQ (TuningEditorState::getSelectedOctavePage(), 5);
    EXPECT_TRUE (TuningEditorState::isProgramListPageActive());
    EXPECT_TRUE (TuningEditorState::isTuneScaleSlotSelected());
}

TEST (TuningEditorState, DerivesTheScaleAndOctaveIndexFromTheSlot)
{
    struct Case
    {
        int slot;
        bool scale;
        int scaleIndex, octIndex;
    };
    // Slots 0 to 5 are octave tunings and 6 to 11 are scales, so slot 11 gives scale index 11 - 6
    // = 5. The index of the kind that is not selected reads 0.
    const Case cases[] = { { 0, false, 0, 0 }, { 3, false, 0, 3 }, { 5, false, 0, 5 },
                           { 6, true, 0, 0 },  { 11, true, 5, 0 } };
    for (const auto& c : cases)
    {
        TuningEditorState::setSelectedSlot (c.slot);
        EXPECT_EQ (TuningEditorState::isTuneScaleSlotSelected(), c.scale) << c.slot;
        EXPECT_EQ (TuningEditorState::getSelectedTuneScaleIndex(), c.scaleIndex) << c.slot;
        EXPECT_EQ (TuningEditorState::getSelectedTuneOctIndex(), c.octIndex) << c.slot;
    }

    TuningEditorState::setSelectedOctavePage (10);
    EXPECT_EQ (TuningEditorState::getSelectedOctavePage(), 10);

    TuningEditorState::clearProgramListPageActive();
    EXPECT_FALSE (TuningEditorState::isProgramListPageActive());
    TuningEditorState::setProgramListPageActive();
    EXPECT_TRUE (TuningEditorState::isProgramListPageActive());
}
