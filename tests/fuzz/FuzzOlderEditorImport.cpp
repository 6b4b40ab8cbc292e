// Feeds arbitrary bytes to the importer of the older editor's all-data file: it must return a
// code without crashing, reading past the data or allocating from sizes the data claims.
#include "data/LibraryData.h"
#include "files/GlimmerdeskLibraryDataImporter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static r58417_data::LibraryData library;
    juce::MemoryInputStream stream (data, size, false);
    const auto code = r58417_file::GlimmerdeskLibraryDataImporter (&library).readFromStream (stream);
    if (code < 0 || code > 12)
        __builtin_trap();
    return 0;
}
