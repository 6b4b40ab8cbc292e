/*
 * Checks how Scala text becomes three-byte notes. Helpers build scale and keyboard map text, the
 * importer parses it, and the compute calls fill a byte buffer that is decoded for comparison.
 * Scale results cover 128 keys and octave results twelve; a null map means that no keyboard map
 * applies. The compute calls return 0 on success and 32 for the unusable maps tried here.
 */
#include "files/ScalaDataImporter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using r58417_file::ScalaDataImporter;
using r58417_file::ScalaKeyboardMap;
using r58417_file::ScalaScale;

namespace
{
// A function that returns a value cannot use ASSERT, so a failed parse is reported with its text
// and the test goes on.
ScalaScale scaleOf (const std::string& text)
{
    ScalaScale scale;
    EXPECT_TRUE (ScalaDataImporter::parseScalaFile (text.data(), text.size(), scale)) << text;
    return scale;
}

ScalaKeyboardMap mapOf (const std::string& text)
{
    ScalaKeyboardMap map;
    EXPECT_TRUE (ScalaDataImporter::parseKeyboardMap (text.data(), text.size(), map)) << text;
    return map;
}

std::string equalTemperament()
{
    // The pitches run from 100.0 to 1200.0 cents. The last one is the period, so key 12 starts the
    // pattern again an octave higher.
    std::string text = "! 12-tone equal temperament\n12-TET\n 12\n!\n";
    for (int i = 1; i <= 12; ++i)
        text += " " + std::to_string (i * 100) + ".0\n";
    return text;
}

// A 12-entry map with the given reference, key range, middle note and mapping lines.
std::string mapText (int first, int last, int middle, int reference, const char* frequency, int degree,
                     const std::string& entries)
{
    // The size is fixed at 12, so the entries must bring twelve lines, each with its own newline.
    return "! map\n12\n" + std::to_string (first) + "\n" + std::to_string (last) + "\n" + std::to_string (middle)
           + "\n" + std::to_string (reference) + "\n" + frequency + "\n" + std::to_string (degree) + "\n"
           + entries;
}

const std::string identityEntries = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";

struct Note
{
    int note;
    // In 1/16384 of a semitone, so 8192 is half a semitone.
    int fraction;
};

Note noteOf (const std::array<juce::uint8, 384>& notes, int i)
{
    // The fraction comes as two seven-bit halves, high first: 2 and 64 give 2 * 128 + 64 = 320.
    return { notes[static_cast<size_t> (3 * i)], notes[static_cast<size_t> (3 * i + 1)] * 128 + notes[static_cast<size_t> (3 * i + 2)] };
}

// The user-octave note byte read as a signed 7-bit number.
int signedSemitone (juce::uint8 byte) { return byte >= 64 ? byte - 128 : byte; }

TEST (ScalaApply, ConvertsValuesToNotesAndFractions)
{
    struct Case
    {
        float value;
        int scaleNote, scaleFraction, octSemitone, octFraction;
    };
    // Both conversions clamp, then split into floor and fraction. Scale values stay within 0 to
    // 127.49, octave values within -12.5 to 23.49. So 130 becomes 127 with 0.49 * 16384 = 8028,
    // and an octave's -0.5 becomes -1 with 8192.
    const Case cases[] = {
        { 0.0f, 0, 0, 0, 0 },
        { 7.0f, 7, 0, 7, 0 },
        { 130.0f, 127, 8028, 23, 8028 },
        { -0.5f, 0, 0, -1, 8192 },
        { -13.0f, 0, 0, -13, 8192 },
        { -12.5f, 0, 0, -13, 8192 },
        { -12.0f, 0, 0, -12, 0 },
        { 23.5f, 23, 8192, 23, 8028 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        int note = -99, fraction = -99;
        ScalaDataImporter::convertScaleValue (c.value, note, fraction);
        EXPECT_EQ (note, c.scaleNote);
        EXPECT_EQ (fraction, c.scaleFraction);
        ScalaDataImporter::convertOctValue (c.value, note, fraction);
        EXPECT_EQ (note, c.octSemitone);
        EXPECT_EQ (fraction, c.octFraction);
    }
}

TEST (ScalaApply, EqualTemperamentGivesTheIdentity)
{
    const auto scale = scaleOf (equalTemperament());
    std::array<juce::uint8, 384> notes {};
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, nullptr, notes.data()), 0);
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_EQ (noteOf (notes, i).note, i);
        EXPECT_EQ (noteOf (notes, i).fraction, 0);
    }
    // Only 36 bytes are looked at; the full size lets noteOf take the same array type.
    std::array<juce::uint8, 384> oct {};
    ASSERT_EQ (ScalaDataImporter::computeTuneOct (scale, nullptr, oct.data()), 0);
    for (int j = 0; j < 12; ++j)
    {
        EXPECT_EQ (noteOf (oct, j).note, j);
        EXPECT_EQ (noteOf (oct, j).fraction, 0);
    }
}

