/*
 * Checks the edit buffers behind the tuning editor: a scale of 128 entries and an octave of 12,
 * where an entry is a note byte followed by a 14-bit fraction of a semitone split into two 7-bit
 * bytes. Tests write through the raw setters or through the cent and note setters the editor uses,
 * then read back bytes, displayed values or library slots. The selected slot decides where a
 * template lands, and the program-list page flag decides whether stores and loads are sent.
 * Library, undo manager and both buffers are shared singletons.
 */
#include "data/ApplicationUndoManager.h"
#include "data/DataEditStatus.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuningEditorState.h"
#include "data/EditBufferSender.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using r58417_data::CurrentTuneOctData;
using r58417_data::CurrentTuneScaleData;

namespace
{
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// Installs itself as the sender and installs null on destruction, so a local instance covers
// exactly one test. Scales and octaves are kept as copies, which lets a test look at an earlier
// send after further edits.
struct RecordingSender : r58417_data::EditBufferSender
{
    RecordingSender() { install (this); }
    ~RecordingSender() override { install (nullptr); }
    void sendCurrentProgram (const r58417_data::ProgramData&) override { ++programs; }
    void sendCurrentTuneScale (const r58417_data::TuneScaleData& scale) override { scales.push_back (scale); }
    void sendCurrentTuneOct (const r58417_data::TuneOctData& octave) override { octaves.push_back (octave); }
    int programs = 0;
    std::vector<r58417_data::TuneScaleData> scales;
    std::vector<r58417_data::TuneOctData> octaves;
};

std::array<juce::uint8, 384> scaleBuffer()
{
    // 384 bytes are 128 entries of 3, so entry i starts at byte 3 * i: entry 10 at 30, entry 12 at
    // 36.
    std::array<juce::uint8, 384> bytes {};
    CurrentTuneScaleData::getInstance()->getEditData (bytes.data());
    return bytes;
}

void setScaleNote (int i, int note, int fraction)
{
    // Stores the note and fraction as given. This differs from setNote and setCent, which work on
    // the displayed note and may store the one below it.
    auto* current = CurrentTuneScaleData::getInstance();
    current->setNoteValue (note, i);
    current->setFineValue (fraction, i);
}

int scaleFraction (int i)
{
    const auto bytes = scaleBuffer();
    // Joins the two 7-bit halves: bytes 64 and 0 give 64 * 128 + 0 = 8192, half a semitone.
    return bytes[(size_t) (3 * i + 1)] * 128 + bytes[(size_t) (3 * i + 2)];
}

TEST (CurrentTuneData, CentsOfFractions)
{
    auto* scale = CurrentTuneScaleData::getInstance();
    auto* octave = CurrentTuneOctData::getInstance();
    struct Case
    {
        int fraction, cents, shownNote;
    };
    // A cent is 163.84 units. 8110 units are 49.4995 cents and round to 49, while 8111 are 49.506
    // and round to 50, which is shown as -50 of the next note. 16383 rounds to 100, so it shows as
    // 0 cents of note 61.
    for (const auto& c : { Case { 0, 0, 60 }, Case { 8110, 49, 60 }, Case { 8111, -50, 61 }, Case { 8192, -50, 61 }, Case { 16383, 0, 61 } })
    {
        SCOPED_TRACE (c.fraction);
        setScaleNote (0, 60, c.fraction);
        EXPECT_EQ (scale->getCent (0), c.cents);
        EXPECT_EQ (scale->getNote (0), c.shownNote);
        octave->setNoteValue (3, 0);
        octave->setFineValue (c.fraction, 0);
        EXPECT_EQ (octave->getCent (0), c.cents);
        // The octave starts from semitone 3 where the scale starts from note 60, hence the
        // difference of 57; a carry moves both by one.
        EXPECT_EQ (octave->getSemitone (0), c.shownNote - 57);
    }
}

TEST (CurrentTuneData, FractionsOfCents)
{
    auto* scale = CurrentTuneScaleData::getInstance();
    struct Case
    {
        int cents, fraction;
        bool nextNote;
    };
    // Negative cents are counted up from the note below: -1 becomes 99 cents, 99 * 163.84 = 16220
    // units, shown as note 41. At -100 the fraction is 0, yet the shown note is still 41. 150
    // stops at the largest fraction, 16383, and stays on note 40, although the same fraction
    // written with setFineValue shows the next note. The displayed note thus depends on how the
    // fraction was set, not on the bytes alone.
    for (const auto& c : { Case { 49, 8028, false }, Case { 0, 0, false }, Case { -1, 16220, true }, Case { -50, 8192, true },
                           Case { -100, 0, true }, Case { 150, 16383, false } })
    {
        SCOPED_TRACE (c.cents);
        setScaleNote (5, 40, 0);
        scale->setCent (c.cents, 5);
        EXPECT_EQ (scaleFraction (5), c.fraction);
        EXPECT_EQ (scale->getNote (5), c.nextNote ? 41 : 40);
    }

    // Every cent the editor shows survives the way there and back.
    for (int cents = -50; cents <= 49; ++cents)
    {
        // Rounding to a whole unit shifts the value by at most one unit of the 163.84 in a cent,
        // too little to reach a neighbouring cent.
        scale->setCent (cents, 7);
        ASSERT_EQ (scale->getCent (7), cents);
        auto* octave = CurrentTuneOctData::getInstance();
        octave->setCent (cents, 7);
        ASSERT_EQ (octave->getCent (7), cents);
    }
}

TEST (CurrentTuneData, NotesAndTheirFlags)
{
    auto* scale = CurrentTuneScaleData::getInstance();
    // [60, 64, 0] is note 61 with -50 cents; writing that back stores the same bytes.
    setScaleNote (10, 60, 8192);
    EXPECT_EQ (scale->getCent (10), -50);
    EXPECT_EQ (scale->getNote (10), 61);
    setScaleNote (10, 0, 0);
    // The cents come first because setNote looks at them: with negative cents the displayed 61 is
    // stored as 60.
    scale->setCent (-50, 10);
    scale->setNote (61, 10);
    EXPECT_EQ (scaleBuffer()[30], 60);
    EXPECT_EQ (scaleFraction (10), 8192);

    // No step below note 0.
    scale->setCent (-10, 11);
    scale->setNote (0, 11);
    EXPECT_EQ (scaleBuffer()[33], 0);

    // A stored note 127 shown as the next note stays 127; 128 is not wrapped round to 0.
    setScaleNote (12, 127, 12000);
    // 12000 units are 73 cents, so -27 of the next note, but there is no note 128 to show.
    EXPECT_EQ (scale->getCent (12), -27);
    EXPECT_EQ (scale->getNote (12), 127);
    // With negative cents the step down turns 128 into 127. Limiting to 127 before stepping would
    // leave 126. The second call, made with 10 cents, has no step and relies on the upper limit
    // alone.
    scale->setNote (128, 12);
    EXPECT_EQ (scaleBuffer()[36], 127);
    scale->setCent (10, 12);
    scale->setNote (128, 12);
    EXPECT_EQ (scaleBuffer()[36], 127);
    scale->setNote (-3, 12);
    EXPECT_EQ (scaleBuffer()[36], 0);

    // Octave semitones are signed 7-bit numbers; no step below -12.
    auto* octave = CurrentTuneOctData::getInstance();
    octave->setCent (-20, 1);
    // A step down would give -13, so -12 is stored as it is, as byte 0x74. Reading it back adds
    // the step for the negative cents and shows -11.
    octave->setSemitone (-12, 1);
    std::array<juce::uint8, 36> bytes {};
    octave->getEditData (bytes.data());
    EXPECT_EQ (bytes[3], (juce::uint8) (-12 & 0x7F));
    EXPECT_EQ (octave->getSemitone (1), -11);
    octave->setCent (-20, 2);
    octave->setSemitone (5, 2);
    octave->getEditData (bytes.data());
    EXPECT_EQ (bytes[6], 4);
    EXPECT_EQ (octave->getCent (2), -20);
    EXPECT_EQ (octave->getSemitone (2), 5);
}

// The templates by their rules, computed here from the tables of pitch-class offsets.
std::array<juce::uint8, 384> expectedTemplate (int t)
{
    // Pairs of note offset and fraction by pitch class, the fraction counting upwards from the
    // offset note. { -1, 11469 } for key 61 means note 60 plus 70 cents, which is 30 cents below
    // note 61.
    static const int pitchClasses[8][12][2] = {
        { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } },
        { { 0, 0 }, { -1, 11469 }, { 0, 655 }, { 0, 2458 }, { -1, 14090 }, { -1, 16056 }, { -1, 11141 }, { 0, 328 }, { -1, 11796 }, { -1, 13763 }, { 0, 2785 }, { -1, 14418 } },
        { { 0, 0 }, { 0, 5407 }, { 0, 655 }, { 0, 2621 }, { -1, 14090 }, { -1, 16056 }, { 0, 5079 }, { 0, 328 }, { 0, 2294 }, { -1, 13763 }, { 0, 2949 }, { -1, 14418 } },
        { { 0, 0 }, { 0, 2242 }, { 0, 641 }, { -1, 15423 }, { 0, 1281 }, { -1, 16064 }, { 0, 1922 }, { 0, 320 }, { 0, 2562 }, { 0, 961 }, { -1, 15743 }, { 0, 1602 } },
        { { 0, 0 }, { -1, 14782 }, { -1, 15103 }, { -1, 15423 }, { -1, 14782 }, { -1, 16064 }, { -1, 14462 }, { -1, 15743 }, { -1, 15103 }, { -1, 14462 }, { -1, 15743 }, { -1, 15103 } },
        { { 0, 0 }, { -1, 14782 }, { -1, 15263 }, { -1, 15423 }, { -1, 14142 }, { -1, 16064 }, { -1, 14782 }, { -1, 15823 }, { -1, 15103 }, { -1, 14702 }, { -1, 15743 }, { -1, 14462 } },
        { { 0, 0 }, { 0, 0 }, { 0, 10322 }, { 0, 0 }, { 0, 0 }, { -1, 13763 }, { 0, 0 }, { 0, 6390 }, { 0, 0 }, { 0, 12288 }, { 0, 0 }, { 0, 0 } },
        { { 0, 0 }, { 0, 0 }, { -1, 10977 }, { 0, 0 }, { 0, 1966 }, { 0, 6062 }, { 0, 0 }, { -1, 13599 }, { 0, 0 }, { 0, 5734 }, { 0, 0 }, { 0, 0 } },
    };
    // A mode lays its degrees on consecutive keys from the start key upwards; keys below the start
    // keep their own note.
    struct Mode
    {
        int start;
        std::vector<int> degrees;
    };
    static const Mode modes[5] = { { 25, { 0, 2, 4, 5, 7, 9, 11 } }, { 25, { 0, 2, 3, 5, 7, 9, 10 } }, { 25, { 0, 2, 3, 5, 7, 8, 10 } },
                                   { 35, { 0, 2, 4, 7, 9 } }, { 35, { 0, 3, 5, 7, 10 } } };
    std::array<juce::uint8, 384> bytes {};
    for (int key = 0; key < 128; ++key)
    {
        int note = key, fraction = 0;
        if (t < 8)
        {
            note = key + pitchClasses[t][key % 12][0];
            fraction = pitchClasses[t][key % 12][1];
        }
        else if (t < 13)
        {
            const auto& mode = modes[t - 8];
            const int m = (int) mode.degrees.size();
            if (key >= mode.start)
            {
                // For Ionian, key 71 is k = 46: six full runs of 7 and degree index 4, so 12 * 6 +
                // 7 = 79. Key 99 reaches 127; key 100 would reach 129 and so keeps note 100.
                const int k = key - mode.start;
                note = 12 * (k / m) + mode.degrees[(size_t) (k % m)];
                if (note > 127)
                    note = key;
            }
        }
        else if (key <= 120)
        {
            // Mirrors the keyboard around key 60, so key 61 plays 59 and key 120 plays 0. Keys 121
            // to 127 would turn negative and keep their own note.
            note = 120 - key;
        }
        // Splits the fraction into 7-bit halves: 11469 becomes 89 and 77, as 89 * 128 + 77 =
        // 11469.
        bytes[(size_t) (3 * key)] = (juce::uint8) note;
        bytes[(size_t) (3 * key + 1)] = (juce::uint8) (fraction >> 7);
        bytes[(size_t) (3 * key + 2)] = (juce::uint8) (fraction & 0x7F);
    }
    return bytes;
}

