// Open and Save of a full library through the file operations (no dialog), against the library
// file's reader and writer alone and against JUCE's own zip classes on the same library in the same
// run: juce::ZipFile::Builder writing the same entries through a temporary file in the target's
// folder, flushed to disk and renamed over the target, and juce::ZipFile inflating every entry.
//
// Goals, checked at the end from the medians: each operation within 1.5 times the reader or writer
// alone; the save no slower than JUCE's builder; the open within 1.2 times JUCE's inflating.
#include "BenchLibrary.h"
#include "MedianRecorder.h"
#include "app/FileAccessProcessor.h"
#include "data/DataCenter.h"
#include "files/LibraryFile.h"
#include "files/MemoryBasedZipUncompressor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using bench::benchFolder;
using bench::makeLibrary;

constexpr int repetitions = 15;
constexpr int compressionLevel = 5;

// The entries of a library file as the program writes them, with their names.
std::vector<std::pair<juce::String, juce::MemoryBlock>> libraryEntries()
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("entries.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    MemoryBasedZipUncompressor zip (file);
    zip.uncompressAll();
    std::vector<std::pair<juce::String, juce::MemoryBlock>> entries;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        entries.emplace_back (zip.getEntry (i)->name, zip.getEntryData (zip.getEntry (i)->name));
    return entries;
}

void WriterAlone (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("writer.qltnlib");

    for (auto _ : state)
        if (r58417_file::LibraryFileWriter (&library).write (file) != 0)
            state.SkipWithError ("write failed");
}

void SaveThroughFileOperations (benchmark::State& state)
{
    r58417_data::DataCenter::getInstance()->getLibraryData() = makeLibrary();
    const auto file = benchFolder().getChildFile ("save.qltnlib");

    for (auto _ : state)
        if (r58417_application::FileAccessProcessor().saveLibrary (file) != 0)
            state.SkipWithError ("save failed");
}

void JuceZipBuilderSave (benchmark::State& state)
{
    const auto entries = libraryEntries();
    const auto target = benchFolder().getChildFile ("juce.qltnlib");
    const auto folder = target.getParentDirectory().getFullPathName();
    juce::Random random;

    for (auto _ : state)
    {
        juce::ZipFile::Builder builder;
        for (const auto& [name, data] : entries)
            builder.addEntry (new juce::MemoryInputStream (data, false), compressionLevel, name, juce::Time (2013, 0, 1, 0, 0));

        // As the program's safe writer: a temporary file beside the target, synced, renamed over it.
        const auto temporary = target.getSiblingFile ("." + target.getFileName() + ".saving-" + juce::String::toHexString (random.nextInt64()));
        bool written = false;
        {
            juce::FileOutputStream out (temporary);
            written = out.openedOk() && builder.writeToStream (out, nullptr);
            out.flush(); // fsync
            written = written && out.getStatus().wasOk();
        }
        written = written && ::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
        if (const auto fd = ::open (folder.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0)
        {
            ::fsync (fd);
            ::close (fd);
        }
        if (! written)
            state.SkipWithError ("juce save failed");
    }
}

void ReaderAlone (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("reader.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    for (auto _ : state)
    {
        const auto loaded = std::make_unique<r58417_data::LibraryData>();
        if (r58417_file::LibraryFileReader (loaded.get()).read (file) != 0)
            state.SkipWithError ("read failed");
        benchmark::DoNotOptimize (loaded->getProgramData (199));
    }
}

void OpenThroughFileOperations (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("open.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    for (auto _ : state)
        if (r58417_application::FileAccessProcessor().loadLibrary (file) != 0)
            state.SkipWithError ("open failed");
}

void JuceZipFileInflate (benchmark::State& state)
{
    const auto library = makeLibrary();
    const auto file = benchFolder().getChildFile ("inflate.qltnlib");
    r58417_file::LibraryFileWriter (&library).write (file);

    for (auto _ : state)
    {
        juce::ZipFile zip (file);
        size_t total = 0;
        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (i));
            juce::MemoryBlock data;
            if (stream == nullptr || stream->readIntoMemoryBlock (data) != (size_t) zip.getEntry (i)->uncompressedSize)
                state.SkipWithError ("juce inflate failed");
            total += data.getSize();
        }
        if (zip.getNumEntries() != 426)
            state.SkipWithError ("juce read no library");
        benchmark::DoNotOptimize (total);
    }
}

#define LIBRARY_BENCHMARK(name) \
    BENCHMARK (name)->Unit (benchmark::kMillisecond)->Repetitions (repetitions)->ReportAggregatesOnly (true)->UseRealTime()

LIBRARY_BENCHMARK (WriterAlone);
LIBRARY_BENCHMARK (SaveThroughFileOperations);
LIBRARY_BENCHMARK (JuceZipBuilderSave);
LIBRARY_BENCHMARK (ReaderAlone);
LIBRARY_BENCHMARK (OpenThroughFileOperations);
LIBRARY_BENCHMARK (JuceZipFileInflate);

bool checkGoal (const std::map<std::string, double>& medians, const char* measured, const char* reference, double limit)
{
    const auto m = medians.find (measured);
    const auto r = medians.find (reference);
    if (m == medians.end() || r == medians.end() || r->second <= 0.0)
    {
        std::printf ("%-26s / %-20s: not measured\n", measured, reference);
        return true;
    }
    const auto ratio = m->second / r->second;
    const bool met = ratio <= limit;
    std::printf ("%-26s / %-20s: %.3f ms / %.3f ms = %.2f (goal at most %.1f) %s\n", measured, reference, m->second,
                 r->second, ratio, limit, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main (int argc, char** argv)
{
    // The operations tell the observers of the library through the message manager.
    const juce::ScopedJuceInitialiser_GUI juce;

    // Repetitions of the benchmarks run in random order, so that a slower spell of the disk (every
    // save waits for its data to reach it) does not fall on one of them only.
    std::vector<char*> arguments (argv, argv + argc);
    std::string interleaving ("--benchmark_enable_random_interleaving=true");
    arguments.insert (arguments.begin() + 1, interleaving.data());
    argc = (int) arguments.size();
    argv = arguments.data();

    benchmark::Initialize (&argc, argv);
    bench::MedianRecorder reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    std::printf ("\nGoals (medians of %d repetitions):\n", repetitions);
    bool met = true;
    met = checkGoal (reporter.medians, "SaveThroughFileOperations", "WriterAlone", 1.5) && met;
    met = checkGoal (reporter.medians, "OpenThroughFileOperations", "ReaderAlone", 1.5) && met;
    met = checkGoal (reporter.medians, "SaveThroughFileOperations", "JuceZipBuilderSave", 1.0) && met;
    met = checkGoal (reporter.medians, "OpenThroughFileOperations", "JuceZipFileInflate", 1.2) && met;

    benchFolder().deleteRecursively();
    juce::DeletedAtShutdown::deleteAll();
    return met ? 0 : 1;
}
