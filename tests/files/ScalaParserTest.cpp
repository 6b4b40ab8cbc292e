/*
 * Feeds short Scala scale and keyboard map texts to the parser and compares the pitches, fields
 * and refusals it gives back. Two helpers wrap the parser calls, so that a refusal becomes an
 * empty optional and a success carries the filled struct. A table of named texts covers the pitch
 * syntax, and separate tests take line ends, the pitch limit and float rounding. The map tests
 * check the number rules and the offset worked out from the reference note and frequency. Parsing
 * fills a struct owned by the caller; the last test looks at the map that the importer itself
 * keeps.
 */
#include "files/ScalaDataImporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using r58417_file::ScalaDataImporter;
using r58417_file::ScalaKeyboardMap;
using r58417_file::ScalaScale;

namespace
{
// Passes the length along with the pointer, so a text with a NUL inside reaches the parser whole.
// Whatever a failed parse left in the scale is dropped here and can't be mistaken for a result.
std::optional<ScalaScale> parseScale (const std::string& text)
{
    ScalaScale scale;
    if (! ScalaDataImporter::parseScalaFile (text.data(), text.size(), scale))
        return std::nullopt;
    return scale;
}

std::optional<ScalaKeyboardMap> parseMap (const std::string& text)
{
    ScalaKeyboardMap map;
    if (! ScalaDataImporter::parseKeyboardMap (text.data(), text.size(), map))
        return std::nullopt;
    return map;
}

// Works in double, while the parser works in 32-bit floats, so table results are compared with a
// tolerance. A ratio of 1.5 gives 12 * log2(1.5), about 7.01955 semitones.
double semitonesOfRatio (double ratio) { return 12.0 * std::log2 (ratio); }

struct ScaleCase
{
    const char* name;
    std::string text;
    std::vector<double> pitches; // empty with ok = false
    bool ok = true;
};

// GoogleTest finds this by argument lookup and prints the case name when a test fails; without it
// the parameter would be shown as raw bytes.
void PrintTo (const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScalaScaleParse : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P (ScalaScaleParse, GivesThePitchesOrFails)
{
    const auto& c = GetParam();
    const auto scale = parseScale (c.text);
    // Leaves the test on a mismatch, so the dereferences below are reached only with a parsed
    // scale.
    ASSERT_EQ (scale.has_value(), c.ok);
    if (! c.ok)
        return;
    ASSERT_EQ (scale->count, static_cast<int> (c.pitches.size()));
    for (size_t i = 0; i < c.pitches.size(); ++i)
        EXPECT_NEAR (scale->pitches[i], c.pitches[i], 1.0e-4) << "pitch " << i;
}

const std::string longNumber = "99999999999";

// A number with a dot is in cents, so 100.0 gives 1 semitone, and one without a dot is a ratio, so
// 2 gives 12. The literal after \xb0 is split because the hex escape would otherwise swallow the
// digits 50; with the byte ignored, the pitch reads 150.0. The length 27 keeps the NUL and the bad
// number behind it in the string, which shows that parsing stops at the NUL. Case names become
// test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P (
    Table, ScalaScaleParse,
    ::testing::Values (
        ScaleCase { "Cents", "! c\ndesc\n 1\n 100.0\n", { 1.0 } },
        ScaleCase { "WholeNumberRatio", "desc\n1\n2\n", { 12.0 } },
        ScaleCase { "Ratio", "desc\n1\n3/2\n", { semitonesOfRatio (1.5) } },
        ScaleCase { "NegativeCents", "desc\n1\n-100.0\n", { -1.0 } },
        ScaleCase { "WordAfterPitchIsAComment", "desc\n2\n7/4 harmonic 7th\n2/1\n",
                    { semitonesOfRatio (1.75), 12.0 } },
        ScaleCase { "CommentAfterPitch", "desc\n2\n100.0 ! one\n 2/1!two\n", { 1.0, 12.0 } },
        ScaleCase { "WordAfterCount", "desc\n2 tones\n100.0\n200.0\n", { 1.0, 2.0 } },
        ScaleCase { "TabsAreBlanks", "desc\n\t2\t\n\t100.0\tx\n\t2/1\t\n", { 1.0, 12.0 } },
        ScaleCase { "CommentsBetweenPitches", "!\n!x\ndesc\n!\n2\n!\n150.0\n! between\n\n3/1\n",
                    { 1.5, semitonesOfRatio (3.0) } },
        ScaleCase { "Latin1AndUtf8BytesIgnored", "! gr\xfc\xdf\ndesc \xe9t\xc3\xa9\n1\n1\xb0" "50.0 \xa2\n", { 1.5 } },
        ScaleCase { "NulEndsTheText", std::string ("desc\n1\n100.0\n\0garbage 1.5.0", 27), { 1.0 } },
        ScaleCase { "LastPitchAtEndWithoutLineEnd", "desc\n2\n100.0\n2/1", { 1.0, 12.0 } },
        ScaleCase { "CountZero", "desc\n0\n", {} },
        ScaleCase { "LargestWholeRatio", "desc\n1\n2147483647\n", { semitonesOfRatio (2147483647.0) } },
        ScaleCase { "ManyDecimals", "desc\n1\n1.00000000000000000000000001\n", { 0.01 } },
        ScaleCase { "TwoDots", "desc\n1\n1.5.0\n", {}, false },
        ScaleCase { "TwoSlashes", "desc\n1\n3/2/1\n", {}, false },
        ScaleCase { "DotAndSlash", "desc\n1\n3/2.0\n", {}, false },
        ScaleCase { "TwoMinusSigns", "desc\n1\n--1\n", {}, false },
        ScaleCase { "MinusAfterDigit", "desc\n1\n2-\n", {}, false },
        ScaleCase { "TooFewPitches", "desc\n7\n100.0\n200.0\n300.0\n400.0\n500.0\n2/1\n", {}, false },
        ScaleCase { "RatioZero", "desc\n1\n0/1\n", {}, false },
        ScaleCase { "WholeRatioZero", "desc\n1\n0\n", {}, false },
        ScaleCase { "DenominatorZero", "desc\n1\n3/0\n", {}, false },
        ScaleCase { "DenominatorMissing", "desc\n1\n3/\n", {}, false },
        ScaleCase { "NumeratorOverflows", "desc\n1\n" + longNumber + "/2\n", {}, false },
        ScaleCase { "DenominatorOverflows", "desc\n1\n1/" + longNumber + "\n", {}, false },
        ScaleCase { "WholeRatioOverflows", "desc\n1\n" + longNumber + "\n", {}, false },
        ScaleCase { "CountOverflows", "desc\n" + longNumber + "\n100.0\n", {}, false },
        ScaleCase { "Empty", "", {}, false },
        ScaleCase { "OnlyComments", "! a\n! b\n", {}, false },
        ScaleCase { "NoCount", "desc\n! nothing\n", {}, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (ScalaScaleParse, LineEndsReadAlike)
{
    // The empty second line is the description. If it were skipped as blank, " 3" would become the
    // description and " 100.0" the count.
    const std::string lines[] = { "! twelve", "", " 3", "!", " 100.0", " 700.0", " 2/1" };
    for (const char* lineEnd : { "\n", "\r", "\r\n" })
    {
        std::string text;
        for (const auto& line : lines)
            text += line + lineEnd;
        const auto scale = parseScale (text);
        ASSERT_TRUE (scale.has_value()) << "line end " << static_cast<int> (lineEnd[0]);
        ASSERT_EQ (scale->count, 3);
        EXPECT_FLOAT_EQ (scale->pitches[0], 1.0f);
        EXPECT_FLOAT_EQ (scale->pitches[1], 7.0f);
        EXPECT_FLOAT_EQ (scale->pitches[2], 12.0f);
    }
}

TEST (ScalaScaleParse, ACountAbove512ReadsThe512FirstPitches)
{
    // The text holds just 512 pitches for a count of 600, so it would be refused as too short if
    // the count were not cut to 512 first. The last pitch is 512.0 cents, which is 5.12 semitones.
    std::string text = "desc\n600\n";
    for (int i = 1; i <= 512; ++i)
        text += std::to_string (i) + ".0\n";
    const auto scale = parseScale (text);
    ASSERT_TRUE (scale.has_value());
    EXPECT_EQ (scale->count, 512);
    EXPECT_FLOAT_EQ (scale->pitches[511], 5.12f);
}

TEST (ScalaScaleParse, UsesSinglePrecisionArithmetic)
{
    // 3/2 read in 32-bit floats with ln 2 = 0.6931472; key 1 of a user scale then gets
    // fraction 320 (0.01955 of a semitone).
    const auto scale = parseScale ("d\n1\n3/2\n");
    ASSERT_TRUE (scale.has_value());
    // Compared without tolerance: a change in the constant or in the order of the operations can
    // alter the last bit and fail this.
    EXPECT_EQ (scale->pitches[0], 12.0f * std::log (1.5f) / 0.6931472f);
}

const std::string identityMapHeader = "! identity\n! size\n12\n! first\n0\n! last\n127\n! middle\n60\n"
                                      "! reference\n69\n! frequency\n440.0\n! octave\n12\n! Mapping.\n";

std::string identityMapEntries()
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += std::to_string (i) + "\n";
    return text;
}

TEST (ScalaKeyboardMapParse, ReadsEveryField)
{
    const auto map = parseMap ("! m\n 12 ! size\n\t5\n 120\n 61\n! ref\n 57\n 880.0\n 12\n" + identityMapEntries());
    ASSERT_TRUE (map.has_value());
    EXPECT_EQ (map->size, 12);
    EXPECT_EQ (map->firstNote, 5);
    EXPECT_EQ (map->lastNote, 120);
    EXPECT_EQ (map->middleNote, 61);
    EXPECT_EQ (map->referenceNote, 57);
    EXPECT_FLOAT_EQ (map->referenceFrequency, 880.0f);
    EXPECT_EQ (map->octaveDegree, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (map->mapping[static_cast<size_t> (i)], i);
    // 69 - 57 + 12 semitones for the octave above 440 Hz.
    EXPECT_NEAR (map->offset, 24.0f, 1.0e-4f);
}

TEST (ScalaKeyboardMapParse, FieldRules)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool ok;
        int referenceNote;
        float frequency;
        int entry4;
    };
    const std::string head = "12\n0\n127\n60\n";
    // A minus before or after digits makes an integer field negative, so 6-9 reads as -69, whereas
    // a scale pitch of 2- is refused. An x gives -1 unless digits come before it, so 4x stays 4. A
    // blank line is skipped and not taken as an unmapped key, which leaves 11 entries where 12 are
    // needed. Fifty nines exceed the float range of about 3.4e38, so that frequency is refused.
    // Refused cases carry zeros that are not compared.
    const Case cases[] = {
        { "plain", identityMapHeader + identityMapEntries(), true, 69, 440.0f, 4 },
        { "negative reference", head + "-3\n440\n12\n" + identityMapEntries(), true, -3, 440.0f, 4 },
        { "minus after digits", head + "6-9\n440\n12\n" + identityMapEntries(), true, -69, 440.0f, 4 },
        { "frequency without dot", head + "69\n452\n12\n" + identityMapEntries(), true, 69, 452.0f, 4 },
        { "frequency with word", head + "69\n440.5 Hz\n12\n" + identityMapEntries(), true, 69, 440.5f, 4 },
        { "x entry", head + "69\n440\n12\n0\n1\n2\n3\nx\n5\n6\n7\n8\n9\n10\n11\n", true, 69, 440.0f, -1 },
        { "X entry with comment", head + "69\n440\n12\n0\n1\n2\n3\nX ! none\n5\n6\n7\n8\n9\n10\n11\n", true, 69, 440.0f, -1 },
        { "digits before x", head + "69\n440\n12\n0\n1\n2\n3\n4x\n5\n6\n7\n8\n9\n10\n11\n", true, 69, 440.0f, 4 },
        { "CR line ends", "12\r0\r127\r60\r69\r440.0\r12\r0\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11", true, 69, 440.0f, 4 },
        { "two dots in frequency", head + "69\n440.0.0\n12\n" + identityMapEntries(), false, 0, 0, 0 },
        { "frequency zero", head + "69\n0.0\n12\n" + identityMapEntries(), false, 0, 0, 0 },
        { "frequency overflows", head + "69\n" + std::string (50, '9') + "\n12\n" + identityMapEntries(), false, 0, 0, 0 },
        { "size overflows", "99999999999\n0\n127\n60\n69\n440\n12\n" + identityMapEntries(), false, 0, 0, 0 },
        { "entry overflows", head + "69\n440\n12\n99999999999\n" + identityMapEntries(), false, 0, 0, 0 },
        { "too few entries", head + "69\n440\n12\n0\n1\n2\n", false, 0, 0, 0 },
        { "blank line is no entry", head + "69\n440\n12\n0\n1\n2\n3\n\n5\n6\n7\n8\n9\n10\n11\n", false, 0, 0, 0 },
        // Nothing needs the reference key's degree: it sets the offset whether it plays or not.
        { "x on the reference key", head + "69\n440\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\nx\n10\n11\n", true, 69, 440.0f, 4 },
        { "ends in the header", "12\n0\n127\n", false, 0, 0, 0 },
        { "ends in the frequency", head + "69\n440", false, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto map = parseMap (c.text);
        ASSERT_EQ (map.has_value(), c.ok);
        if (! c.ok)
            continue;
        EXPECT_EQ (map->referenceNote, c.referenceNote);
        EXPECT_FLOAT_EQ (map->referenceFrequency, c.frequency);
        EXPECT_EQ (map->mapping[4], c.entry4);
    }
}

TEST (ScalaKeyboardMapParse, NoteFieldsKeepEightBitsAndSizeIsUsedUpTo256)
{
    // The note fields wrap modulo 256: 256 becomes 0, 257 becomes 1 and 300 becomes 44. Size keeps
    // its full 300, yet 256 entries are enough, since no more than that are used.
    std::string text = "300\n256\n257\n300\n69\n440\n12\n";
    for (int i = 0; i < 256; ++i)
        text += "0\n";
    const auto map = parseMap (text);
    ASSERT_TRUE (map.has_value());
    EXPECT_EQ (map->size, 300);
    EXPECT_EQ (map->getUsedSize(), 256);
    EXPECT_EQ (map->firstNote, 0);
    EXPECT_EQ (map->lastNote, 1);
    EXPECT_EQ (map->middleNote, 44);
}

// Size 0 is the linear map: it needs no entries and is a map like any other once loaded.
TEST (ScalaKeyboardMapParse, SizeZeroIsTheLinearMapWithoutEntries)
{
    // The offset is 12 * log2(452 / 440), about 0.466 semitones, as reference note 69 adds no
    // shift of its own.
    const auto map = parseMap ("0\n0\n127\n60\n69\n452\n0\n! Mapping.\n");
    ASSERT_TRUE (map.has_value());
    EXPECT_TRUE (map->isLoaded());
    EXPECT_EQ (map->size, 0);
    EXPECT_NEAR (map->offset, 12.0f * std::log2 (452.0f / 440.0f), 1.0e-4f);
}

TEST (ScalaKeyboardMap, ResetGivesTheDefaultMap)
{
    // The importer keeps this map in static state, so the reset must come first or the values
    // could depend on what was loaded earlier in the process.
    ScalaDataImporter::resetKeyboardMap();
    const auto& map = ScalaDataImporter::getKeyboardMap();
    EXPECT_EQ (map.size, 0);
    EXPECT_EQ (map.firstNote, 0);
    EXPECT_EQ (map.lastNote, 127);
    EXPECT_EQ (map.middleNote, 60);
    EXPECT_EQ (map.referenceNote, 69);
    EXPECT_EQ (map.referenceFrequency, 440.0f);
    EXPECT_EQ (map.octaveDegree, 12);
    EXPECT_EQ (map.mapping[127], 127);
    EXPECT_EQ (map.offset, 0.0f);
    EXPECT_TRUE (ScalaDataImporter::getKeyboardMapFileName().isEmpty());
}
} // namespace