int templateUnits (int t, int key)
{
    // Puts note and fraction on one scale of 16384 units to the semitone, so pitches can be
    // compared and subtracted across note boundaries.
    return CurrentTuneScaleData::getTemplateNote (t, key) * 16384 + CurrentTuneScaleData::getTemplateFineHigh (t, key) * 128
           + CurrentTuneScaleData::getTemplateFineLow (t, key);
}

TEST (CurrentTuneData, NoteIndicesOutsideTheBufferReadZeroAndStoreNothing)
{
    // Both buffers are first filled with non-zero notes and fractions, so a read that strays into
    // a real entry cannot pass for the expected 0 and a stray write shows up in the comparison at
    // the end.
    auto* scale = CurrentTuneScaleData::getInstance();
    auto* octave = CurrentTuneOctData::getInstance();
    for (int i = 0; i < 128; ++i)
        setScaleNote (i, 100, 5000);
    for (int i = 0; i < 12; ++i)
    {
        octave->setNoteValue (7, i);
        octave->setFineValue (5000, i);
    }
    std::array<juce::uint8, 36> octaveBefore {};
    octave->getEditData (octaveBefore.data());
    const auto scaleBefore = scaleBuffer();

    // Entry 128 would start at byte 384, just past the scale buffer, and entry -1 three bytes
    // before it. The octave loop below tests the same edges around its 12 entries.
    for (const int i : { -1, 128, 129, 130, 131 })
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (scale->getCent (i), 0);
        EXPECT_EQ (scale->getNote (i), 0);
        scale->setCent (20, i);
        scale->setNote (40, i);
        scale->setNoteValue (40, i);
        scale->setFineValue (123, i);
    }
    for (const int i : { -1, 12, 13 })
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (octave->getCent (i), 0);
        EXPECT_EQ (octave->getSemitone (i), 0);
        octave->setCent (20, i);
        octave->setSemitone (4, i);
        octave->setNoteValue (4, i);
        octave->setFineValue (123, i);
    }

    EXPECT_EQ (scaleBuffer(), scaleBefore);
    std::array<juce::uint8, 36> octaveAfter {};
    octave->getEditData (octaveAfter.data());
    EXPECT_EQ (octaveAfter, octaveBefore);
}

