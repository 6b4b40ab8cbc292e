/*
 * Assembles outgoing System Exclusive messages as memory blocks of their final size. Apart from
 * the fixed identity request, a message starts in createHeader, which writes the seven header
 * bytes and the closing F7, and the builder then fills the bytes between. Program and global data
 * are packed 7-in-8, while tuning records are copied with bit 7 cleared. The family ID is split
 * once in the constructor, so a generator keeps the ID it was built with.
 */
#include "midi/SysExGenerator.h"

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiDeviceManager.h"

namespace r58417_midi
{
namespace
{
constexpr size_t headerSize = 7;

// Data bytes inside a System Exclusive message must have bit 7 clear; higher bits of the value are
// dropped.
juce::uint8 low7 (int value) noexcept
{
    return (juce::uint8) (value & 0x7f);
}
} // namespace

SysExGenerator::SysExGenerator (int channelToUse, int familyId)
    : channel (channelToUse),
      // Not a 14-bit split: the instrument expects 300 as 01 2C, and the analyser compares the
      // same two bytes as (high << 8) | low.
      familyHigh (low7 (familyId >> 8)),
      familyLow (low7 (familyId))
{
}

SysExGenerator::SysExGenerator (int channelToUse)
    : SysExGenerator (channelToUse, midi::MidiDeviceManager::getInstance()->getFamilyId())
{
}

SysExGenerator::~SysExGenerator() = default;

// The overloads that take a data object hand its bare bytes to the pointer overloads, which read
// the full fixed record size without checking it.
juce::MemoryBlock SysExGenerator::createCurrentProgramDump (const r58417_data::ProgramData& program) const
{
    return createCurrentProgramDump (program.getProgramBinary());
}

juce::MemoryBlock SysExGenerator::createProgramDump (int programNumber, const r58417_data::ProgramData& program) const
{
    return createProgramDump (programNumber, program.getProgramBinary());
}

juce::MemoryBlock SysExGenerator::createTuneScaleDump (int slot, const r58417_data::TuneScaleData& scale) const
{
    return createTuneScaleDump (slot, scale.getTuneScaleBinary());
}

juce::MemoryBlock SysExGenerator::createTuneOctDump (int slot, const r58417_data::TuneOctData& octave) const
{
    return createTuneOctDump (slot, octave.getTuneOctBinary());
}

juce::MemoryBlock SysExGenerator::createCurrentTuneScaleDump (const r58417_data::TuneScaleData& scale) const
{
    return createCurrentTuneScaleDump (scale.getTuneScaleBinary());
}

juce::MemoryBlock SysExGenerator::createCurrentTuneOctDump (const r58417_data::TuneOctData& octave) const
{
    return createCurrentTuneOctDump (octave.getTuneOctBinary());
}

juce::MemoryBlock SysExGenerator::createHeader (juce::uint8 function, size_t totalLength) const
{
    // totalLength counts the header and the F7. With fewer than eight bytes the F7 would land on
    // the function byte or before it.
    jassert (totalLength >= headerSize + 1);
    juce::MemoryBlock message (totalLength, true);
    auto* bytes = static_cast<juce::uint8*> (message.getData());
    bytes[0] = 0xf0;
    bytes[1] = makerId;
    // The channel is zero-based and keeps its low four bits, so 0 to 15 give 30 to 3F.
    bytes[2] = (juce::uint8) (0x30 | (channel & 0x0f));
    bytes[3] = 0x00;
    bytes[4] = familyHigh;
    bytes[5] = familyLow;
    bytes[6] = function;
    bytes[totalLength - 1] = 0xf7;
    return message;
}

juce::MemoryBlock SysExGenerator::createIdentityRequest() const
{
    // A universal message: 7F addresses all devices and 06 01 asks for their identity, so neither
    // channel nor family is needed. The analyser recognises the answer by 06 02.
    static const juce::uint8 request[] = { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };
    return juce::MemoryBlock (request, sizeof (request));
}

juce::MemoryBlock SysExGenerator::createProgramDumpRequest (int programNumber) const
{
    auto message = createHeader (0x1c, 10);
    auto* bytes = static_cast<juce::uint8*> (message.getData());
    // The low seven bits go first, as the analyser expects: program 200 becomes 48 01.
    bytes[7] = low7 (programNumber);
    bytes[8] = low7 (programNumber >> 7);
    return message;
}

juce::MemoryBlock SysExGenerator::createGlobalDumpRequest() const
{
    return createHeader (0x0e, 8);
}

juce::MemoryBlock SysExGenerator::createTuneScaleDumpRequest (int slot) const
{
    // Nine bytes: header, slot and F7. The slot is masked but not range-checked, while the
    // analyser accepts such requests for slots 0 to 5 alone.
    auto message = createHeader (0x14, 9);
    static_cast<juce::uint8*> (message.getData())[7] = low7 (slot);
    return message;
}

juce::MemoryBlock SysExGenerator::createTuneOctDumpRequest (int slot) const
{
    auto message = createHeader (0x15, 9);
    static_cast<juce::uint8*> (message.getData())[7] = low7 (slot);
    return message;
}

juce::MemoryBlock SysExGenerator::createCurrentProgramDump (const juce::uint8* programRecord) const
{
    const auto packedSize = getPackedSize (programRecordSize);
    auto message = createHeader (0x40, headerSize + packedSize + 1);
    packTo7Bit (programRecord, programRecordSize, static_cast<juce::uint8*> (message.getData()) + headerSize);
    return message;
}

juce::MemoryBlock SysExGenerator::createProgramDump (int programNumber, const juce::uint8* programRecord) const
{
    const auto packedSize = getPackedSize (programRecordSize);
    // The two extra bytes hold the program number, so the packed record starts at index 9 and the
    // total is 7 + 2 + 512 + 1 = 522.
    auto message = createHeader (0x4c, headerSize + 2 + packedSize + 1);
    auto* bytes = static_cast<juce::uint8*> (message.getData());
    bytes[7] = low7 (programNumber);
    bytes[8] = low7 (programNumber >> 7);
    packTo7Bit (programRecord, programRecordSize, bytes + headerSize + 2);
    return message;
}

juce::MemoryBlock SysExGenerator::createGlobalDump (const juce::MemoryBlock& globalBlock) const
{
    // The size follows the block passed in. The analyser needs at least 118 bytes, which a 96-byte
    // block gives (7 + 110 + 1); a shorter block yields a dump it calls Broken.
    const auto packedSize = getPackedSize (globalBlock.getSize());
    auto message = createHeader (0x51, headerSize + packedSize + 1);
    packTo7Bit (static_cast<const juce::uint8*> (globalBlock.getData()), globalBlock.getSize(),
                static_cast<juce::uint8*> (message.getData()) + headerSize);
    return message;
}

// The record is not packed, so bit 7 of its bytes is lost and values must stay below 128. The
// record must hold recordSize bytes. The totals are 384 + 9 = 393 for a scale and 36 + 9 = 45 for
// an octave.
juce::MemoryBlock SysExGenerator::createSlotDump (juce::uint8 function, juce::uint8 slot,
                                                  const juce::uint8* record, size_t recordSize) const
{
    auto message = createHeader (function, headerSize + 1 + recordSize + 1);
    auto* bytes = static_cast<juce::uint8*> (message.getData());
    bytes[7] = slot;
    for (size_t i = 0; i < recordSize; ++i)
        bytes[headerSize + 1 + i] = (juce::uint8) (record[i] & 0x7f);
    return message;
}

juce::MemoryBlock SysExGenerator::createTuneScaleDump (int slot, const juce::uint8* scaleRecord) const
{
    return createSlotDump (0x44, low7 (slot), scaleRecord, tuneScaleRecordSize);
}

juce::MemoryBlock SysExGenerator::createTuneOctDump (int slot, const juce::uint8* octaveRecord) const
{
    return createSlotDump (0x45, low7 (slot), octaveRecord, tuneOctRecordSize);
}

juce::MemoryBlock SysExGenerator::createCurrentTuneScaleDump (const juce::uint8* scaleRecord) const
{
    // The edit buffer uses the same function code as a stored slot; the slot byte 7F alone tells
    // them apart.
    return createSlotDump (0x44, editBufferSlot, scaleRecord, tuneScaleRecordSize);
}

juce::MemoryBlock SysExGenerator::createCurrentTuneOctDump (const juce::uint8* octaveRecord) const
{
    return createSlotDump (0x45, editBufferSlot, octaveRecord, tuneOctRecordSize);
}

// Must agree with what packTo7Bit writes, because the builders size their messages with it and a
// smaller result would let the packing overwrite the F7. A partial group costs its bytes plus one:
// 96 gives 8 * 13 + 5 + 1 = 110.
size_t SysExGenerator::getPackedSize (size_t numBytes) noexcept
{
    const auto remainder = numBytes % 7;
    return 8 * (numBytes / 7) + (remainder == 0 ? 0 : remainder + 1);
}

// The destination needs room for getPackedSize (numBytes) bytes and must not overlap the source.
// For example, 81 02 83 becomes 05 01 02 03. With no input, nothing is written and 0 is returned.
size_t SysExGenerator::packTo7Bit (const juce::uint8* source, size_t numBytes, juce::uint8* destination)
{
    size_t written = 0;
    for (size_t groupStart = 0; groupStart < numBytes; groupStart += 7)
    {
        const auto groupSize = juce::jmin ((size_t) 7, numBytes - groupStart);
        juce::uint8 topBits = 0;
        // At most seven bits are collected, so the leading byte also keeps bit 7 clear.
        for (size_t k = 0; k < groupSize; ++k)
            topBits |= (juce::uint8) (((source[groupStart + k] >> 7) & 1) << k);

        destination[written++] = topBits;
        for (size_t k = 0; k < groupSize; ++k)
            destination[written++] = (juce::uint8) (source[groupStart + k] & 0x7f);
    }
    return written;
}
} // namespace r58417_midi
