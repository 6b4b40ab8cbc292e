/*
 * Keeps the favourites in a plain array that starts out with the defaults, and leaves the
 * container format to the serializer classes.
 */
#include "data/FavoriteData.h"

#include "data/FavoriteDataSerializer.h"

namespace r58417_data
{
namespace
{
constexpr int32_t defaultFavorites[FavoriteData::numSlots] = { 0, 35, 67, 95, 108, 136, 151, 176 };
}

FavoriteData::FavoriteData()
{
    initialize();
}

FavoriteData::~FavoriteData() = default;

data::SerializedData FavoriteData::serialize() const
{
    return FavoriteDataSerializer (*this).serialize();
}

bool FavoriteData::deserialize (const data::SerializedData& container)
{
    // The deserializer reports success as 0, which becomes true here.
    return FavoriteDataDeserializer (*this).deserialize (container) == 0;
}

void FavoriteData::initialize()
{
    for (int slot = 0; slot < numSlots; ++slot)
        numbers[(size_t) slot] = defaultFavorites[slot];
}

int32_t FavoriteData::getDefaultFavorite (int slot)
{
    // The slot is not checked; callers keep to 0 to 7.
    return defaultFavorites[slot];
}
} // namespace r58417_data
