/*
 * Checks the exact bytes of outgoing SysEx messages and the packing of 8-bit data into 7-bit MIDI
 * data bytes. Requests are compared whole; dumps are compared by header, slot or number, total
 * length and the 7-bit rule for the bytes in between. The packing tests pair packTo7Bit of the
 * generator with unpackFrom7Bit of the analyzer, first with vectors worked out by hand and then
 * with random data.
 */
#include "midi/MidiMessageAnalyzer.h"
#include "midi/SysExGenerator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using r58417_midi::MidiMessageAnalyzer;
using r58417_midi::SysExGenerator;

namespace
{
constexpr int familyId = 300;

// The cast to uint8 comes first because the block yields char, which may be signed: F0 would
// otherwise become -16 instead of 240.
std::vector<int> bytesOf (const juce::MemoryBlock& block)
{
    std::vector<int> result;
    for (size_t i = 0; i < block.getSize(); ++i)
        result.push_back ((int) (juce::uint8) block[i]);
    return result;
}

// Steps by 37 and wraps at 256, so values on both sides of 0x80 occur. Starting at 0x81 the bytes
// are 129, 166, 203, 240, 21.
std::vector<juce::uint8> recordOf (size_t size, juce::uint8 first)
{
    std::vector<juce::uint8> record (size);
    for (size_t i = 0; i < size; ++i)
        record[i] = (juce::uint8) (first + i * 37);
    return record;
}
} // namespace

TEST (SysExGenerator, RequestsHaveExactBytesOnChannelsZeroAndFive)
{
    struct Case
    {
        int channel;
        std::function<juce::MemoryBlock (const SysExGenerator&)> build;
        std::vector<int> expected;
    };

    // A program number is sent as its low 7 bits followed by the rest: 199 = 1 * 128 + 71 gives 47
    // 01. The channel changes only the third byte, 30 or 35, and the identity request does not
    // depend on it at all.
    const std::vector<Case> cases {
        { 0, [] (auto& g) { return g.createIdentityRequest(); }, { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 } },
        { 5, [] (auto& g) { return g.createIdentityRequest(); }, { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 } },
        { 0, [] (auto& g) { return g.createProgramDumpRequest (199); }, { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x2c, 0x1c, 0x47, 0x01, 0xf7 } },
        { 0, [] (auto& g) { return g.createProgramDumpRequest (0); }, { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x2c, 0x1c, 0x00, 0x00, 0xf7 } },
        { 5, [] (auto& g) { return g.createProgramDumpRequest (199); }, { 0xf0, 0x42, 0x35, 0x00, 0x01, 0x2c, 0x1c, 0x47, 0x01, 0xf7 } },
        { 0, [] (auto& g) { return g.createGlobalDumpRequest(); }, { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x2c, 0x0e, 0xf7 } },
        { 5, [] (auto& g) { return g.createGlobalDumpRequest(); }, { 0xf0, 0x42, 0x35, 0x00, 0x01, 0x2c, 0x0e, 0xf7 } },
        { 0, [] (auto& g) { return g.createTuneScaleDumpRequest (5); }, { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x2c, 0x14, 0x05, 0xf7 } },
        { 5, [] (auto& g) { return g.createTuneScaleDumpRequest (0); }, { 0xf0, 0x42, 0x35, 0x00, 0x01, 0x2c, 0x14, 0x00, 0xf7 } },
        { 0, [] (auto& g) { return g.createTuneOctDumpRequest (3); }, { 0xf0, 0x42, 0x30, 0x00, 0x01, 0x2c, 0x15, 0x03, 0xf7 } },
        { 5, [] (auto& g) { return g.createTuneOctDumpRequest (5); }, { 0xf0, 0x42, 0x35, 0x00, 0x01, 0x2c, 0x15, 0x05, 0xf7 } },
    };

    for (size_t i = 0; i < cases.size(); ++i)
    {
        SysExGenerator generator (cases[i].channel, familyId);
        EXPECT_EQ (bytesOf (cases[i].build (generator)), cases[i].expected) << "case " << i;
    }
}

