/*
 * Checks the 448-byte record of ProgramData together with its digest, name and tuning byte. The
 * tests change a fresh object through setters or through the raw pointer from getProgramBinary,
 * then read it back as bytes and as decoded values. Setters and getters share that one record, so
 * a test can write by one path and check by the other. The expected initial record is assembled
 * here and not taken from ProgramData.
 */
#include "data/ProgramData.h"

#include <gtest/gtest.h>

using r58417_data::ProgramData;

namespace
{
// The initial program as the instrument's documentation lists it, written out independently.
juce::MemoryBlock expectedInitialProgram()
{
    juce::MemoryBlock block;
    block.append ("PROGInitProgram     ", 20);
    juce::MemoryBlock hex;
    // loadFromHexString skips characters that are not hex digits, so the missing blank where two
    // literals join does not matter.
    hex.loadFromHexString ("80 00 80 00 00 80 FF 00 00 FF 00 80 00 00 00 80"
                           "FF 00 00 80 00 00 80 00 FF FF FF FF 00 40 FF 80"
                           "90 90 30 30 C0 30 00 20 3D 00 30 FC C8 0F 22 FF"
                           "FF E5 00 66 4D FA FF FF FF FF FF FF FF FF FF FF"
                           "FF FF FF FF FF FF FF FF FF FF FF FF");
    block.append (hex.getData(), hex.getSize());
    block.append ("SEQD", 4);
    // The true zeroes the bytes added by growing; without it their content would be undefined and
    // the comparison unreliable.
    block.setSize (448, true);
    return block;
}

juce::String nameBytes (const ProgramData& program)
{
    // The 16 name bytes follow the four bytes "PROG". Group size 0 leaves out blanks, giving 32
    // hex digits in a row.
    return juce::String::toHexString (program.getProgramBinary() + 4, 16, 0);
}
} // namespace

TEST (ProgramData, InitialProgramBytesAndDigest)
{
    ProgramData program;
    const auto expected = expectedInitialProgram();
    ASSERT_EQ (expected.getSize(), 448u);
    EXPECT_EQ (juce::MemoryBlock (program.getProgramBinary(), 448), expected);
    // MD5 of those 448 bytes, computed with an independent tool.
    EXPECT_EQ (program.getDigest(), "3c2611b06c1fbb118269a0d9ca764b34");

    EXPECT_EQ (program.getProgramName(), "InitProgram     ");
    EXPECT_EQ (program.getProgramTuningValue(), 0);
    EXPECT_EQ (program.getProgramTuningIndex(), 0);
    // Byte 78 is the tuning byte. It holds 0xFF here, yet value and index read as 0 above.
    EXPECT_EQ (program.getProgramBinary()[78], 0xFF);
}

