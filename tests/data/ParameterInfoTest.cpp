/*
 * Checks the path from a parameter id to the text shown for it: getParameterInfo fills a
 * descriptor, extractParameterValue cuts the described bits out of a byte area, and
 * formatParameterValue clamps the number to the descriptor's range and renders it by display type.
 * An id joins an area number with an index; area 0 is the 448-byte program record and area 1 the
 * 96-byte global one. The first test runs the whole chain on a program, the others take each stage
 * alone with descriptors made by hand.
 */
#include "data/ParameterInfo.h"
#include "data/ProgramData.h"

#include <gtest/gtest.h>

using namespace r58417_data;

namespace
{
// Runs all three stages for an index of area 0. An index without a descriptor gives a marker text,
// so the comparison in the caller fails visibly.
juce::String cellText (const ProgramData& program, int index)
{
    ParameterInfo info;
    const auto id = makeParameterId (0, index);
    if (! getParameterInfo (id, info))
        return "<none>";
    return formatParameterValue (info, extractParameterValue (program.getProgramBinary(), id, info));
}

// Sets only what formatting needs. The limits are stored in 16 bits, so arguments must fit; 32767
// is the largest used below.
ParameterInfo withType (int displayType, int min, int max)
{
    ParameterInfo info;
    info.min = (int16_t) min;
    info.max = (int16_t) max;
    info.displayType = displayType;
    return info;
}
} // namespace

TEST (ParameterInfo, InitialProgramShowsItsListColumns)
{
    ProgramData program;
    EXPECT_EQ (cellText (program, programParameterVoiceMode), "POLY");
    EXPECT_EQ (cellText (program, programParameterVco1Wave), "SAW");
    EXPECT_EQ (cellText (program, programParameterVco2Wave), "SAW");
    EXPECT_EQ (cellText (program, programParameterSliderAssign), "PITCH BEND");
    EXPECT_EQ (cellText (program, 0), "I");
    EXPECT_EQ (cellText (program, 15), " ");

    program.getProgramBinary()[72] = 200;
    EXPECT_EQ (cellText (program, programParameterSliderAssign), "GATE TIME"); // clamped to 78
    // 19 lies within the range, but its place in the list holds a placeholder, which is shown with
    // its number.
    program.getProgramBinary()[72] = 19;
    EXPECT_EQ (cellText (program, programParameterSliderAssign), "-- 19 --");
    // Voice Mode occupies the top three bits of byte 64 (skip 5, width 3), so 0xFF reads as 7, its
    // maximum.
    program.getProgramBinary()[64] = 0xFF;
    EXPECT_EQ (cellText (program, programParameterVoiceMode), "SIDE CHAIN");
    program.getProgramBinary()[52] = 0x40;
    EXPECT_EQ (cellText (program, programParameterVco1Wave), "TRI");
}

TEST (ParameterInfo, DescriptorsByIdAndTheirRows)
{
    ParameterInfo info;
    // Index 23 has a descriptor, as checked below, so 24 tests the edge just past it.
    EXPECT_FALSE (getParameterInfo (makeParameterId (0, 24), info));
    EXPECT_FALSE (getParameterInfo (makeParameterId (1, 17), info));
    EXPECT_FALSE (getParameterInfo (makeParameterId (0, 0xFFFF), info));

    ASSERT_TRUE (getParameterInfo (makeParameterId (0, 17), info));
    EXPECT_STREQ (info.name, "Voice Mode");
    EXPECT_STREQ (info.shortName, "VoiceMode");
    EXPECT_EQ (info.offset, 64);
    EXPECT_EQ (info.skip, 5);
    EXPECT_EQ (info.width, 3);
    EXPECT_EQ (info.max, 7);

    ASSERT_TRUE (getParameterInfo (makeParameterId (0, 9), info));
    // Displayed names count from one and indices from zero, hence 10 for index 9.
    EXPECT_STREQ (info.name, "Program Name 10");
    EXPECT_EQ (info.offset, 13);
    EXPECT_EQ (info.displayType, 15);
    ASSERT_TRUE (getParameterInfo (makeParameterId (0, 23), info));
    EXPECT_STREQ (info.name, "Scale Set");
    EXPECT_EQ (info.offset, 38);
    EXPECT_EQ (info.max, 139);
}

