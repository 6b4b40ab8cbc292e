/*
 * Sorts a received System Exclusive message into an AnalyzedInformation by reading its bytes in
 * stages. The second byte selects the universal or the maker branch, and the maker branch checks
 * the family before it switches on the function byte. Requests and acknowledgements become a kind,
 * in one case with a program number, while dumps go to a decoder that first checks the length and
 * then unpacks or masks the record. Unrecognised messages give the None information and dumps that
 * are too short give Broken. No state is kept between calls.
 */
#include "midi/MidiMessageAnalyzer.h"

#include "midi/CHBWMidiMessage.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExGenerator.h"

namespace r58417_midi
{
namespace
{
constexpr size_t makerHeaderSize = 7;
constexpr size_t identityReplyLength = 15;

// Unpacks outputSize bytes from the packed data that starts at offset. The length passed on still
// counts the closing F7, but unpacking stops once the output is full, and the callers' length
// checks ensure that this happens before the F7. The block must not be used when ok comes back
// false.
juce::MemoryBlock unpackPayload (const juce::uint8* bytes, size_t length, size_t offset, size_t outputSize, bool& ok)
{
    juce::MemoryBlock output (outputSize, true);
    // The offset is compared first because length - offset is unsigned and would wrap to a huge
    // size for a shorter message.
    ok = offset <= length
         && MidiMessageAnalyzer::unpackFrom7Bit (bytes + offset, length - offset,
                                                 static_cast<juce::uint8*> (output.getData()), outputSize);
    return output;
}

// Tuning records travel one byte per value, without 7-in-8 packing, after a slot byte. The last
// byte read is bytes[7 + recordSize], so the caller must have checked the length.
AnalyzedInformation copyMaskedSlotDump (int kind, const juce::uint8* bytes, size_t recordSize)
{
    juce::MemoryBlock record (recordSize, false);
    auto* out = static_cast<juce::uint8*> (record.getData());
    for (size_t i = 0; i < recordSize; ++i)
        out[i] = (juce::uint8) (bytes[makerHeaderSize + 1 + i] & 0x7f);
    return AnalyzedInformation (kind, bytes[7], std::move (record));
}
} // namespace

MidiMessageAnalyzer::~MidiMessageAnalyzer() = default;

AnalyzedInformation MidiMessageAnalyzer::analyze (const CHBWMidiMessage& message) const
{
    // Tested while the length is still signed: a negative one would turn into a huge size_t in the
    // cast below.
    if (message.getLength() <= 0)
        return AnalyzedInformation::getNoneInformation();

    return analyze (message.getRawData (0), (size_t) message.getLength(),
                    midi::MidiDeviceManager::getInstance()->getFamilyId());
}

AnalyzedInformation MidiMessageAnalyzer::analyze (const juce::uint8* bytes, size_t length, int familyId) const
{
    if (bytes == nullptr || length < 2)
        return AnalyzedInformation::getNoneInformation();

    if (bytes[1] == 0x7e)
        return analyzeUniversalMessage (bytes, length);

    if (bytes[1] == SysExGenerator::makerId)
        return analyzeMakerMessage (bytes, length, familyId);

    return AnalyzedInformation::getNoneInformation();
}

AnalyzedInformation MidiMessageAnalyzer::analyzeUniversalMessage (const juce::uint8* bytes, size_t length) const
{
    // The length test comes first so that bytes[3] and bytes[4] can be read. The whole message is
    // kept, F0 and F7 included, so positions in the block equal positions in the message.
    if (length == identityReplyLength && bytes[3] == 0x06 && bytes[4] == 0x02)
        return AnalyzedInformation (AnalyzedInformation::IdentityReply, 0, juce::MemoryBlock (bytes, length));

    return AnalyzedInformation::getNoneInformation();
}

AnalyzedInformation MidiMessageAnalyzer::analyzeMakerMessage (const juce::uint8* bytes, size_t length, int familyId) const
{
    // Eight bytes are the header and the F7, which also makes bytes[7] readable in the switch
    // below. The low half of bytes[2], the channel, is not compared, so a message on any channel
    // passes. Family 300 arrives as 01 2C, which gives 256 + 44.
    if (length < makerHeaderSize + 1 || (bytes[2] & 0xf0) != 0x30
        || ((bytes[4] << 8) | bytes[5]) != familyId)
        return AnalyzedInformation::getNoneInformation();

    switch (bytes[6] & 0x7f)
    {
        case 0x0e: return AnalyzedInformation (AnalyzedInformation::GlobalDataDumpRequest);
        case 0x10: return AnalyzedInformation (AnalyzedInformation::CurrentProgramDataDumpRequest);
        case 0x23: return AnalyzedInformation (AnalyzedInformation::Ack);
        case 0x24: return AnalyzedInformation (AnalyzedInformation::Nak);
        case 0x26: return AnalyzedInformation (AnalyzedInformation::Function26);

        case 0x1c:
        {
            // A request too short to hold both number bytes before its F7 names program 0.
            const int programNumber = length >= 10 ? ((bytes[8] << 7) | bytes[7]) : 0;
            // The low seven bits come first: 48 01 gives (1 << 7) | 72 = 200.
            return AnalyzedInformation (AnalyzedInformation::ProgramDataDumpRequest, programNumber);
        }

        // Slots 0 to 5 are accepted. In a request with no slot byte, bytes[7] is the closing F7
        // (247), so it falls through to None.
        case 0x14:
            return bytes[7] <= 5 ? AnalyzedInformation (AnalyzedInformation::TuneScaleDataDumpRequest)
                                 : AnalyzedInformation::getNoneInformation();
        case 0x15:
            return bytes[7] <= 5 ? AnalyzedInformation (AnalyzedInformation::TuneOctDataDumpRequest)
                                 : AnalyzedInformation::getNoneInformation();

        case 0x40: return decodeCurrentProgramDump (bytes, length);
        case 0x4c: return decodeProgramDump (bytes, length);
        case 0x51: return decodeGlobalDump (bytes, length);
        case 0x44: return decodeTuneScaleDump (bytes, length);
        case 0x45: return decodeTuneOctDump (bytes, length);
        default: break;
    }

    return AnalyzedInformation::getNoneInformation();
}

AnalyzedInformation MidiMessageAnalyzer::decodeCurrentProgramDump (const juce::uint8* bytes, size_t length) const
{
    // 448 record bytes pack into 64 groups of eight, so 7 + 512 + 1 = 520. A longer message passes
    // and its surplus is ignored.
    if (length < currentProgramDumpLength)
        return AnalyzedInformation (AnalyzedInformation::Broken);

    bool ok = false;
    auto record = unpackPayload (bytes, length, makerHeaderSize, SysExGenerator::programRecordSize, ok);
    return ok ? AnalyzedInformation (AnalyzedInformation::CurrentProgramDataDump, 0, std::move (record))
              : AnalyzedInformation (AnalyzedInformation::Broken);
}

AnalyzedInformation MidiMessageAnalyzer::decodeProgramDump (const juce::uint8* bytes, size_t length) const
{
    if (length < programDumpLength)
        return AnalyzedInformation (AnalyzedInformation::Broken);

    bool ok = false;
    // Two program number bytes lie between the header and the packed record, hence the offset of 9
    // and a full length of 522.
    auto record = unpackPayload (bytes, length, makerHeaderSize + 2, SysExGenerator::programRecordSize, ok);
    const int programNumber = (bytes[8] << 7) | bytes[7];
    return ok ? AnalyzedInformation (AnalyzedInformation::ProgramDataDump, programNumber, std::move (record))
              : AnalyzedInformation (AnalyzedInformation::Broken);
}

AnalyzedInformation MidiMessageAnalyzer::decodeGlobalDump (const juce::uint8* bytes, size_t length) const
{
    if (length < globalDumpLength)
        return AnalyzedInformation (AnalyzedInformation::Broken);

    bool ok = false;
    // 96 bytes are 13 full groups and one of five, so 13 * 8 + 6 = 110 packed bytes are read and
    // the F7 at index 117 is left alone.
    auto block = unpackPayload (bytes, length, makerHeaderSize, globalBlockSize, ok);
    return ok ? AnalyzedInformation (AnalyzedInformation::GlobalDataDump, 0, std::move (block))
              : AnalyzedInformation (AnalyzedInformation::Broken);
}

AnalyzedInformation MidiMessageAnalyzer::decodeTuneScaleDump (const juce::uint8* bytes, size_t length) const
{
    // The full dump: header, slot, 384 record bytes and the closing F7. One byte fewer would
    // take the F7 as the last record byte.
    if (length < tuneScaleDumpLength)
        return AnalyzedInformation (AnalyzedInformation::Broken);

    return copyMaskedSlotDump (AnalyzedInformation::TuneScaleDataDump, bytes, SysExGenerator::tuneScaleRecordSize);
}

AnalyzedInformation MidiMessageAnalyzer::decodeTuneOctDump (const juce::uint8* bytes, size_t length) const
{
    // Header, slot, 36 record bytes and F7 make 45.
    if (length < tuneOctDumpLength)
        return AnalyzedInformation (AnalyzedInformation::Broken);

    return copyMaskedSlotDump (AnalyzedInformation::TuneOctDataDump, bytes, SysExGenerator::tuneOctRecordSize);
}

// Each group starts with a byte whose bit k is the top bit of the group's byte k. For example, 05
// 01 02 03 with three output bytes gives 81 02 83. On failure the output may be partly written.
bool MidiMessageAnalyzer::unpackFrom7Bit (const juce::uint8* packed, size_t packedLength,
                                          juce::uint8* output, size_t numOutputBytes)
{
    size_t in = 0;
    size_t out = 0;
    while (out < numOutputBytes)
    {
        if (in >= packedLength)
            return false;

        const auto topBits = packed[in++];
        // The output count ends the last group early when it holds fewer than seven bytes.
        for (int k = 0; k < 7 && out < numOutputBytes; ++k)
        {
            if (in >= packedLength)
                return false;

            // Payload bytes are taken as they come: the top bit is or-ed over them.
            output[out++] = (juce::uint8) ((((topBits >> k) & 1) << 7) | packed[in++]);
        }
    }
    return true;
}
} // namespace r58417_midi
