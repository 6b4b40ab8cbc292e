#pragma once

#include "midi/AnalyzedInformation.h"

#include <juce_core/juce_core.h>

class CHBWMidiMessage;

namespace r58417_midi
{
// Classifies one complete received System Exclusive message (F0 ... F7). Never reads past the
// message's end: a message too short for what its header promises is Broken or None.
class MidiMessageAnalyzer
{
public:
    virtual ~MidiMessageAnalyzer();

    // Against the device manager's family ID.
    AnalyzedInformation analyze (const CHBWMidiMessage& message) const;
    AnalyzedInformation analyze (const juce::uint8* bytes, size_t length, int familyId) const;

    AnalyzedInformation analyzeUniversalMessage (const juce::uint8* bytes, size_t length) const;
    AnalyzedInformation analyzeMakerMessage (const juce::uint8* bytes, size_t length, int familyId) const;

    AnalyzedInformation decodeCurrentProgramDump (const juce::uint8* bytes, size_t length) const;
    AnalyzedInformation decodeProgramDump (const juce::uint8* bytes, size_t length) const;
    AnalyzedInformation decodeGlobalDump (const juce::uint8* bytes, size_t length) const;
    AnalyzedInformation decodeTuneScaleDump (const juce::uint8* bytes, size_t length) const;
    AnalyzedInformation decodeTuneOctDump (const juce::uint8* bytes, size_t length) const;

    // Reverses the 7-in-8 packing: produces exactly numOutputBytes from the packed bytes.
    // False (and nothing promised about the output) when the packed bytes run out first.
    static bool unpackFrom7Bit (const juce::uint8* packed, size_t packedLength,
                                juce::uint8* output, size_t numOutputBytes);

    // Full lengths, closing F7 included.
    static constexpr size_t currentProgramDumpLength = 520;
    static constexpr size_t programDumpLength = 522;
    static constexpr size_t globalDumpLength = 118;
    static constexpr size_t tuneScaleDumpLength = 393;
    static constexpr size_t tuneOctDumpLength = 45;
    static constexpr size_t globalBlockSize = 96;
};
} // namespace r58417_midi