TEST (SysExGenerator, DumpsHaveHeaderSlotPayloadAndLength)
{
    const auto program = recordOf (448, 0x81);
    const auto scale = recordOf (384, 0x05);
    const auto octave = recordOf (36, 0xff);
    juce::MemoryBlock global (96, true);
    for (int i = 0; i < 96; ++i)
        global[i] = (char) (200 - i);

    for (int channel : { 0, 5 })
    {
        SysExGenerator generator (channel, familyId);
        struct Case
        {
            juce::MemoryBlock message;
            int function;
            size_t length;
            int firstBytesAfterFunction[2]; // -1: not checked
        };
        // The length is 7 header bytes, an optional number or slot, the payload and the closing
        // F7. A stored program takes 7 + 2 + 512 + 1 = 522, and the current one lacks the two
        // number bytes. Global data takes 7 + 110 + 1 = 118. A scale takes 7 + 1 + 384 + 1 = 393
        // and an octave 7 + 1 + 36 + 1 = 45, as neither is packed. The current scale and octave
        // use the function code of the stored ones, with 7F in place of the slot.
        const std::vector<Case> cases {
            { generator.createCurrentProgramDump (program.data()), 0x40, 520, { -1, -1 } },
            { generator.createProgramDump (199, program.data()), 0x4c, 522, { 0x47, 0x01 } },
            { generator.createGlobalDump (global), 0x51, 118, { -1, -1 } },
            { generator.createTuneScaleDump (3, scale.data()), 0x44, 393, { 0x03, -1 } },
            { generator.createTuneOctDump (5, octave.data()), 0x45, 45, { 0x05, -1 } },
            { generator.createCurrentTuneScaleDump (scale.data()), 0x44, 393, { 0x7f, -1 } },
            { generator.createCurrentTuneOctDump (octave.data()), 0x45, 45, { 0x7f, -1 } },
        };

        for (auto& c : cases)
        {
            const auto bytes = bytesOf (c.message);
            ASSERT_EQ (bytes.size(), c.length) << "function " << c.function;
            EXPECT_EQ (std::vector<int> (bytes.begin(), bytes.begin() + 7),
                       (std::vector<int> { 0xf0, 0x42, 0x30 | channel, 0x00, 0x01, 0x2c, c.function }));
            for (int k = 0; k < 2; ++k)
            {
                // Entries of -1 mark positions where the payload or nothing in particular is
                // expected.
                if (c.firstBytesAfterFunction[k] >= 0)
                {
                    EXPECT_EQ (bytes[7 + (size_t) k], c.firstBytesAfterFunction[k]) << "function " << c.function;
                }
            }
            EXPECT_EQ (bytes.back(), 0xf7);
            // Between F0 and F7 each byte must have its top bit clear, since a receiver would take
            // a larger value for a status byte and end the message there. The bounds leave out the
            // first and last byte.
            for (size_t i = 1; i + 1 < bytes.size(); ++i)
                EXPECT_LT (bytes[i], 0x80) << "function " << c.function << " byte " << i;
        }

        // Scale and octave bytes are sent masked to 7 bits; an octave byte FF goes out as 7F.
        const auto scaleDump = bytesOf (generator.createTuneScaleDump (0, scale.data()));
        // The payload starts at index 8, after the 7 header bytes and the slot.
        for (size_t i = 0; i < scale.size(); ++i)
            EXPECT_EQ (scaleDump[8 + i], scale[i] & 0x7f);
        EXPECT_EQ (bytesOf (generator.createTuneOctDump (0, octave.data()))[8], 0x7f);
    }
}

TEST (SysExGenerator, FamilyIsSplitIntoSevenBitHighAndLowBytes)
{
    // 300 is sent as 01 2C (not a 14-bit split, which would be 02 2C).
    EXPECT_EQ (bytesOf (SysExGenerator (0, 300).createGlobalDumpRequest())[4], 0x01);
    EXPECT_EQ (bytesOf (SysExGenerator (0, 300).createGlobalDumpRequest())[5], 0x2c);
    // 0x1ff has the high byte 01 and the low byte FF, and the low byte loses its top bit to become
    // 7F. A shift by 7 would have given 03 as the high part.
    EXPECT_EQ (bytesOf (SysExGenerator (0, 0x1ff).createGlobalDumpRequest())[4], 0x01);
    EXPECT_EQ (bytesOf (SysExGenerator (0, 0x1ff).createGlobalDumpRequest())[5], 0x7f);
    // Channel 16 and up keeps only its low nibble.
    EXPECT_EQ (bytesOf (SysExGenerator (0x13, 300).createGlobalDumpRequest())[2], 0x33);
}

