#include "data/TuneScaleData.h"

#include "data/RecordDigest.h"
#include "data/TuneDataSerializer.h"

#include <cstring>

namespace r58417_data
{
TuneScaleInformation::~TuneScaleInformation() = default;

void initializeTuneScaleBinary (juce::uint8* record)
{
    for (int i = 0; i < tuneScaleNumNotes; ++i)
    {
        record[i * tuneBytesPerNote] = (juce::uint8) i;
        record[i * tuneBytesPerNote + 1] = 0;
        record[i * tuneBytesPerNote + 2] = 0;
    }
}

TuneScaleData::TuneScaleData()
{
    initializeTuneScaleBinary (record.data());
    updateDigest();
}

TuneScaleData::~TuneScaleData() = default;

data::SerializedData TuneScaleData::serialize() const
{
    return TuneScaleDataSerializer (*this).serialize();
}

bool TuneScaleData::deserialize (const data::SerializedData& container)
{
    const auto result = TuneScaleDataDeserializer (*this).deserialize (container);
    updateDigest();
    return result == 0;
}

void TuneScaleData::initialize()
{
    initializeTuneScaleBinary (record.data());
    updateDigest();
}

void TuneScaleData::setTuneScaleBinary (const juce::uint8* bytes)
{
    std::memcpy (record.data(), bytes, record.size());
    updateDigest();
}

void TuneScaleData::setTuneScaleBinaryFromMemory (const juce::MemoryBlock& block)
{
    data::copyRecordFromMemory (record.data(), record.size(), block);
    updateDigest();
}

void TuneScaleData::copyBinaryFrom (const TuneScaleData& other)
{
    record = other.record;
    updateDigest();
}

void TuneScaleData::updateDigest()
{
    digest = data::computeRecordDigest (record.data(), record.size());
}
} // namespace r58417_data
