#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"
#include "data/TuneRecord.h"

#include <juce_core/juce_core.h>

namespace r58417_data
{
// The librarian's texts of a user octave.
class TuneOctInformation : public TuneInformation
{
};

constexpr int tuneOctNumNotes = 12;
constexpr size_t tuneOctBinarySize = TuneRecord<tuneOctNumNotes>::binarySize;

// Writes the identity octave: pitch class i = [i, 0, 0].
void initializeTuneOctBinary (juce::uint8* record);

// One user octave: a tuning of the 12 pitch classes, repeated over the keyboard.
class TuneOctData : public data::Data, private data::SerializableData, public TuneRecord<tuneOctNumNotes>
{
public:
    TuneOctData();
    TuneOctData (const TuneOctData&) = default;
    TuneOctData& operator= (const TuneOctData&) = default;
    ~TuneOctData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    void initialize() { initializeRecord(); }

    // The semitone of pitch class i counted from C, read as a signed 7-bit number.
    int getSignedNoteValue (int i) const { const auto v = getNoteValue (i); return v >= 64 ? v - 128 : v; }

    void setTuneOctBinary (const juce::uint8* bytes) { setBinary (bytes); }
    void setTuneOctBinaryFromMemory (const juce::MemoryBlock& block) { setBinaryFromMemory (block); }
    void copyBinaryFrom (const TuneOctData& other) { copyRecordFrom (other); }
    juce::uint8* getTuneOctBinary() noexcept { return record.data(); }
    const juce::uint8* getTuneOctBinary() const noexcept { return record.data(); }

    TuneOctInformation& getTuneOctInformation() noexcept { return information; }
    const TuneOctInformation& getTuneOctInformation() const noexcept { return information; }

private:
    TuneOctInformation information;
};
} // namespace r58417_data
