/*
 * Gives a user scale its own names for the record and information access it inherits from
 * TuneData.
 */
#pragma once

#include "data/TuneData.h"
#include "data/TuneKinds.h"

namespace r58417_data
{
// One user scale: a tuning of all 128 MIDI notes.
class TuneScaleData : public TuneData<TuneScaleKind>
{
public:
    // The pointer must lead to a whole record of 384 bytes, 3 for each of 128 notes.
    void setTuneScaleBinary (const juce::uint8* bytes) { setBinary (bytes); }
    void setTuneScaleBinaryFromMemory (const juce::MemoryBlock& block) { setBinaryFromMemory (block); }
    // Writes through this pointer leave the digest as it was until updateDigest is called.
    juce::uint8* getTuneScaleBinary() noexcept { return getBinary(); }
    const juce::uint8* getTuneScaleBinary() const noexcept { return getBinary(); }

    TuneScaleInformation& getTuneScaleInformation() noexcept { return getInformation(); }
    const TuneScaleInformation& getTuneScaleInformation() const noexcept { return getInformation(); }
};
} // namespace r58417_data
