/*
 * Feeds hand-built and generated system exclusive messages to the analyzer and compares the kind,
 * value and data it reports. Most messages come from one builder that fills a heap block of the
 * exact message length, so an address sanitizer build also catches reads past the end. The first
 * tests probe lengths and header bytes around the points where recognition changes. A later one
 * sends the generator's output through the analyzer to show that the two agree, and the last
 * sweeps function bytes and lengths without looking at the results.
 */
#include "midi/MidiMessageAnalyzer.h"
#include "midi/SysExGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using r58417_midi::AnalyzedInformation;
using r58417_midi::MidiMessageAnalyzer;
using r58417_midi::SysExGenerator;

namespace
{
// 300 is 0x012C, which the messages carry high byte first as 01 2C in bytes 4 and 5.
constexpr int familyId = 300;

// A maker message of exactly the given length (the F7 last), in a heap block of exactly that
// size so that the address sanitizer sees any read past its end.
std::unique_ptr<juce::uint8[]> makeMakerMessage (int function, size_t length, int slot = 0,
                                                 juce::uint8 channelByte = 0x30)
{
    // The length must be at least 1, because the closing F7 is written at length - 1 whatever the
    // length is.
    auto bytes = std::make_unique<juce::uint8[]> (length);
    const juce::uint8 header[] = { 0xf0, 0x42, channelByte, 0x00, 0x01, 0x2c, (juce::uint8) function };
    // Filler is masked to 7 bits so that it can't look like a status byte or an early F7: index 26
    // gives 130, stored as 2. Below 7 bytes the header itself is cut short.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = i < 7 ? header[i] : (juce::uint8) ((i * 5) & 0x7f);
    // This has to come before the F7 is written: at length 8 both go to byte 7 and the F7 must
    // win, so the slot only takes effect from 9 bytes on.
    if (length > 7)
        bytes[7] = (juce::uint8) slot;
    bytes[length - 1] = 0xf7;
    return bytes;
}

AnalyzedInformation analyzeMaker (int function, size_t length, int slot = 0, juce::uint8 channelByte = 0x30)
{
    // The block is freed when this returns, so the callers that read the data afterwards also rely
    // on the result holding its own copy.
    auto bytes = makeMakerMessage (function, length, slot, channelByte);
    return MidiMessageAnalyzer().analyze (bytes.get(), length, familyId);
}

AnalyzedInformation analyzeBlock (const juce::MemoryBlock& block)
{
    // Copied to an exact-size heap block for the same reason as above.
    auto bytes = std::make_unique<juce::uint8[]> (block.getSize());
    memcpy (bytes.get(), block.getData(), block.getSize());
    return MidiMessageAnalyzer().analyze (bytes.get(), block.getSize(), familyId);
}
} // namespace

