/*
 * Saves and restores a user octave through the serializer pair of its kind, which works on this
 * object by reference.
 */
#include "data/TuneOctData.h"

#include "data/TuneDataSerializer.h"

namespace r58417_data
{
void initializeTuneOctBinary (juce::uint8* record) { initializeTuneBinary (record, tuneOctNumNotes); }

TuneOctData::TuneOctData() = default;

TuneOctData::~TuneOctData() = default;

data::SerializedData TuneOctData::serialize() const
{
    return TuneOctDataSerializer (*this).serialize();
}

bool TuneOctData::deserialize (const data::SerializedData& container)
{
    const auto result = TuneOctDataDeserializer (*this).deserialize (container);
    // Done on failure too, since the digest must describe the bytes now held.
    updateDigest();
    return result == 0;
}
} // namespace r58417_data
