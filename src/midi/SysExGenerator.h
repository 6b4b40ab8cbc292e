#pragma once

#include <juce_core/juce_core.h>

namespace r58417_data
{
class ProgramData;
class TuneScaleData;
class TuneOctData;
} // namespace r58417_data

namespace r58417_midi
{
// Builds every System Exclusive message sent to the instrument, for one device channel.
// Each builder returns the message with its exact length.
class SysExGenerator
{
public:
    static constexpr juce::uint8 makerId = 0x42;
    static constexpr juce::uint8 editBufferSlot = 0x7f;
    static constexpr int programRecordSize = 448;
    static constexpr int tuneScaleRecordSize = 384;
    static constexpr int tuneOctRecordSize = 36;

    // The family ID is the device manager's, read now.
    explicit SysExGenerator (int channel);
    SysExGenerator (int channel, int familyId);
    virtual ~SysExGenerator();

    juce::MemoryBlock createIdentityRequest() const;
    juce::MemoryBlock createProgramDumpRequest (int programNumber) const;
    juce::MemoryBlock createGlobalDumpRequest() const;
    juce::MemoryBlock createTuneScaleDumpRequest (int slot) const;
    juce::MemoryBlock createTuneOctDumpRequest (int slot) const;

    juce::MemoryBlock createCurrentProgramDump (const r58417_data::ProgramData& program) const;
    juce::MemoryBlock createProgramDump (int programNumber, const r58417_data::ProgramData& program) const;
    juce::MemoryBlock createTuneScaleDump (int slot, const r58417_data::TuneScaleData& scale) const;
    juce::MemoryBlock createTuneOctDump (int slot, const r58417_data::TuneOctData& octave) const;
    juce::MemoryBlock createCurrentTuneScaleDump (const r58417_data::TuneScaleData& scale) const;
    juce::MemoryBlock createCurrentTuneOctDump (const r58417_data::TuneOctData& octave) const;

    // The same over the bare record bytes (448, 384 or 36 of them).
    juce::MemoryBlock createCurrentProgramDump (const juce::uint8* programRecord) const;
    juce::MemoryBlock createProgramDump (int programNumber, const juce::uint8* programRecord) const;
    juce::MemoryBlock createGlobalDump (const juce::MemoryBlock& globalBlock) const;
    juce::MemoryBlock createTuneScaleDump (int slot, const juce::uint8* scaleRecord) const;
    juce::MemoryBlock createTuneOctDump (int slot, const juce::uint8* octaveRecord) const;
    juce::MemoryBlock createCurrentTuneScaleDump (const juce::uint8* scaleRecord) const;
    juce::MemoryBlock createCurrentTuneOctDump (const juce::uint8* octaveRecord) const;

    // 7-in-8 packing: each group of up to seven bytes becomes a leading byte holding their top
    // bits (bit k for byte k) and the bytes with bit 7 cleared. Returns the bytes written.
    static size_t packTo7Bit (const juce::uint8* source, size_t numBytes, juce::uint8* destination);
    static size_t getPackedSize (size_t numBytes) noexcept;

private:
    juce::MemoryBlock createHeader (juce::uint8 function, size_t totalLength) const;
    juce::MemoryBlock createSlotDump (juce::uint8 function, juce::uint8 slot,
                                      const juce::uint8* record, size_t recordSize) const;

    int channel;
    juce::uint8 familyHigh;
    juce::uint8 familyLow;
};
} // namespace r58417_midi
