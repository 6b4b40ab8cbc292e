/*
 * Declares the pair that turns favourites into a tagged container and back; each object works on
 * favourites that it reaches through a reference given at construction.
 */
#pragma once

#include "data/SerializedData.h"

namespace r58417_data
{
class FavoriteData;

// Tags of the favourites container.
namespace favoriteContainerTags
{
constexpr const char* container = "qltnFavS";
constexpr const char* data = "qltnFavD";
} // namespace favoriteContainerTags

class FavoriteDataSerializer
{
public:
    explicit FavoriteDataSerializer (const FavoriteData& source) : favorites (source) {}
    virtual ~FavoriteDataSerializer();

    data::SerializedData serialize() const;

private:
    // Neither owned nor copied: the favourites must outlive this object, and a temporary passed to
    // the constructor would leave the reference dangling.
    const FavoriteData& favorites;
};

class FavoriteDataDeserializer
{
public:
    explicit FavoriteDataDeserializer (FavoriteData& target) : favorites (target) {}
    virtual ~FavoriteDataDeserializer();

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    FavoriteData& favorites;
};
} // namespace r58417_data