TEST (SevenBitPacking, FixedVectors)
{
    // 448 bytes of 0x80: 64 groups, each a leading 7F and seven 00 bytes.
    std::vector<juce::uint8> allHigh (448, 0x80);
    // Seven source bytes become eight packed ones, so 448 / 7 * 8 = 512. The output buffer has to
    // be sized with getPackedSize beforehand, as packTo7Bit receives no capacity.
    std::vector<juce::uint8> packed (SysExGenerator::getPackedSize (448));
    ASSERT_EQ (packed.size(), 512u);
    ASSERT_EQ (SysExGenerator::packTo7Bit (allHigh.data(), allHigh.size(), packed.data()), 512u);
    for (size_t group = 0; group < 64; ++group)
    {
        EXPECT_EQ (packed[group * 8], 0x7f);
        for (size_t k = 1; k < 8; ++k)
            EXPECT_EQ (packed[group * 8 + k], 0x00);
    }
    std::vector<juce::uint8> unpacked (448);
    // The last argument is the number of bytes wanted, and the result is true only if the packed
    // input can supply them all.
    ASSERT_TRUE (MidiMessageAnalyzer::unpackFrom7Bit (packed.data(), packed.size(), unpacked.data(), 448));
    EXPECT_EQ (unpacked, allHigh);

    // 96 bytes pack to 110: 13 full groups and a short group of a leading byte and 5 bytes.
    std::vector<juce::uint8> global (96);
    for (size_t i = 0; i < 96; ++i)
        global[i] = (juce::uint8) (i * 3);
    // Index 91 is 13 * 7, where the short group begins; its packed form begins at 13 * 8 = 104.
    // The bytes at 92 to 94 hold 20, 23 and 26 after wrapping at 256, so only the two values set
    // here contribute a top bit.
    global[91] = 0x80; // first byte of the short group
    global[95] = 0xff; // its last byte
    std::vector<juce::uint8> packedGlobal (SysExGenerator::getPackedSize (96));
    ASSERT_EQ (packedGlobal.size(), 110u);
    ASSERT_EQ (SysExGenerator::packTo7Bit (global.data(), 96, packedGlobal.data()), 110u);
    EXPECT_EQ (packedGlobal[104], 0x11); // bits 0 and 4 of the short group's leading byte
    EXPECT_EQ (packedGlobal[105], 0x00);
    EXPECT_EQ (packedGlobal[109], 0x7f);

    // A short group's missing bytes give 0 bits; nothing at all is written for no bytes.
    const juce::uint8 one[] = { 0xc5 };
    // The filler EE shows whether anything is written past the two expected bytes. C5 splits into
    // its top bit, stored as 01, and the remaining 45.
    juce::uint8 out[4] = { 0xee, 0xee, 0xee, 0xee };
    EXPECT_EQ (SysExGenerator::packTo7Bit (one, 1, out), 2u);
    EXPECT_EQ (out[0], 0x01);
    EXPECT_EQ (out[1], 0x45);
    EXPECT_EQ (out[2], 0xee);
    EXPECT_EQ (SysExGenerator::packTo7Bit (one, 0, out), 0u);
    EXPECT_EQ (SysExGenerator::getPackedSize (0), 0u);
    // Seven bytes fill one group of 8. The eighth opens a second group with a leading byte of its
    // own, which makes 10.
    EXPECT_EQ (SysExGenerator::getPackedSize (7), 8u);
    EXPECT_EQ (SysExGenerator::getPackedSize (8), 10u);
}

TEST (SevenBitPacking, RandomRoundTripsAndShortInput)
{
    // The fixed seed makes a failure repeatable. The sizes lie around group boundaries such as 7,
    // 14 and 448, and around the 96 bytes of global data.
    std::mt19937 random (1234);
    for (size_t size : std::initializer_list<size_t> { 1, 2, 6, 7, 8, 13, 14, 15, 95, 96, 97, 447, 448, 449 })
    {
        for (int round = 0; round < 20; ++round)
        {
            std::vector<juce::uint8> source (size);
            for (auto& b : source)
                b = (juce::uint8) random();

            std::vector<juce::uint8> packed (SysExGenerator::getPackedSize (size));
            // The count written must match the predicted size, because callers allocate by that
            // prediction.
            ASSERT_EQ (SysExGenerator::packTo7Bit (source.data(), size, packed.data()), packed.size());
            for (auto b : packed)
                ASSERT_LT (b, 0x80);

            std::vector<juce::uint8> unpacked (size);
            // With size 8 the ten packed bytes give back all eight. Nine would end right after the
            // second group's leading byte and yield only seven, which is why the shortened call
            // below fails.
            ASSERT_TRUE (MidiMessageAnalyzer::unpackFrom7Bit (packed.data(), packed.size(), unpacked.data(), size));
            ASSERT_EQ (unpacked, source) << "size " << size;

            // One packed byte too few can never give the whole output.
            ASSERT_FALSE (MidiMessageAnalyzer::unpackFrom7Bit (packed.data(), packed.size() - 1, unpacked.data(), size));
        }
    }
}
