// Feeds arbitrary bytes to the sectioned-container reader and to the record readers built on it
// (the clipboard hands such bytes to them unchecked).
#include "data/FavoriteData.h"
#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/SerializedData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* bytes, size_t size)
{
    const data::SerializedData container (bytes, size);

    data::SerializedSectionDataReader reader (container);
    if (reader.read())
    {
        size_t total = 0;
        for (const auto& section : reader.getSections())
            total += section.payload.getSize() + (size_t) section.tag.length();
        if (total > size)
            __builtin_trap(); // a reader never lists more than the bytes it was given
    }

    r58417_data::ProgramData program;
    program.deserialize (container);
    r58417_data::TuneScaleData scale;
    scale.deserialize (container);
    r58417_data::TuneOctData octave;
    octave.deserialize (container);
    r58417_data::FavoriteData favorites;
    favorites.deserialize (container);

    // A library container nests whole record containers; its diagnostic lines for surplus
    // sections are expected output.
    static r58417_data::LibraryData library;
    library.deserialize (container);
    return 0;
}