TEST (ParameterInfo, ExtractionFitsTheFieldIntoItsArea)
{
    // The marked bytes 447 and 95 are the last ones of the program and the global area.
    uint8_t area[448] = {};
    area[447] = 0xAB;
    area[95] = 0xCD;
    area[10] = 0b10110110;

    ParameterInfo info;
    info.count = 1;
    info.width = 8;
    info.offset = 447;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), 0xAB);
    EXPECT_EQ (extractParameterValue (area, makeParameterId (1, 0), info), 0); // beyond the 96-byte global area
    EXPECT_EQ (extractParameterValue (area, makeParameterId (2, 0), info), 0); // no area
    // One past the end of the array: the result must be 0 without the byte being read.
    info.offset = 448;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), 0);
    info.offset = 95;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (1, 0), info), 0xCD);

    // Bits 5..2 of byte 10 (skip 2, width 4) = 1101; as a signed field -3.
    info.offset = 10;
    info.skip = 2;
    info.width = 4;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), 13);
    // The top bit of the four-bit field is set, so the signed reading is 13 - 16 = -3.
    info.isSigned = 1;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), -3);

    // Two bytes, the first lowest; a field wider than the bytes gives 0.
    area[20] = 0x34;
    area[21] = 0x12;
    // Clears the sign flag, skip and width left from the previous case.
    info = {};
    info.offset = 20;
    info.count = 2;
    info.width = 16;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), 0x1234);
    // One skipped bit plus sixteen makes 17, more than the two bytes hold.
    info.skip = 1;
    EXPECT_EQ (extractParameterValue (area, makeParameterId (0, 0), info), 0);
}

TEST (ParameterInfo, EveryDisplayTypeEdgesAndClamping)
{
    struct Case
    {
        int type, min, max, value;
        const char* text;
    };
    // Values outside the range are clamped before formatting: type 12 turns 100 into +99, and type
    // 14, which shows the value plus one, turns 300 into 199 and prints 200. Notes of type 20 have
    // the octave value / 12 - 1, so 60 is C 4 and 13 is C#0. A value in range but past the end of
    // its option list gives empty text, as 17 does for type 19, and so do the types 25 and -1. In
    // the last row 2 - 2 = 0 selects the first option.
    const Case cases[] = {
        { 0, 0, 10, 5, "" },
        { 1, -99, 99, 5, "05" },        { 2, -99, 99, -5, "-5" },       { 8, 0, 999, 123, "123" },
        { 3, -999, 999, 7, "007" },     { 4, -999, 999, -5, "-05" },    { 13, 0, 999, 42, "042" },
        { 5, 0, 32767, 42, "00042" },   { 6, -99, 99, -7, "-7" },       { 7, 0, 999, 0, "0" },
        { 9, -99, 99, 5, "+05" },       { 10, -99, 99, -12, "-12" },    { 11, -99, 99, 0, "+00" },
        { 12, -99, 99, 100, "+99" },    { 14, 0, 199, 0, "001" },       { 14, 0, 199, 300, "200" },
        { 15, 32, 125, 65, "A" },       { 15, 32, 125, 10, " " },       { 16, 0, 1, 1, "Enable" },
        { 17, 0, 8, 7, "SE/Voc" },      { 17, 0, 8, 99, "User" },       { 18, 0, 7, 4, "CHARD" },
        { 19, 0, 16, 0, "Global" },     { 19, 0, 16, 9, "09" },         { 19, 0, 20, 17, "" },
        { 20, 0, 127, 0, "C -1" },      { 20, 0, 127, 60, "C 4" },      { 20, 0, 127, 127, "G 9" },
        { 20, 0, 127, 13, "C#0" },      { 21, 0, 2, 0, "SQR" },         { 21, 0, 3, 3, "Invalid!" },
        { 22, 0, 78, 0, "-- 00 --" },   { 22, 0, 78, 17, "VCO1 PITCH" }, { 22, 0, 78, 76, "-- 76 --" },
        { 22, 0, 78, -5, "-- 00 --" },  { 23, 0, 255, 0, "Equal Temp" }, { 23, 0, 255, 22, "MW003" },
        { 23, 0, 255, 23, "TUNE 24" },  { 23, 0, 255, 99, "TUNE100" },  { 23, 0, 255, 127, "TUNE128" },
        { 23, 0, 255, 128, "UserScale1" }, { 23, 0, 255, 133, "UserScale6" }, { 23, 0, 255, 134, "UserOctave1" },
        { 23, 0, 255, 139, "UserOctave6" }, { 23, 0, 255, 140, "TUNE141" }, { 23, 0, 255, 255, "TUNE256" },
        { 24, 0, 1, 0, "Off" },         { 24, 0, 5, 3, "On" },          { 25, 0, 9, 3, "" },
        { -1, 0, 9, 3, "" },
        // An option list is indexed from the range's minimum.
        { 18, 2, 9, 2, "POLY" },
    };
    // The rows share one line of code, so the message names the type and value that failed.
    for (const auto& c : cases)
        EXPECT_EQ (formatParameterValue (withType (c.type, c.min, c.max), c.value), c.text)
            << "type " << c.type << " value " << c.value;
}

TEST (ParameterInfo, OptionListsAreComplete)
{
    const auto& table = displayTypeTable();
    // The lists are dereferenced below, so a null pointer must stop the test here.
    ASSERT_NE (table[22].options, nullptr);
    ASSERT_NE (table[23].options, nullptr);
    // One entry for each value from 0 to 78, and below it one for each value of a byte.
    EXPECT_EQ (table[22].options->size(), 79);
    EXPECT_EQ (table[23].options->size(), 256);

    int placeholders = 0;
    for (const auto& text : *table[22].options)
        if (text.startsWith ("-- "))
            ++placeholders;
    EXPECT_EQ (placeholders, 50);
}