TEST (ProgramData, SetProgramNamePadsAndCutsToTwelve)
{
    ProgramData program;
    program.setProgramName ("Bass");
    // Four letters, eight blanks up to twelve characters, then four zero bytes: the end of the
    // 16-byte field is cleared, not padded.
    EXPECT_EQ (nameBytes (program), "42617373" "2020202020202020" "00000000");
    EXPECT_EQ (program.getProgramName(), "Bass        ");

    program.setProgramName ("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ (program.getProgramName(), "ABCDEFGHIJKL");

    program.setProgramName ("");
    EXPECT_EQ (program.getProgramName(), juce::String::repeatedString (" ", 12));

    // The digest follows every change of the record.
    ProgramData other;
    // Loading the bytes into another object computes its digest from them, so equality shows that
    // setProgramName had refreshed its own.
    other.setProgramBinary (program.getProgramBinary());
    EXPECT_EQ (other.getDigest(), program.getDigest());
    EXPECT_NE (program.getDigest(), ProgramData().getDigest());
}

TEST (ProgramData, NameEndsAtFirstByteOfEightyHexOrMore)
{
    ProgramData program;
    auto* record = program.getProgramBinary();
    const char full[] = "SixteenCharsName";
    // Copies 16 of the array's 17 bytes, without the NUL. Written directly, a name can fill the
    // whole field; the limit of twelve belongs to setProgramName.
    std::memcpy (record + 4, full, 16);
    EXPECT_EQ (program.getProgramName(), "SixteenCharsName");

    record[4 + 5] = 0x80;
    EXPECT_EQ (program.getProgramName(), "Sixte");
    record[4] = 0xFF;
    EXPECT_EQ (program.getProgramName(), "");
}

TEST (ProgramData, TuningByteToValueAndIndex)
{
    struct Case
    {
        int byte, value, index;
    };
    // Bytes 0 to 22 are their own index, and 128 to 139 give the byte less 105, as in 133 - 105 =
    // 28. The neighbours 23, 127 and 140 keep their value but fall back to index 0.
    const Case cases[] = {
        { 0, 0, 0 },      { 22, 22, 22 },   { 23, 23, 0 },    { 127, 127, 0 },  { 128, 128, 23 },
        { 133, 133, 28 }, { 134, 134, 29 }, { 139, 139, 34 }, { 140, 140, 0 },  { 255, 0, 0 },
    };
    ProgramData program;
    for (const auto& c : cases)
    {
        program.setProgramTuningValue (c.byte);
        EXPECT_EQ (program.getProgramBinary()[78], c.byte);
        EXPECT_EQ (program.getProgramTuningValue(), c.value) << c.byte;
        EXPECT_EQ (program.getProgramTuningIndex(), c.index) << c.byte;
    }

    // Index to value and back must give the same index. The opposite way does not hold, since
    // several values share index 0.
    for (int index = 0; index < ProgramData::numTuningIndices; ++index)
        EXPECT_EQ (ProgramData::tuningValueToIndex (ProgramData::tuningIndexToValue (index)), index);
    EXPECT_EQ (ProgramData::tuningIndexToValue (23), 128);
    EXPECT_EQ (ProgramData::tuningIndexToValue (34), 139);
}

TEST (ProgramData, BinaryFromShortMemoryZeroesTheRest)
{
    ProgramData program;
    juce::MemoryBlock block (100);
    block.fillWith (0x11);
    program.setProgramBinaryFromMemory (block);
    EXPECT_EQ (program.getProgramBinary()[99], 0x11);
    for (int i = 100; i < 448; ++i)
        ASSERT_EQ (program.getProgramBinary()[i], 0) << i;

    juce::MemoryBlock longer (500);
    longer.fillWith (0x22);
    program.setProgramBinaryFromMemory (longer);
    EXPECT_EQ (program.getProgramBinary()[447], 0x22);
}

TEST (ProgramData, InitializeKeepsTextsAndCopiesCarryEverything)
{
    ProgramData program;
    program.getProgramInformation().setProgrammer ("Ann");
    program.getProgramInformation().setComment ("warm pad");
    program.getProgramInformation().setPlayListID ("7");
    program.getProgramInformation().setSearchWord ("pad");
    program.setProgramName ("Pad");

    ProgramData copy (program);
    ProgramData assigned;
    assigned = program;
    for (const auto* p : { &copy, &assigned })
    {
        EXPECT_EQ (p->getProgramName(), program.getProgramName());
        EXPECT_EQ (p->getDigest(), program.getDigest());
        EXPECT_EQ (p->getProgramInformation().getPlayListID(), "7");
        EXPECT_EQ (p->getProgramInformation().getSearchWord(), "pad");
    }

    program.initialize();
    EXPECT_EQ (program.getProgramName(), "InitProgram     ");
    // The digest of a fresh object shows that the record was reset, while the texts checked below
    // stay.
    EXPECT_EQ (program.getDigest(), ProgramData().getDigest());
    EXPECT_EQ (program.getProgramInformation().getProgrammer(), "Ann");
    EXPECT_EQ (program.getProgramInformation().getComment(), "warm pad");
}

TEST (ProgramTuning, StartsAtZeroAndCopies)
{
    r58417_data::ProgramTuning tuning;
    EXPECT_EQ (tuning.getTuningIndex(), 0);
    tuning.setTuningIndex (30);
    const r58417_data::ProgramTuning copy (tuning);
    EXPECT_EQ (copy.getTuningIndex(), 30);
}