TEST (CurrentTuneData, TemplatesZeroToThirteenByteForByte)
{
    // The loops over templates further down rely on this count of 23.
    ASSERT_EQ (CurrentTuneScaleData::getNumTemplates(), 23);
    for (int t = 0; t <= 13; ++t)
    {
        SCOPED_TRACE (r58417_data::getTuneScaleTemplateName (t));
        const auto expected = expectedTemplate (t);
        for (int key = 0; key < 128; ++key)
        {
            ASSERT_EQ (CurrentTuneScaleData::getTemplateNote (t, key), expected[(size_t) (3 * key)]) << key;
            ASSERT_EQ (CurrentTuneScaleData::getTemplateFineHigh (t, key), expected[(size_t) (3 * key + 1)]) << key;
            ASSERT_EQ (CurrentTuneScaleData::getTemplateFineLow (t, key), expected[(size_t) (3 * key + 2)]) << key;
        }
    }
    EXPECT_EQ (juce::String (r58417_data::getTuneScaleTemplateName (5)), "kirnberger");
    EXPECT_EQ (CurrentTuneScaleData::getTemplateNote (1, 61), 60);
    EXPECT_EQ (CurrentTuneScaleData::getTemplateFineHigh (1, 61) * 128 + CurrentTuneScaleData::getTemplateFineLow (1, 61), 11469);
    // Beyond the table: template 0, or -1 for a key of 128 or more.
    EXPECT_EQ (CurrentTuneScaleData::getTemplateNote (23, 61), 61);
    EXPECT_EQ (CurrentTuneScaleData::getTemplateNote (0, 128), -1);
    EXPECT_EQ (CurrentTuneScaleData::getTemplateFineLow (0, 128), -1);
}

