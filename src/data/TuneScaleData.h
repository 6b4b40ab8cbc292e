#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"
#include "data/TuneRecord.h"

#include <juce_core/juce_core.h>

namespace r58417_data
{
// The librarian's texts of a user scale.
class TuneScaleInformation : public TuneInformation
{
};

constexpr int tuneScaleNumNotes = 128;
constexpr size_t tuneScaleBinarySize = TuneRecord<tuneScaleNumNotes>::binarySize;

// Writes the identity scale: note i = [i, 0, 0].
void initializeTuneScaleBinary (juce::uint8* record);

// One user scale: a tuning of all 128 MIDI notes.
class TuneScaleData : public data::Data, private data::SerializableData, public TuneRecord<tuneScaleNumNotes>
{
public:
    TuneScaleData();
    TuneScaleData (const TuneScaleData&) = default;
    TuneScaleData& operator= (const TuneScaleData&) = default;
    ~TuneScaleData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    void initialize() { initializeRecord(); }

    void setTuneScaleBinary (const juce::uint8* bytes) { setBinary (bytes); }
    void setTuneScaleBinaryFromMemory (const juce::MemoryBlock& block) { setBinaryFromMemory (block); }
    void copyBinaryFrom (const TuneScaleData& other) { copyRecordFrom (other); }
    juce::uint8* getTuneScaleBinary() noexcept { return record.data(); }
    const juce::uint8* getTuneScaleBinary() const noexcept { return record.data(); }

    TuneScaleInformation& getTuneScaleInformation() noexcept { return information; }
    const TuneScaleInformation& getTuneScaleInformation() const noexcept { return information; }

private:
    TuneScaleInformation information;
};
} // namespace r58417_data
