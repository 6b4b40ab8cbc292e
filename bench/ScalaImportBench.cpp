// Parsing and applying a 512-pitch Scala scale through a 256-entry keyboard map; the goal is
// under 1 ms per import.
#include "data/TuningEditorState.h"
#include "files/ScalaDataImporter.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <array>
#include <string>

namespace
{
// The count line promises 512 pitches: the loop writes 511 and the closing 3/1 is the last, in a
// Scala file also the interval of repetition.
std::string largeScale()
{
    std::string text = "! large.scl\n512 equal divisions of the 3/1\n 512\n!\n";
    // 3/1 is 1901.955 cents wide, so step 256 comes out as 950.977500. The decimal point marks the
    // value as cents; without one Scala reads a ratio.
    for (int i = 1; i < 512; ++i)
        text += " " + std::to_string (i * 1901.955 / 512.0) + " ! step " + std::to_string (i) + "\n";
    text += " 3/1\n";
    return text;
}

std::string largeMap()
{
    // In order: map size, first and last note to retune, the note of entry 0, the reference note
    // and its frequency, and the scale degree taken as the octave.
    std::string text = "! large.kbm\n! Size of map:\n256\n0\n127\n60\n69\n440.0\n512\n! Mapping.\n";
    // Entry i maps to degree 2 * i; the last, 255, gives 510, so the modulo does not wrap at this
    // size.
    for (int i = 0; i < 256; ++i)
        text += std::to_string ((i * 2) % 512) + "\n";
    return text;
}

void BM_ParseAndComputeInMemory (benchmark::State& state)
{
    const auto scaleText = largeScale();
    const auto mapText = largeMap();
    std::array<juce::uint8, r58417_file::scalaTuneScaleBytes> notes {};
    for (auto _ : state)
    {
        r58417_file::ScalaKeyboardMap map;
        r58417_file::ScalaScale scale;
        // The computation needs both parsed objects, so it stands last in the chain. The parsers
        // report success as true, computeTuneScale as 0.
        const bool ok = r58417_file::ScalaDataImporter::parseKeyboardMap (mapText.data(), mapText.size(), map)
                        && r58417_file::ScalaDataImporter::parseScalaFile (scaleText.data(), scaleText.size(), scale)
                        && r58417_file::ScalaDataImporter::computeTuneScale (scale, &map, notes.data()) == 0;
        if (! ok)
            state.SkipWithError ("import failed");
        benchmark::DoNotOptimize (notes);
    }
}
BENCHMARK (BM_ParseAndComputeInMemory)->Unit (benchmark::kMicrosecond);

// The whole import as the user runs it: both files read, the scale applied into the selected user
// scale as one undoable edit.
void BM_ImportFilesIntoUserScale (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    const auto folder = juce::File::createTempFile ("scala-bench");
    folder.createDirectory();
    const auto scaleFile = folder.getChildFile ("large.scl");
    const auto mapFile = folder.getChildFile ("large.kbm");
    scaleFile.replaceWithText (largeScale());
    mapFile.replaceWithText (largeMap());
    TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot);

    r58417_file::ScalaDataImporter importer;
    for (auto _ : state)
    {
        // The map goes first: read is handed the scale file alone, so the importer must already
        // hold the map.
        if (importer.readKeyboardMap (mapFile) != 0 || importer.read (scaleFile) != 0)
            state.SkipWithError ("import failed");
    }
    folder.deleteRecursively();
}
BENCHMARK (BM_ImportFilesIntoUserScale)->Unit (benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
