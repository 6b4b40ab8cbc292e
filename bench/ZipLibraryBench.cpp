// Saving and loading a whole library file (200 distinct programs with information texts, the
// favourites, 6 user scales and 6 user octaves: 426 entries), and Python's zipfile writing and
// reading the same entries for comparison (bench/zip_library_bench.py, run at the end).
#include "BenchLibrary.h"
#include "data/LibraryData.h"
#include "files/LibraryFile.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>

#include <cstdio>

namespace
{
using bench::benchFolder;
using bench::makeLibrary;

void SaveLibrary (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("save.qltnlib");

    for (auto _ : state)
        if (r58417_file::LibraryFileWriter (&library).write (file) != 0)
            state.SkipWithError ("save failed");
}
BENCHMARK (SaveLibrary)->Unit (benchmark::kMillisecond);

void LoadLibrary (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("load.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    for (auto _ : state)
    {
        r58417_data::LibraryData loaded;
        if (r58417_file::LibraryFileReader (&loaded).read (file) != 0)
            state.SkipWithError ("load failed");
        benchmark::DoNotOptimize (loaded);
    }
}
BENCHMARK (LoadLibrary)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The same entries through Python's zipfile, on the same machine in the same run.
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("python-source.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    juce::ChildProcess python;
    const auto script = juce::File (TONVARIUM_SOURCE_DIR).getChildFile ("bench/zip_library_bench.py");

    if (python.start (juce::StringArray { "python3", script.getFullPathName(), file.getFullPathName() }))
        std::printf ("%s", python.readAllProcessOutput().toRawUTF8());
    else
        std::printf ("python3 not found: no comparison\n");

    benchFolder().deleteRecursively();
    return 0;
}
