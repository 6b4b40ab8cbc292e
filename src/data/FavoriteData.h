#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"

#include <array>
#include <cstdint>

namespace r58417_data
{
// The eight favourite program numbers (0 to 199) of the instrument's one favourites bank.
class FavoriteData : public data::Data, private data::SerializableData
{
public:
    static constexpr int numBanks = 1;
    static constexpr int numSlots = 8;

    FavoriteData();
    FavoriteData (const FavoriteData&) = default;
    FavoriteData& operator= (const FavoriteData&) = default;
    ~FavoriteData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    // Only bank 0 exists; callers keep to bank 0 and slot 0 to 7.
    int32_t getFavorite (int bank, int slot) const { return numbers[(size_t) (bank * numSlots + slot)]; }
    void setFavorite (int bank, int slot, int32_t number) { numbers[(size_t) (bank * numSlots + slot)] = number; }

    // The eight defaults.
    void initialize();
    static int32_t getDefaultFavorite (int slot);

private:
    std::array<int32_t, numBanks * numSlots> numbers;
};
} // namespace r58417_data