TEST (CurrentTuneData, TellingRowsOfTheIrregularTemplates)
{
    // The highest pitch three 7-bit bytes can express, with all of them 0x7F.
    const int top = 127 * 16384 + 16383;
    for (int key = 0; key < 128; ++key)
    {
        SCOPED_TRACE (key);
        // Templates 14 and 16 hold the highest pitch outside their tuned keys, while 17 and 22
        // fall back to the plain note of the key.
        if (key <= 24 || key >= 99)
        {
            EXPECT_EQ (templateUnits (14, key), top); // QRV001
        }
        if (key <= 24 || key >= 100)
        {
            EXPECT_EQ (templateUnits (16, key), top); // QRV003
        }
        if (key <= 4 || key >= 124)
        {
            EXPECT_EQ (templateUnits (17, key), key * 16384); // QRV004
        }
        if (key <= 23 || key >= 109)
        {
            EXPECT_EQ (templateUnits (22, key), key * 16384); // MW003
        }
    }
    // Key 98 here and key 99 for template 16 are the last tuned keys, so the ranges above cannot
    // be wider than stated.
    EXPECT_LT (templateUnits (14, 98), top);
    EXPECT_LT (templateUnits (16, 99), top);
    // From key 24 to key 108 the pitch rises 13762 units in 84 steps, about 163.83 a step, so
    // neighbouring keys lie one cent apart.
    EXPECT_EQ (templateUnits (22, 24), 66 * 16384 + 9339);
    EXPECT_EQ (templateUnits (22, 108), 67 * 16384 + 6717);
    for (int key = 25; key <= 108; ++key)
    {
        const int step = templateUnits (22, key) - templateUnits (22, key - 1);
        // One cent is not a whole number of units, so rounding yields steps of both sizes.
        EXPECT_TRUE (step == 163 || step == 164) << key << ": " << step;
    }
    // Every template holds 7-bit bytes only.
    for (int t = 0; t < 23; ++t)
        for (int key = 0; key < 128; ++key)
            ASSERT_LE (CurrentTuneScaleData::getTemplateNote (t, key) | CurrentTuneScaleData::getTemplateFineHigh (t, key)
                           | CurrentTuneScaleData::getTemplateFineLow (t, key),
                       0x7F);
}

