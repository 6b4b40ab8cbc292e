/*
 * Implements the library's indexed access, copying, reset and conversion to a container. The index
 * getters share memberOrSpare, and their const forms call the non-const ones, so the range check
 * exists once. Both conversions are handed to short-lived helper objects that work on this library
 * by reference.
 */
#include "data/LibraryData.h"

#include "data/IndexedMember.h"
#include "data/LibraryDataSerializer.h"



namespace r58417_data
{
using data::memberOrSpare;

LibraryData::LibraryData() = default;
LibraryData::~LibraryData() = default;

LibraryData& LibraryData::operator= (const LibraryData& other)
{
    programs = other.programs;
    favorites = other.favorites;
    tuneScales = other.tuneScales;
    tuneOcts = other.tuneOcts;
    return *this;
}

data::SerializedData LibraryData::serialize() const
{
    return LibraryDataSerializer (*this).serialize();
}

bool LibraryData::deserialize (const data::SerializedData& container)
{
    return LibraryDataDeserializer (*this).deserialize (container) == 0;
}

ProgramData& LibraryData::getProgramData (int n)
{
    // Index 200 already fails the range check and yields spareProgram. All bad indices share that
    // one object, so what is written through one is seen through the next.
    return memberOrSpare (programs, spareProgram, n, "Program");
}

const ProgramData& LibraryData::getProgramData (int n) const
{
    // The cast only reaches the shared lookup; the result is const again on return.
    return const_cast<LibraryData&> (*this).getProgramData (n);
}

TuneScaleData& LibraryData::getTuneScaleData (int n)
{
    return memberOrSpare (tuneScales, spareTuneScale, n, "Tune Scale");
}

const TuneScaleData& LibraryData::getTuneScaleData (int n) const
{
    return const_cast<LibraryData&> (*this).getTuneScaleData (n);
}

TuneOctData& LibraryData::getTuneOctData (int n)
{
    return memberOrSpare (tuneOcts, spareTuneOct, n, "Tune Oct");
}

const TuneOctData& LibraryData::getTuneOctData (int n) const
{
    return const_cast<LibraryData&> (*this).getTuneOctData (n);
}

void LibraryData::initialize()
{
    for (auto& program : programs)
        program.initialize();
    favorites.initialize();
    for (auto& scale : tuneScales)
        scale.initialize();
    for (auto& octave : tuneOcts)
        octave.initialize();
}
} // namespace r58417_data
