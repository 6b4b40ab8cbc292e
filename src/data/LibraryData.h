#pragma once

#include "data/Data.h"
#include "data/FavoriteData.h"
#include "data/ProgramData.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <array>

namespace r58417_data
{
// The library the user works on: 200 programs, the favourites, six user scales and six user
// octaves. An index out of range prints a diagnostic line and yields a spare object of the kind,
// so a caller's mistake never touches the real members.
class LibraryData : public data::Data, private data::SerializableData
{
public:
    static constexpr int numPrograms = 200;
    static constexpr int numTuneScales = 6;
    static constexpr int numTuneOcts = 6;

    LibraryData();
    LibraryData (const LibraryData&) = default;
    // Copies the programs, favourites, scales and octaves; the target's spares stay as they are.
    LibraryData& operator= (const LibraryData& other);
    ~LibraryData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    ProgramData& getProgramData (int n);
    const ProgramData& getProgramData (int n) const;
    TuneScaleData& getTuneScaleData (int n);
    const TuneScaleData& getTuneScaleData (int n) const;
    TuneOctData& getTuneOctData (int n);
    const TuneOctData& getTuneOctData (int n) const;
    // getTuneScaleData or getTuneOctData by the kind, for code written once for both.
    template <class Tune>
    Tune& getTune (int n);
    template <class Tune>
    const Tune& getTune (int n) const { return const_cast<LibraryData&> (*this).getTune<Tune> (n); }

    FavoriteData& getFavoriteData() noexcept { return favorites; }
    const FavoriteData& getFavoriteData() const noexcept { return favorites; }

    // Records back to the initial program or the identity, favourites to the defaults; the
    // texts of programs, scales and octaves and the spares stay.
    void initialize();

private:
    std::array<ProgramData, numPrograms> programs;
    FavoriteData favorites;
    ProgramData spareProgram;
    std::array<TuneScaleData, numTuneScales> tuneScales;
    TuneScaleData spareTuneScale;
    std::array<TuneOctData, numTuneOcts> tuneOcts;
    TuneOctData spareTuneOct;
};

template <>
inline TuneScaleData& LibraryData::getTune<TuneScaleData> (int n) { return getTuneScaleData (n); }
template <>
inline TuneOctData& LibraryData::getTune<TuneOctData> (int n) { return getTuneOctData (n); }
} // namespace r58417_data