TEST (MidiMessageAnalyzer, MakerMessagesAtEveryLengthBoundary)
{
    // One message to build and what the analyzer must report for it; slot becomes byte 7 and has
    // no effect at length 8.
    struct Case
    {
        int function;
        size_t length;
        int slot;
        int expectedKind;
        size_t expectedDataSize;
    };

    using K = AnalyzedInformation;
    // The shortest accepted dumps are 7 header bytes, any number or slot bytes, the data and the
    // F7. Program data travels as 8 bytes for 7, so 448 bytes take 512: 7 + 512 + 1 = 520, or 522
    // with a two-byte program number. The 96 global bytes take 13 * 8 + 6 = 110, giving 118.
    // Tuning data is sent unpacked: 7 + 1 + 384 + 1 = 393 and 7 + 1 + 36 + 1 = 45. Slot 6 is
    // refused in a tuning request but accepted in a tuning dump.
    const std::vector<Case> cases {
        { 0x0e, 8, 0, K::GlobalDataDumpRequest, 0 },
        { 0x10, 8, 0, K::CurrentProgramDataDumpRequest, 0 },
        { 0x23, 8, 0, K::Ack, 0 },
        { 0x24, 8, 0, K::Nak, 0 },
        { 0x26, 8, 0, K::Function26, 0 },
        { 0x1c, 8, 0, K::ProgramDataDumpRequest, 0 },
        { 0x1c, 10, 0, K::ProgramDataDumpRequest, 0 },
        { 0x14, 9, 5, K::TuneScaleDataDumpRequest, 0 },
        { 0x14, 9, 6, K::None, 0 },
        { 0x15, 9, 5, K::TuneOctDataDumpRequest, 0 },
        { 0x15, 9, 6, K::None, 0 },
        { 0x40, 8, 0, K::Broken, 0 },
        { 0x40, 519, 0, K::Broken, 0 },
        { 0x40, 520, 0, K::CurrentProgramDataDump, 448 },
        { 0x4c, 521, 0, K::Broken, 0 },
        { 0x4c, 522, 0, K::ProgramDataDump, 448 },
        { 0x51, 117, 0, K::Broken, 0 },
        { 0x51, 118, 0, K::GlobalDataDump, 96 },
        { 0x51, 200, 0, K::GlobalDataDump, 96 },
        { 0x44, 391, 0, K::Broken, 0 },
        // 392 bytes would make the closing F7 the last record byte: still broken.
        { 0x44, 392, 0, K::Broken, 0 },
        { 0x44, 393, 5, K::TuneScaleDataDump, 384 },
        { 0x44, 393, 6, K::TuneScaleDataDump, 384 },
        { 0x44, 393, 0x7f, K::TuneScaleDataDump, 384 },
        { 0x45, 43, 0, K::Broken, 0 },
        { 0x45, 44, 0, K::Broken, 0 },
        { 0x45, 45, 5, K::TuneOctDataDump, 36 },
        { 0x45, 45, 6, K::TuneOctDataDump, 36 },
        { 0x45, 8, 0, K::Broken, 0 },
        { 0x77, 8, 0, K::None, 0 },
        { 0x00, 100, 0, K::None, 0 },
    };

    for (const auto& c : cases)
    {
        const auto info = analyzeMaker (c.function, c.length, c.slot);
        EXPECT_EQ (info.getKind(), c.expectedKind) << "function " << c.function << " length " << c.length;
        EXPECT_EQ (info.getData().getSize(), c.expectedDataSize) << "function " << c.function << " length " << c.length;
        if (c.expectedKind == K::TuneScaleDataDump || c.expectedKind == K::TuneOctDataDump)
        {
            EXPECT_EQ (info.getValue(), c.slot);
        }
        // A rejected message must not leak what was parsed before the rejection: the 9-byte
        // request 0x14 with slot 6 still reports value 0.
        if (c.expectedKind == K::Broken || c.expectedKind == K::None)
        {
            EXPECT_EQ (info.getValue(), 0);
        }
    }
}

