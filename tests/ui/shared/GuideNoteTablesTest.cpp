#include "data/TuningEditorState.h"
#include "ui/shared/GuideNoteTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct GuideNoteTables : public ::testing::Test
{
    GuideNoteTables()
    {
        TuningEditorState::setSelectedSlot (6);
        KbdGuidNoteTable::clearAllNotes();
        OctGuidNoteTable::clearAllNotes();
    }
};
} // namespace

TEST_F (GuideNoteTables, ScaleCountsOnlyTheShownPage)
{
    struct Case
    {
        int slot, page, note;
        bool pitchClassHeld;
    };
    const Case cases[] = {
        { 6, 5, 60, true },   // user scale 1, page 5 holds notes 60 to 71
        { 6, 5, 71, true },
        { 6, 4, 60, false },  // page 4 holds 48 to 59
        { 11, 5, 72, false },
        { 6, 10, 127, true },
        { 0, 5, 13, true },   // a user octave counts every note
        { 5, 0, 127, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note);
        TuningEditorState::setSelectedSlot (6);
        OctGuidNoteTable::clearAllNotes();
        TuningEditorState::setSelectedSlot (c.slot);
        TuningEditorState::setSelectedOctavePage (c.page);
        OctGuidNoteTable::setNoteOn (c.note);
        KbdGuidNoteTable::setNoteOn (c.note);
        EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (c.note));
        EXPECT_EQ (OctGuidNoteTable::isPitchClassOn (c.note % 12), c.pitchClassHeld);
        for (int pc = 0; pc < 12; ++pc)
            EXPECT_FALSE (pc != c.note % 12 && OctGuidNoteTable::isPitchClassOn (pc)) << pc;
    }
}

TEST_F (GuideNoteTables, NoteOffAndClearing)
{
    KbdGuidNoteTable::setNoteOn (60 + 128); // the low seven bits count
    EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (60));
    KbdGuidNoteTable::setNoteOff (60);
    EXPECT_FALSE (KbdGuidNoteTable::isNoteOn (60));

    TuningEditorState::setSelectedOctavePage (5);
    OctGuidNoteTable::setNoteOn (62);
    OctGuidNoteTable::setNoteOff (50); // outside the page: ignored
    EXPECT_TRUE (OctGuidNoteTable::isPitchClassOn (2));

    TuningEditorState::setSelectedSlot (2); // a user octave: clearing leaves the flags
    OctGuidNoteTable::setNoteOn (26);
    OctGuidNoteTable::clearAllNotes();
    EXPECT_TRUE (OctGuidNoteTable::isPitchClassOn (2));
    OctGuidNoteTable::setNoteOff (14); // any note's pitch class
    EXPECT_FALSE (OctGuidNoteTable::isPitchClassOn (2));

    OctGuidNoteTable::setNoteOn (3);
    KbdGuidNoteTable::setNoteOn (3);
    TuningEditorState::setSelectedSlot (7);
    OctGuidNoteTable::clearAllNotes();
    KbdGuidNoteTable::clearAllNotes();
    EXPECT_FALSE (OctGuidNoteTable::isPitchClassOn (3));
    EXPECT_FALSE (KbdGuidNoteTable::isNoteOn (3));
}

// A note held while the page or the slot changes is released in the new view, where its release may
// not count: the pitch class must not stay lit, whichever way the view changed.
TEST_F (GuideNoteTables, ChangingTheSlotOrThePageClearsThePitchClasses)
{
    struct View
    {
        int slot, page;
    };
    const std::vector<View> cases[] = {
        { { 6, 6 } },           // the next page, as the arrow keys move it, without a clearing
        { { 8, 5 } },           // another user scale
        { { 0, 5 } },           // a user octave, where clearing does nothing
        { { 6, 4 }, { 6, 5 } }, // away and back to the page
    };
    for (const auto& steps : cases)
    {
        SCOPED_TRACE (steps.front().slot * 100 + steps.front().page);
        TuningEditorState::setSelectedSlot (6);
        TuningEditorState::setSelectedOctavePage (5);
        OctGuidNoteTable::setNoteOn (60);
        KbdGuidNoteTable::setNoteOn (60);
        ASSERT_TRUE (OctGuidNoteTable::isPitchClassOn (0));

        for (const auto& view : steps)
        {
            TuningEditorState::setSelectedSlot (view.slot);
            TuningEditorState::setSelectedOctavePage (view.page);
            OctGuidNoteTable::clearAllNotes(); // what the editor does on a slot change
            EXPECT_FALSE (OctGuidNoteTable::isPitchClassOn (0));
        }

        OctGuidNoteTable::setNoteOff (60); // may fall outside the new page: nothing stays lit
        EXPECT_FALSE (OctGuidNoteTable::isPitchClassOn (0));
        EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (60)) << "the note guides follow the notes, not the page";
        KbdGuidNoteTable::setNoteOff (60);
    }

    // In the new view the guides work as before.
    TuningEditorState::setSelectedSlot (6);
    TuningEditorState::setSelectedOctavePage (6);
    OctGuidNoteTable::setNoteOn (73);
    EXPECT_TRUE (OctGuidNoteTable::isPitchClassOn (1));
}
