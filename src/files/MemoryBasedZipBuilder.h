#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// Builds a zip archive from named entries held in memory. Every entry carries the same fixed
// date (1 January 2013, 00:00), so saving the same data twice gives the same bytes.
class MemoryBasedZipBuilder
{
public:
    struct DataEntry
    {
        juce::String name;
        juce::MemoryBlock data;
        int compressionLevel = 0; // 0 stores the entry, 1 to 9 deflates it at that level
        juce::String storedPath;  // the name written into the archive

        // Filled while the archive is written.
        int compressedSize = 0;
        int headerOffset = 0;
        juce::uint32 crc = 0;
    };

    MemoryBasedZipBuilder();
    ~MemoryBasedZipBuilder();

    // Copies the data; an empty stored path means the entry's name. Nothing is written yet.
    void addEntry (const juce::String& name, const juce::MemoryBlock& data, int compressionLevel,
                   const juce::String& storedPath);

    // Writes the whole archive at the stream's position; false as soon as anything cannot be
    // produced or written.
    bool writeToStream (juce::OutputStream& output);

    // The DOS date and time written for every entry.
    static constexpr int dosDate = 0x4221; // (2013 - 1980) * 512 + 1 * 32 + 1
    static constexpr int dosTime = 0;

private:
    struct RawDeflater;

    // Deflating is most of what writing an archive costs, and the entries are independent: a
    // large archive's entries are stored by a few threads at once.
    static constexpr int maxCompressingThreads = 4;
    static constexpr int entriesPerCompressingThread = 64;

    bool storeEntries (std::vector<juce::MemoryBlock>& stored);
    bool writeEntryData (DataEntry& entry, juce::MemoryOutputStream& storedBytes, RawDeflater& deflater);
    static bool writeLocalHeader (juce::OutputStream& output, const DataEntry& entry);
    static bool writeCentralDirectoryHeader (juce::OutputStream& output, const DataEntry& entry);
    static bool writeCommonFields (juce::OutputStream& output, const DataEntry& entry);

    std::vector<DataEntry> entries;

    JUCE_DECLARE_NON_COPYABLE (MemoryBasedZipBuilder)
};