TEST (MidiMessageAnalyzer, HeaderChecksRejectWhateverFollows)
{
    for (int function : { 0x0e, 0x23, 0x24, 0x4c, 0x44, 0x45, 0x51 })
    {
        // Too short to hold a function byte and an F7: never broken, just not recognised.
        for (size_t length = 0; length < 8; ++length)
        {
            // Length 0 still needs a one-byte block for the builder, but the analyzer is told the
            // real length of 0.
            auto bytes = makeMakerMessage (function, juce::jmax ((size_t) 1, length));
            EXPECT_EQ (MidiMessageAnalyzer().analyze (bytes.get(), length, familyId).getKind(), AnalyzedInformation::None)
                << "length " << length;
        }

        // The functions without a dump of their own (0x0e, 0x23, 0x24) use 118 as well, so they
        // must be recognised with extra bytes after the 8 they need.
        const size_t fullLength = function == 0x4c ? 522 : function == 0x44 ? 393 : function == 0x45 ? 45 : 118;
        EXPECT_EQ (analyzeMaker (function, fullLength, 0, 0x40).getKind(), AnalyzedInformation::None); // wrong nibble
        // Any channel nibble is accepted.
        EXPECT_NE (analyzeMaker (function, fullLength, 0, 0x3f).getKind(), AnalyzedInformation::None);

        // Only the low family byte changes, making 301, so a match on the high byte alone isn't
        // enough.
        auto otherFamily = makeMakerMessage (function, fullLength);
        otherFamily[5] = 0x2d;
        EXPECT_EQ (MidiMessageAnalyzer().analyze (otherFamily.get(), fullLength, familyId).getKind(), AnalyzedInformation::None);
        // 300 as a 14-bit split (02 2C) is another family.
        otherFamily[4] = 0x02;
        // Read in 7-bit units 02 2C would be 2 * 128 + 44 = 300, but in whole bytes it is 556,
        // which is how the family must be compared.
        otherFamily[5] = 0x2c;
        EXPECT_EQ (MidiMessageAnalyzer().analyze (otherFamily.get(), fullLength, familyId).getKind(), AnalyzedInformation::None);
    }

    // Apart from the maker byte 0x41 this is the 8-byte message that the table above expects as
    // Ack.
    const juce::uint8 otherMaker[] = { 0xf0, 0x41, 0x30, 0x00, 0x01, 0x2c, 0x23, 0xf7 };
    EXPECT_EQ (MidiMessageAnalyzer().analyze (otherMaker, sizeof (otherMaker), familyId).getKind(), AnalyzedInformation::None);
}

TEST (MidiMessageAnalyzer, UniversalIdentityReplyNeedsExactlyFifteenBytes)
{
    // Builds a reply cut or padded to the length and returns the result together with the bytes
    // sent. At 16 bytes there is an F7 at index 14 and another at the end, so stopping at the
    // first one would wrongly accept it. At 5 bytes the F7 replaces subId2.
    auto identity = [] (size_t length, juce::uint8 subId2) {
        auto bytes = std::make_unique<juce::uint8[]> (length);
        const juce::uint8 reply[] = { 0xf0, 0x7e, 0x13, 0x06, subId2, 0x42, 0x2c, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xf7 };
        for (size_t i = 0; i < length; ++i)
            bytes[i] = i < sizeof (reply) ? reply[i] : 0x00;
        bytes[length - 1] = 0xf7;
        const auto info = MidiMessageAnalyzer().analyze (bytes.get(), length, familyId);
        return std::make_pair (info, juce::MemoryBlock (bytes.get(), length));
    };

    const auto [reply, replyBytes] = identity (15, 0x02);
    EXPECT_EQ (reply.getKind(), AnalyzedInformation::IdentityReply);
    // The data of an identity reply is the whole message, F0 and F7 included, unlike the dumps,
    // which hand over only their decoded contents.
    EXPECT_EQ (reply.getData(), replyBytes);
    EXPECT_EQ (identity (14, 0x02).first.getKind(), AnalyzedInformation::None);
    EXPECT_EQ (identity (16, 0x02).first.getKind(), AnalyzedInformation::None);
    EXPECT_EQ (identity (15, 0x01).first.getKind(), AnalyzedInformation::None);
    EXPECT_EQ (identity (5, 0x02).first.getKind(), AnalyzedInformation::None);

    const juce::uint8 tiny[] = { 0xf0 };
    EXPECT_EQ (MidiMessageAnalyzer().analyze (tiny, 1, familyId).getKind(), AnalyzedInformation::None);
    // With length 0 the pointer may be null, so the length has to be checked before any byte is
    // read.
    EXPECT_EQ (MidiMessageAnalyzer().analyze (nullptr, 0, familyId).getKind(), AnalyzedInformation::None);
}