TEST (CurrentTuneData, OctaveTemplatesTakeKeys60To71)
{
    auto* octave = CurrentTuneOctData::getInstance();
    for (int t = 0; t < 23; ++t)
    {
        SCOPED_TRACE (t);
        octave->loadTemplate (t);
        std::array<juce::uint8, 36> bytes {};
        octave->getEditData (bytes.data());
        for (int i = 0; i < 12; ++i)
        {
            // Octave entries count semitones from key 60 and are folded by whole octaves into -12
            // to 23. Note 127 gives 67, and four steps of 12 bring it to 19.
            int semitone = CurrentTuneScaleData::getTemplateNote (t, 60 + i) - 60;
            while (semitone < -12)
                semitone += 12;
            while (semitone > 23)
                semitone -= 12;
            // Loading writes to the library slot as well as to the edit buffer, so one check looks
            // at each. This test selects no slot and finds the result in octave 0.
            EXPECT_EQ (library().getTuneOctData (0).getSignedNoteValue (i), semitone);
            EXPECT_EQ (bytes[(size_t) (3 * i + 1)], CurrentTuneScaleData::getTemplateFineHigh (t, 60 + i));
        }
    }
    octave->loadTemplate (13); // Reverse: key 61 plays note 59
    EXPECT_EQ (library().getTuneOctData (0).getSignedNoteValue (1), -1);
    octave->loadTemplate (8); // Ionian: key 71 plays note 79
    // 79 - 60 = 19 lies within the range and is not folded, although it is more than an octave up.
    EXPECT_EQ (library().getTuneOctData (0).getSignedNoteValue (11), 19);
    octave->initialize();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (library().getTuneOctData (0).getNoteValue (i), i);
}

TEST (CurrentTuneData, TemplateLoadsAreOneUndoStepEach)
{
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    // Slots 0 to 5 are the user octaves and 6 to 11 the user scales, so slot 9 is library scale 3,
    // while slot 2 further down is octave 2.
    TuningEditorState::setSelectedSlot (9); // user scale 4
    CurrentTuneScaleData::getInstance()->loadTemplate (13);
    EXPECT_EQ (undoManager.getUndoDescription(), "PasteTuneScale");
    // The reverse template puts note 120 on key 0, where the initial scale has note 0.
    EXPECT_EQ (library().getTuneScaleData (3).getNoteValue (0), 120);
    EXPECT_TRUE (application::DataEditStatus::getInstance()->isEdited());
    undoManager.undo();
    EXPECT_EQ (library().getTuneScaleData (3).getNoteValue (0), 0);
    // Nothing is left to undo, so writing 128 entries took a single step. The edited flag returns
    // to false with it.
    EXPECT_FALSE (undoManager.canUndo());
    EXPECT_FALSE (application::DataEditStatus::getInstance()->isEdited());

    TuningEditorState::setSelectedSlot (2); // user octave 3
    CurrentTuneOctData::getInstance()->loadTemplate (13);
    EXPECT_EQ (undoManager.getUndoDescription(), "PasteTuneOct");
    EXPECT_EQ (library().getTuneOctData (2).getSignedNoteValue (1), -1);
    undoManager.undo();
    EXPECT_EQ (library().getTuneOctData (2).getSignedNoteValue (1), 1);
}

