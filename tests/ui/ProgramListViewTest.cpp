// The program list's content without a window: the columns, the painted texts, the name character
// rules and the tuning chooser's list.
#include "data/DataCenter.h"
#include "ui/ProgramListItemComboBox.h"
#include "ui/ProgramListView.h"

#include <gtest/gtest.h>

namespace
{
using r58417_ui::ProgramListView;

// Gives the shared library by reference. A view built on it reads the current bytes, which is why
// a record can be changed after the view was made and the cell texts follow.
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

TEST (ProgramListViewTest, ColumnsTitlesAndWidths)
{
    ProgramListView view (library());
    EXPECT_EQ (view.getNumRows(), 200);
    EXPECT_EQ (view.getNumColumns(), 7);

    struct Column
    {
        int id;
        const char* title;
        int width;
    };
    // IDs 0 and 8 lie just outside the seven columns and show the fallback: an empty title and a
    // width of 100. The minimum width and the flags do not depend on the ID.
    for (const auto& c : { Column { 0, "", 100 }, Column { 1, "", 48 }, Column { 2, "Name", 190 },
                           Column { 3, "Voice Mode", 80 }, Column { 4, "VCO 1 Wave", 80 }, Column { 5, "VCO 2 Wave", 80 },
                           Column { 6, "Slider Assign", 140 }, Column { 7, "Micro Tuning", 200 }, Column { 8, "", 100 } })
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (view.getColumnName (c.id), c.title);
        EXPECT_EQ (view.getColumnWidth (c.id), c.width);
        EXPECT_EQ (view.getColumnMinimumWidth (c.id), 20);
        // 3 is visible (1) plus resizable (2), the same flags the look and feel test gives its
        // columns.
        EXPECT_EQ (view.getColumnPropertyFlags (c.id), 3);
    }
}

TEST (ProgramListViewTest, PaintedCellsShowTheNumberAndTheParameterTexts)
{
    ProgramListView view (library());
    // Rows count from 0 and the shown numbers from 1, so row 199 reads "200".
    EXPECT_EQ (view.getCellText (0, ProgramListView::numberColumn), "1");
    EXPECT_EQ (view.getCellText (199, ProgramListView::numberColumn), "200");

    // The initial program.
    EXPECT_EQ (view.getCellText (0, ProgramListView::voiceModeColumn), "POLY");
    EXPECT_EQ (view.getCellText (0, ProgramListView::vco1WaveColumn), "SAW");
    EXPECT_EQ (view.getCellText (0, ProgramListView::vco2WaveColumn), "SAW");
    EXPECT_EQ (view.getCellText (0, ProgramListView::sliderAssignColumn), "PITCH BEND");

    // Program 7 with other bytes: voice mode in the low 3 bits of 64, the waves in the top 2 bits
    // of 52 and 53, the slider target in 72 (clamped to 78).
    auto* record = library().getProgramData (7).getProgramBinary();
    // 0xcb is 1100 1011 in binary; its low three bits give 3, which is MONO. The higher bits are
    // set on purpose here: they must not change the result.
    record[64] = 0xcb;
    // 0x10 shifted right by 6 is 0, which is SQR, and 0x50 gives 1, which is TRI. The set bit
    // below the top two is ignored.
    record[52] = 0x10;
    record[53] = 0x50;
    // 200 is beyond the last slider target, so it is read as 78, GATE TIME.
    record[72] = 200;
    EXPECT_EQ (view.getCellText (7, ProgramListView::voiceModeColumn), "MONO");
    EXPECT_EQ (view.getCellText (7, ProgramListView::vco1WaveColumn), "SQR");
    EXPECT_EQ (view.getCellText (7, ProgramListView::vco2WaveColumn), "TRI");
    EXPECT_EQ (view.getCellText (7, ProgramListView::sliderAssignColumn), "GATE TIME");
    // 19 is inside the range but has no name, so the cell shows the number itself between dashes.
    record[72] = 19;
    EXPECT_EQ (view.getCellText (7, ProgramListView::sliderAssignColumn), "-- 19 --");

    // The editor columns paint nothing of their own.
    EXPECT_EQ (view.getCellText (0, ProgramListView::nameColumn), "");
    EXPECT_EQ (view.getCellText (0, ProgramListView::scaleSetColumn), "");
    EXPECT_EQ (view.getCellText (0, 8), "");
}

TEST (ProgramListViewTest, NameCharactersOutsideTheAllowedSetBecomeSpaces)
{
    // Printable ASCII has 95 characters. The 11 in the third case below are refused, which leaves
    // 84, the space included.
    EXPECT_EQ (juce::String (ProgramListView::allowedNameCharacters).length(), 84);

    struct Case
    {
        const char* typed;
        const char* cleaned;
        int replaced;
    };
    // Each refused character turns into exactly one space, so the text keeps its length and
    // numReplaced tells how many were changed. A space typed by the user is allowed and is not
    // counted.
    for (const auto& c : { Case { "Bass 01", "Bass 01", 0 },
                           Case { "!?#$%&'()*+,-./:;<=>@", "!?#$%&'()*+,-./:;<=>@", 0 },
                           Case { "\"[\\]^_`{|}~", "           ", 11 },
                           Case { "Lead_Pad[1]", "Lead Pad 1 ", 3 },
                           Case { "___", "   ", 3 },
                           Case { "", "", 0 },
                           Case { "tab\there", "tab here", 1 } })
    {
        SCOPED_TRACE (c.typed);
        const auto result = ProgramListView::cleanProgramName (c.typed);
        EXPECT_EQ (result.text, c.cleaned);
        EXPECT_EQ (result.numReplaced, c.replaced);
    }

    // A character outside ASCII is one character, replaced by one space.
    const auto japanese = ProgramListView::cleanProgramName (juce::String (juce::CharPointer_UTF8 ("A\xe3\x81\x82" "B")));
    EXPECT_EQ (japanese.text, "A B");
    EXPECT_EQ (japanese.numReplaced, 1);
}

TEST (ProgramListViewTest, TuningListIdsAndTheBytesTheyStore)
{
    const auto& list = ProgramListItemComboBox::getTuningList();
    ASSERT_EQ (list.size(), 35);
    // Both calls must return the same object, so callers can keep the reference instead of copying
    // the list.
    EXPECT_EQ (&list, &ProgramListItemComboBox::getTuningList());

    struct Case
    {
        int id;
        const char* text;
        int value;
    };
    // IDs 1 to 23 store the ID minus one. From ID 24 on the stored byte jumps to 128 and is the ID
    // plus 104: 24 gives 128, 30 gives 134 and 35 gives 139. The cases sit at both ends of each
    // group.
    for (const auto& c : { Case { 1, "Equal Temp", 0 }, Case { 6, "kirnberger", 5 }, Case { 23, "MW003", 22 },
                           Case { 24, "User Scale 1", 128 }, Case { 29, "User Scale 6", 133 },
                           Case { 30, "User Octave 1", 134 }, Case { 35, "User Octave 6", 139 } })
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (list[c.id - 1], c.text);
        EXPECT_EQ (ProgramListItemComboBox::tuningValueOfId (c.id), c.value);
        // And back: the list shows a stored byte at its ID.
        r58417_data::ProgramData program;
        // Stores the byte in a program of its own and leaves the shared library alone. Byte 128,
        // for example, must come back as index 23, ID 24.
        program.setProgramTuningValue (c.value);
        EXPECT_EQ (program.getProgramTuningIndex() + 1, c.id);
    }
}
} // namespace
