#pragma once

// What the library file benchmarks save and load: a full library of 200 distinct programs with
// information texts, the favourites, 6 user scales and 6 user octaves (426 entries), and a scratch
// folder for the files.
#include "data/LibraryData.h"

#include <juce_core/juce_core.h>

namespace bench
{
inline r58417_data::LibraryData makeLibrary()
{
    r58417_data::LibraryData library;
    juce::Random random (58417);

    for (int i = 0; i < 200; ++i)
    {
        auto& program = library.getProgramData (i);
        juce::MemoryBlock record (r58417_data::programBinarySize);
        for (size_t b = 0; b < record.getSize(); ++b)
            record[b] = (char) (b < 100 ? random.nextInt (256) : random.nextInt (4)); // partly compressible, like real records
        program.setProgramBinaryFromMemory (record);
        program.setProgramName ("Bench " + juce::String (i));
        program.getProgramInformation().setProgrammer ("Programmer " + juce::String (i));
        program.getProgramInformation().setComment ("A comment for program " + juce::String (i) + " with a few words of text.");
    }

    return library;
}

// Removed by the benchmark's main when it ends.
inline juce::File benchFolder()
{
    static const auto folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tonvarium-bench");
        f.createDirectory();
        return f;
    }();
    return folder;
}
} // namespace bench
