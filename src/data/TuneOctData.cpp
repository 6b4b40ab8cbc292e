#include "data/TuneOctData.h"

#include "data/RecordDigest.h"
#include "data/TuneDataSerializer.h"

#include <cstring>

namespace r58417_data
{
TuneOctInformation::~TuneOctInformation() = default;

void initializeTuneOctBinary (juce::uint8* record)
{
    for (int i = 0; i < tuneOctNumNotes; ++i)
    {
        record[i * tuneBytesPerNote] = (juce::uint8) i;
        record[i * tuneBytesPerNote + 1] = 0;
        record[i * tuneBytesPerNote + 2] = 0;
    }
}

TuneOctData::TuneOctData()
{
    initializeTuneOctBinary (record.data());
    updateDigest();
}

TuneOctData::~TuneOctData() = default;

data::SerializedData TuneOctData::serialize() const
{
    return TuneOctDataSerializer (*this).serialize();
}

bool TuneOctData::deserialize (const data::SerializedData& container)
{
    const auto result = TuneOctDataDeserializer (*this).deserialize (container);
    updateDigest();
    return result == 0;
}

void TuneOctData::initialize()
{
    initializeTuneOctBinary (record.data());
    updateDigest();
}

void TuneOctData::setTuneOctBinary (const juce::uint8* bytes)
{
    std::memcpy (record.data(), bytes, record.size());
    updateDigest();
}

void TuneOctData::setTuneOctBinaryFromMemory (const juce::MemoryBlock& block)
{
    data::copyRecordFromMemory (record.data(), record.size(), block);
    updateDigest();
}

void TuneOctData::copyBinaryFrom (const TuneOctData& other)
{
    record = other.record;
    updateDigest();
}

void TuneOctData::updateDigest()
{
    digest = data::computeRecordDigest (record.data(), record.size());
}
} // namespace r58417_data