TEST (ScalaApply, ScaleValuesWithoutAMap)
{
    std::array<juce::uint8, 384> notes {};
    // A single fifth repeats every key.
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scaleOf ("d\n1\n3/2\n"), nullptr, notes.data()), 0);
    EXPECT_EQ (noteOf (notes, 0).note, 0);
    EXPECT_EQ (noteOf (notes, 1).note, 7);
    // 3/2 is 701.955 cents, or 7.01955 semitones, and 0.01955 * 16384 is about 320.
    EXPECT_EQ (noteOf (notes, 1).fraction, 320);
    EXPECT_EQ (noteOf (notes, 127).note, 127); // far above, clamped
    EXPECT_EQ (noteOf (notes, 127).fraction, 8028);

    // No pitches: every key plays note 0.
    notes.fill (5);
    // The buffer is full of 5s here, so the zeros below must have been written by this call.
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scaleOf ("d\n0\n"), nullptr, notes.data()), 0);
    EXPECT_EQ (notes, (std::array<juce::uint8, 384> {}));

    // Descending pitches clamp at note 0 (scale) and -12.5 (octave).
    std::array<juce::uint8, 384> oct {};
    ASSERT_EQ (ScalaDataImporter::computeTuneOct (scaleOf ("d\n1\n-1300.0\n"), nullptr, oct.data()), 0);
    EXPECT_EQ (signedSemitone (oct[0]), 0);
    // Byte 3 is the semitone of note 1. One step of -13 semitones clamps to -12.5, stored as -13
    // plus a half.
    EXPECT_EQ (signedSemitone (oct[3]), -13);
    EXPECT_EQ (noteOf (oct, 1).fraction, 8192);
}

TEST (ScalaApply, ThroughAMap)
{
    const auto scale = scaleOf (equalTemperament());
    std::array<juce::uint8, 384> notes {};

    const auto identity = mapOf (mapText (0, 127, 60, 69, "440.0", 12, identityEntries));
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, &identity, notes.data()), 0);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (noteOf (notes, i).note, i) << i;

    const auto octaveUp = mapOf (mapText (0, 127, 60, 69, "880.0", 12, identityEntries));
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, &octaveUp, notes.data()), 0);
    // Doubling the reference frequency raises key 60 by twelve semitones.
    EXPECT_EQ (noteOf (notes, 60).note, 72);
    EXPECT_EQ (noteOf (notes, 60).fraction, 0);

    const auto range = mapOf (mapText (10, 100, 60, 69, "440.0", 12, identityEntries));
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, &range, notes.data()), 0);
    // Keys 9 and 101 lie just outside the range, keys 10 and 100 just inside: both limits are
    // inclusive.
    EXPECT_EQ (noteOf (notes, 9).note, 0);
    EXPECT_EQ (noteOf (notes, 10).note, 10);
    EXPECT_EQ (noteOf (notes, 100).note, 100);
    EXPECT_EQ (noteOf (notes, 101).note, 0);

    // Unmapped keys play note 0 with fraction 0, in the scale and in the octave.
    const auto withGaps = mapOf (mapText (0, 127, 60, 69, "440.0", 12, "0\nx\n2\n3\n4\n5\n6\n7\n8\n9\n10\nx\n"));
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, &withGaps, notes.data()), 0);
    // Key 60 is entry 0, so the x entries 1 and 11 fall on keys 61 and 71. Key 72 is entry 0 of
    // the next repetition.
    EXPECT_EQ (noteOf (notes, 60).note, 60);
    EXPECT_EQ (noteOf (notes, 61).note, 0);
    EXPECT_EQ (noteOf (notes, 71).note, 0);
    EXPECT_EQ (noteOf (notes, 72).note, 72);
    std::array<juce::uint8, 384> oct {};
    ASSERT_EQ (ScalaDataImporter::computeTuneOct (scale, &withGaps, oct.data()), 0);
    EXPECT_EQ (noteOf (oct, 1).note, 0);
    EXPECT_EQ (noteOf (oct, 2).note, 2);
}

TEST (ScalaApply, AMiddleNoteAbove60UsesFloorDivision)
{
    // Keys below the middle note minus 60 lie in negative pattern repetitions: key i plays
    // i - 40, clamped at 0.
    const auto scale = scaleOf (equalTemperament());
    // A repetition starts at key 100 - 60 = 40. For key 39, floor division gives repetition -1 and
    // entry 11, while truncation would leave a remainder of -1, which is no entry.
    const auto map = mapOf (mapText (0, 127, 100, 69, "440.0", 12, identityEntries));
    std::array<juce::uint8, 384> notes {};
    ASSERT_EQ (ScalaDataImporter::computeTuneScale (scale, &map, notes.data()), 0);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (noteOf (notes, i).note, std::max (0, i - 40)) << i;
    std::array<juce::uint8, 384> oct {};
    ASSERT_EQ (ScalaDataImporter::computeTuneOct (scale, &map, oct.data()), 0);
    EXPECT_EQ (signedSemitone (oct[0]), -13); // -40 semitones clamp to -12.5
    EXPECT_EQ (noteOf (oct, 0).fraction, 8192);
}

TEST (ScalaApply, MapFailures)
{
    const auto scale = scaleOf (equalTemperament());
    std::array<juce::uint8, 384> notes {};

    // A degree not below the formal octave.
    const auto tooHigh = mapOf (mapText (0, 127, 60, 69, "440.0", 12, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n12\n"));
    EXPECT_EQ (ScalaDataImporter::computeTuneScale (scale, &tooHigh, notes.data()), 32);
    EXPECT_EQ (ScalaDataImporter::computeTuneOct (scale, &tooHigh, notes.data()), 32);

    // Formal octave 0 with an empty scale: there is no period.
    const auto empty = scaleOf ("d\n0\n");
    const auto degreeZero = mapOf (mapText (0, 127, 60, 69, "440.0", 0, identityEntries));
    EXPECT_EQ (ScalaDataImporter::computeTuneScale (empty, &degreeZero, notes.data()), 32);
    EXPECT_EQ (ScalaDataImporter::computeTuneOct (empty, &degreeZero, notes.data()), 32);
}
} // namespace
