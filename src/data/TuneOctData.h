#pragma once

#include "data/TuneData.h"
#include "data/TuneKinds.h"

namespace r58417_data
{
// One user octave: a tuning of the 12 pitch classes, repeated over the keyboard.
class TuneOctData : public TuneData<TuneOctKind>
{
public:
    void setTuneOctBinary (const juce::uint8* bytes) { setBinary (bytes); }
    void setTuneOctBinaryFromMemory (const juce::MemoryBlock& block) { setBinaryFromMemory (block); }
    juce::uint8* getTuneOctBinary() noexcept { return getBinary(); }
    const juce::uint8* getTuneOctBinary() const noexcept { return getBinary(); }

    // The semitone of pitch class i counted from C, read as a signed 7-bit number.
    int getSignedNoteValue (int i) const { const auto v = getNoteValue (i); return v >= 64 ? v - 128 : v; }

    TuneOctInformation& getTuneOctInformation() noexcept { return getInformation(); }
    const TuneOctInformation& getTuneOctInformation() const noexcept { return getInformation(); }
};
} // namespace r58417_data
