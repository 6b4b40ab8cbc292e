// Feeds arbitrary bytes to the Scala scale and keyboard-map parsers and applies what parses.
// The input is split at its first 0xFF byte: a keyboard map before it, a scale after it (both
// parsers ignore bytes with the high bit set, so the split byte never changes either text).
#include "files/ScalaDataImporter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using r58417_file::ScalaDataImporter;

    const auto* split = static_cast<const uint8_t*> (std::memchr (data, 0xFF, size));
    const size_t mapBytes = split != nullptr ? static_cast<size_t> (split - data) : 0;
    const uint8_t* scaleData = split != nullptr ? split + 1 : data;
    const size_t scaleBytes = size - (split != nullptr ? mapBytes + 1 : 0);

    r58417_file::ScalaKeyboardMap map;
    const bool haveMap = ScalaDataImporter::parseKeyboardMap (data, split != nullptr ? mapBytes : size, map);

    r58417_file::ScalaScale scale;
    if (! ScalaDataImporter::parseScalaFile (scaleData, scaleBytes, scale))
        return 0;

    std::array<juce::uint8, r58417_file::scalaTuneScaleBytes> notes {};
    ScalaDataImporter::computeTuneScale (scale, nullptr, notes.data());
    ScalaDataImporter::computeTuneOct (scale, nullptr, notes.data());
    if (haveMap)
    {
        ScalaDataImporter::computeTuneScale (scale, &map, notes.data());
        ScalaDataImporter::computeTuneOct (scale, &map, notes.data());
    }
    for (auto byte : notes)
        if (byte > 0x7F)
            __builtin_trap();
    return 0;
}