TEST (MidiMessageAnalyzer, DecodesWhatTheGeneratorBuilds)
{
    // Program bytes use all 8 bits (index 36 gives 255, index 37 wraps to 6), which tests the
    // packing of the top bit. Scale and octave values stay below 0x80 because they are sent as
    // plain data bytes.
    std::vector<juce::uint8> program (448), scale (384), octave (36);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = (juce::uint8) (i * 7 + 3);
    for (size_t i = 0; i < scale.size(); ++i)
        scale[i] = (juce::uint8) ((i * 11) & 0x7f);
    for (size_t i = 0; i < octave.size(); ++i)
        octave[i] = (juce::uint8) ((i * 13) & 0x7f);
    juce::MemoryBlock global (96, true);
    // Runs from 255 down to 160, so the top bit is set throughout, including in the last,
    // incomplete group of 5 bytes.
    for (int i = 0; i < 96; ++i)
        global[i] = (char) (255 - i);

    SysExGenerator generator (5, familyId);
    const juce::MemoryBlock programBlock (program.data(), program.size());

    // 199 is above 127 and can't fit in one data byte, so both bytes of the program number have to
    // survive the round trip.
    auto programDump = analyzeBlock (generator.createProgramDump (199, program.data()));
    EXPECT_EQ (programDump.getKind(), AnalyzedInformation::ProgramDataDump);
    EXPECT_EQ (programDump.getValue(), 199);
    EXPECT_EQ (programDump.getData(), programBlock);

    auto current = analyzeBlock (generator.createCurrentProgramDump (program.data()));
    EXPECT_EQ (current.getKind(), AnalyzedInformation::CurrentProgramDataDump);
    EXPECT_EQ (current.getData(), programBlock);

    auto globalDump = analyzeBlock (generator.createGlobalDump (global));
    EXPECT_EQ (globalDump.getKind(), AnalyzedInformation::GlobalDataDump);
    EXPECT_EQ (globalDump.getData(), global);

    auto scaleDump = analyzeBlock (generator.createTuneScaleDump (4, scale.data()));
    EXPECT_EQ (scaleDump.getKind(), AnalyzedInformation::TuneScaleDataDump);
    EXPECT_EQ (scaleDump.getValue(), 4);
    EXPECT_EQ (scaleDump.getData(), juce::MemoryBlock (scale.data(), scale.size()));

    auto octaveDump = analyzeBlock (generator.createCurrentTuneOctDump (octave.data()));
    EXPECT_EQ (octaveDump.getKind(), AnalyzedInformation::TuneOctDataDump);
    // The dump of the current octave tuning carries 0x7f in place of a stored slot number, and the
    // analyzer passes it through as the value.
    EXPECT_EQ (octaveDump.getValue(), 0x7f);
    EXPECT_EQ (octaveDump.getData(), juce::MemoryBlock (octave.data(), octave.size()));

    auto request = analyzeBlock (generator.createProgramDumpRequest (150));
    EXPECT_EQ (request.getKind(), AnalyzedInformation::ProgramDataDumpRequest);
    EXPECT_EQ (request.getValue(), 150);
    EXPECT_EQ (analyzeBlock (generator.createTuneScaleDumpRequest (2)).getKind(), AnalyzedInformation::TuneScaleDataDumpRequest);
    EXPECT_EQ (analyzeBlock (generator.createGlobalDumpRequest()).getKind(), AnalyzedInformation::GlobalDataDumpRequest);
}

// Covers truncated headers as well as dumps, since 530 is 8 more than the 522 bytes of a program
// dump. Results are ignored on purpose; without the sanitizer this shows little more than that
// nothing crashes.
TEST (MidiMessageAnalyzer, NeverReadsPastTheEndOfAnyMessage)
{
    // Every function byte at every length up to a little beyond the longest dump; the address
    // sanitizer fails the test on any read outside the exact-size block.
    for (int function = 0; function < 0x80; ++function)
        for (size_t length = 1; length <= 530; ++length)
            analyzeMaker (function, length, 0x7f);
}
