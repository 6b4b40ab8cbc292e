// Whole-library costs paid per undoable library operation, per drag and per clipboard copy:
// writing and reading the library container, and copying a library.
#include "data/LibraryData.h"

#include <benchmark/benchmark.h>

namespace
{
r58417_data::LibraryData makeFilledLibrary()
{
    r58417_data::LibraryData library;
    for (int n = 0; n < r58417_data::LibraryData::numPrograms; ++n)
    {
        auto& program = library.getProgramData (n);
        // The sum is cut to eight bits: byte 40 of program 2 is 40 * 7 + 2 = 282, stored as 26.
        // The program number shifts the pattern, so neighbouring programs differ in every byte.
        for (size_t i = 0; i < r58417_data::programBinarySize; ++i)
            program.getProgramBinary()[i] = (juce::uint8) (i * 7 + (size_t) n);
        // The bytes went straight into the buffer, so the digest is brought up to date by hand
        // once the last one is written.
        program.updateDigest();
        program.getProgramInformation().setProgrammer ("Programmer " + juce::String (n));
        program.getProgramInformation().setComment ("A comment with <markup> & text " + juce::String (n));
    }
    for (int n = 0; n < r58417_data::LibraryData::numTuneScales; ++n)
        library.getTuneScaleData (n).getTuneScaleInformation().setComment ("scale " + juce::String (n));
    for (int n = 0; n < r58417_data::LibraryData::numTuneOcts; ++n)
        library.getTuneOctData (n).getTuneOctInformation().setComment ("octave " + juce::String (n));
    return library;
}

void serializeLibrary (benchmark::State& state)
{
    const auto library = makeFilledLibrary();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const auto container = library.serialize();
        bytes = container.getSize();
        benchmark::DoNotOptimize (container.getData());
    }
    state.counters["bytes"] = (double) bytes;
}

void deserializeLibrary (benchmark::State& state)
{
    // Serialized once ahead of the loop, so only the reading is timed.
    const auto container = makeFilledLibrary().serialize();
    // One target serves every pass: from the second on, reading overwrites a library that is
    // already filled.
    r58417_data::LibraryData target;
    for (auto _ : state)
    {
        const bool ok = target.deserialize (container);
        benchmark::DoNotOptimize (ok);
    }
}

void copyLibrary (benchmark::State& state)
{
    const auto library = makeFilledLibrary();
    for (auto _ : state)
    {
        // The copy dies at the end of each pass, so its destruction is timed along with its
        // construction.
        r58417_data::LibraryData copy (library);
        benchmark::DoNotOptimize (&copy);
    }
}
} // namespace

BENCHMARK (serializeLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (deserializeLibrary)->Unit (benchmark::kMillisecond);
BENCHMARK (copyLibrary)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
