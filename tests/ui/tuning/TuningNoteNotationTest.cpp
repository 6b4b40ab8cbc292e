#include "ui/tuning/TuningNoteNotation.h"

#include <gtest/gtest.h>

using TuningEditor::NoteNotation;

namespace
{
constexpr auto scale = NoteNotation::scale;
constexpr auto octave = NoteNotation::octave;
} // namespace

TEST (TuningNoteNotation, TextsOfBothNotations)
{
    struct Case
    {
        NoteNotation notation;
        double value;
        const char* text;
    };
    const Case cases[] = {
        { scale, 0, "C -1" }, // four characters: cannot be typed back as shown
        { scale, 11, "B -1" },
        { scale, 12, "C 0" },
        { scale, 60, "C 4" },
        { scale, 61, "C#4" },
        { scale, 61.9, "C#4" }, // truncated
        { scale, 127, "G 9" },
        { scale, 200, "G 9" },  // limited
        { scale, -5, "C -1" },
        { octave, -12, "-C " },
        { octave, -1, "-B " },
        { octave, 0, " C " },
        { octave, 11, " B " },
        { octave, 12, "+C " },
        { octave, 13, "+C#" },
        { octave, 23, "+B " },
        { octave, 40, "+B " },
        { octave, -30, "-C " },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TuningEditor::getNoteText (c.value, c.notation), juce::String (c.text))
            << c.value << (c.notation == scale ? " scale" : " octave");
}

TEST (TuningNoteNotation, TextsAreReadBackAsNotes)
{
    struct Case
    {
        NoteNotation notation;
        const char* text;
        int value;
    };
    const Case cases[] = {
        { scale, "C4", 60 },
        { scale, "c4", 60 },
        { scale, "C 4", 60 },   // read, although the check refuses it
        { scale, "  C#4", 61 },
        { scale, "A#3", 58 },
        { scale, "C-1", 0 },
        { scale, "c-1", 0 },
        { scale, "C04", 60 },   // a leading zero changes nothing
        { scale, "E#4", 64 },   // E and B have no sharp
        { scale, "B#4", 71 },
        { scale, "B9", 127 },   // 131, limited
        { scale, "G#9", 127 },
        { scale, "C-5", 0 },
        { scale, "+-C4", 60 },  // the first sign counts
        { scale, "X4", 0 },     // no note letter
        { scale, "", 0 },
        { scale, "C99999999999", 127 },
        { octave, "C", 0 },
        { octave, "b", 11 },
        { octave, "+C", 12 },
        { octave, "-C", -12 },
        { octave, "+C#", 13 },
        { octave, "-B", -1 },
        { octave, " C ", 0 },
        { octave, "+-C", 12 },
        { octave, "-+C", -12 },
        { octave, "+B", 23 },
        { octave, "#", 0 },
        { octave, "CD", 0 },    // the first letter counts
    };
    for (const auto& c : cases)
        EXPECT_EQ (TuningEditor::getNoteValue (c.text, c.notation), c.value)
            << "\"" << c.text << "\"" << (c.notation == scale ? " scale" : " octave");

    // Every shown text of a note box that fits three characters reads back as its note.
    for (int note = 12; note <= 127; ++note)
        EXPECT_EQ (TuningEditor::getNoteValue (TuningEditor::getNoteText (note, scale), scale), note) << note;
    for (int semitone = -12; semitone <= 23; ++semitone)
        EXPECT_EQ (TuningEditor::getNoteValue (TuningEditor::getNoteText (semitone, octave), octave), semitone) << semitone;
}

TEST (TuningNoteNotation, TypedTextsAreCheckedBeforeTheyApply)
{
    struct Case
    {
        const char* text;
        bool noteBox;
        NoteNotation notation;
        bool valid;
    };
    const Case cases[] = {
        // cents boxes: digits and minus, at most three characters
        { "-50", false, scale, true },
        { "49", false, scale, true },
        { "0", false, octave, true },
        { "-050", false, scale, false },
        { "+5", false, scale, false },
        { "4.5", false, scale, false },
        { "C", false, scale, false },
        { "", false, scale, true },
        { "  12", false, scale, true }, // leading blanks are removed first
        // scale note boxes: a letter, then digits, minus and sharp
        { "C4", true, scale, true },
        { "c4", true, scale, true },
        { "C#4", true, scale, true },
        { "C-1", true, scale, true },
        { "G#9", true, scale, true },
        { "C 4", true, scale, false },
        { "4C", true, scale, false },
        { "C -1", true, scale, false },
        { "H4", true, scale, false },
        { "C+4", true, scale, false },
        // octave note boxes: an optional sign, letters, and a sharp after the first character
        { "+C", true, octave, true },
        { "-C", true, octave, true },
        { "b", true, octave, true },
        { "C#", true, octave, true },
        { "+C#", true, octave, true },
        { " C", true, octave, true },
        { "+-C", true, octave, false },
        { "#C", true, octave, false },
        { "C1", true, octave, false },
        { "+C ", true, octave, false },
        { "+C##", true, octave, false },
        { "", true, octave, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TuningEditor::isValidInputText (c.text, c.noteBox, c.notation), c.valid)
            << "\"" << c.text << "\"" << (c.noteBox ? " note box" : " cents box")
            << (c.notation == scale ? " scale" : " octave");
}
