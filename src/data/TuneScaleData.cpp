/*
 * Saves and restores a user scale through the serializer pair of its kind, which works on this
 * object by reference.
 */
#include "data/TuneScaleData.h"

#include "data/TuneDataSerializer.h"

namespace r58417_data
{
void initializeTuneScaleBinary (juce::uint8* record) { initializeTuneBinary (record, tuneScaleNumNotes); }

TuneScaleData::TuneScaleData() = default;

TuneScaleData::~TuneScaleData() = default;

data::SerializedData TuneScaleData::serialize() const
{
    return TuneScaleDataSerializer (*this).serialize();
}

bool TuneScaleData::deserialize (const data::SerializedData& container)
{
    // The reader reports 0 for success, while callers of this method get true.
    const auto result = TuneScaleDataDeserializer (*this).deserialize (container);
    updateDigest();
    return result == 0;
}
} // namespace r58417_data