TEST (CurrentTuneData, DiagnosticsForBadSlotsAndTemplates)
{
    auto* scale = CurrentTuneScaleData::getInstance();
    auto* octave = CurrentTuneOctData::getInstance();
    // A note that differs from the initial 0 makes an unwanted reset of the buffer visible.
    setScaleNote (0, 99, 0);
    const auto buffer = scaleBuffer();
    testsupport::StdoutCapture capture;
    scale->loadTuneScale (6);
    scale->setTuneScaleToTuningList (6);
    scale->loadTemplate (23);
    octave->loadTuneOct (6);
    octave->setTuneOctToTuningList (-1);
    octave->loadTemplate (99);
    // Slot and template numbers are printed three characters wide, the sign included: 6 as 006 and
    // -1 as -01. The captured text also fixes the order of the six calls.
    EXPECT_EQ (capture.finish(), "TuneScale Change invalid:006\nsetTuneScaleToTuningList:006\nPreset Numbre is invalid:023\n"
                                 "TuneOct Change invalid:006\nsetTuneOctToTuningList:-01\nPreset Numbre is invalid:099\n");
    // A rejected call stops before it touches the buffer or opens an undo step.
    EXPECT_EQ (scaleBuffer(), buffer);
    EXPECT_FALSE (application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST (CurrentTuneData, SendsOnlyWhileTheTuningTabIsShown)
{
    RecordingSender sender;
    auto* scale = CurrentTuneScaleData::getInstance();
    auto* octave = CurrentTuneOctData::getInstance();
    TuningEditorState::setSelectedSlot (7); // user scale 2

    // While this flag is set, stores still reach the library, as the 77 below shows, but neither
    // scales nor octaves are sent.
    TuningEditorState::setProgramListPageActive();
    setScaleNote (3, 77, 0);
    scale->setTuneScaleToTuningList (1);
    scale->loadTuneScale (1);
    octave->setTuneOctToTuningList (0);
    EXPECT_EQ (library().getTuneScaleData (1).getNoteValue (3), 77);
    EXPECT_TRUE (sender.scales.empty());
    EXPECT_TRUE (sender.octaves.empty());

    TuningEditorState::clearProgramListPageActive();
    setScaleNote (3, 78, 0);
    scale->setTuneScaleToTuningList (1);
    ASSERT_EQ (sender.scales.size(), 1u);
    EXPECT_EQ (sender.scales[0].getNoteValue (3), 78);
    // Storing keeps the slot's texts.
    library().getTuneScaleData (1).getTuneScaleInformation().setProgrammer ("kept");
    // The programmer text was written straight to the library and is absent from the edit buffer,
    // so storing must replace the tuning and leave the texts.
    scale->setTuneScaleToTuningList (1);
    EXPECT_EQ (library().getTuneScaleData (1).getTuneScaleInformation().getProgrammer(), "kept");
    // Loading sends the selected slot.
    scale->loadTuneScale (1);
    // Two stores and this load, made since the flag was cleared, account for the three sends.
    ASSERT_EQ (sender.scales.size(), 3u);
    EXPECT_EQ (sender.scales[2].getNoteValue (3), 78);
    octave->loadTuneOct (0);
    EXPECT_EQ (sender.octaves.size(), 1u);
    // Sets the flag again as at the start of the test, because it belongs to shared static state.
    TuningEditorState::setProgramListPageActive();
}

// Counts passes and not changes; its lifetime bounds the registration with the singleton.
struct ScaleObserver : r58417_data::CurrentTuneScaleDataObserver
{
    ScaleObserver() { CurrentTuneScaleData::getInstance()->addListener (this); }
    ~ScaleObserver() override { CurrentTuneScaleData::getInstance()->removeListener (this); }
    void currentTuneScaleDataChanged() override { ++calls; }
    int calls = 0;
};

TEST (CurrentTuneData, ObserversHearOfLoadsAndUndo)
{
    ScaleObserver observer;
    auto* scale = CurrentTuneScaleData::getInstance();
    scale->loadTuneScale (0);
    scale->loadTuneScale (1);
    testsupport::runMessageLoopFor (30);
    // Both loads fall in one event, so they produce one pass. The loop runs after the
    // initialisation and the undo keep those apart as a second and a third.
    EXPECT_EQ (observer.calls, 1);
    scale->initialize();
    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (observer.calls, 2);
    application::ApplicationUndoManager::getInstance()->undo();
    testsupport::runMessageLoopFor (30);
    EXPECT_EQ (observer.calls, 3);
}
} // namespace
