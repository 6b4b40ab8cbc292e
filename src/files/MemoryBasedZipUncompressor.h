#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// Reads a zip archive file and uncompresses its entries into memory blocks kept by name.
// The file is outside input: it is read once into memory (it must be a regular file of a sane
// size), every size, offset and count in its headers is checked against the data before it is
// used, and every entry's CRC-32 is verified. An archive that fails these checks has an empty
// directory; an entry that fails them cannot be uncompressed. Entry names stay names: nothing is
// ever written to disk under them.
class MemoryBasedZipUncompressor
{
public:
    // Far beyond any file the program writes (the largest has 426 entries, the largest entry is
    // the library index of about 32 KB), small enough that a hostile file cannot exhaust memory.
    static constexpr int maxNumEntries = 1024;
    static constexpr juce::int64 maxEntrySize = 4 * 1024 * 1024;
    static constexpr juce::int64 maxTotalUncompressedSize = 32 * 1024 * 1024;
    static constexpr juce::int64 maxArchiveSize = 64 * 1024 * 1024;

    struct ZipEntryHolder
    {
        juce::String name;
        juce::Time fileTime;
        bool isCompressed = false;
        juce::int64 compressedSize = 0;
        juce::int64 uncompressedSize = 0;
        juce::int64 headerOffset = 0;
        juce::uint32 crc = 0;
        int unixFileType = 0; // the type bits of a Unix mode in the external attributes, 0 when none
    };

    // Streams over the stored bytes of one entry.
    class ZipInputStream : public juce::InputStream
    {
    public:
        ZipInputStream (const juce::MemoryBlock& archive, const ZipEntryHolder& entry);

        juce::int64 getTotalLength() override;
        juce::int64 getPosition() override;
        bool setPosition (juce::int64 newPosition) override;
        bool isExhausted() override;
        int read (void* destBuffer, int maxBytesToRead) override;

    private:
        const juce::MemoryBlock& archive;
        juce::int64 dataStart = 0;
        juce::int64 length = 0;
        juce::int64 position = 0;
        bool headerFound = false;
    };

    explicit MemoryBasedZipUncompressor (const juce::File& file);
    ~MemoryBasedZipUncompressor();

    int getNumEntries() const noexcept;
    const ZipEntryHolder* getEntry (int index) const noexcept;

    // A new stream yielding the entry's uncompressed bytes (at most its declared size), owned by
    // the caller, or nullptr for an index outside the directory.
    juce::InputStream* createStreamForEntry (int index);

    juce::Result uncompressEntry (int index);
    juce::Result uncompressAll();

    bool hasEntry (const juce::String& name) const;
    const juce::MemoryBlock& getEntryData (const juce::String& name) const;

private:
    juce::InputStream* createUnbufferedStreamForEntry (int index);
    void readDirectory();
    bool findEndRecord (int& numEntries, juce::int64& directoryOffset) const;
    bool parseDirectory (int numEntries, juce::int64 directoryOffset);
    bool entriesFitAndDoNotOverlap (juce::int64 directoryOffset) const;

    juce::MemoryBlock archive;
    std::vector<ZipEntryHolder> entries;
    std::map<juce::String, juce::MemoryBlock> uncompressed;
    juce::MemoryBlock emptyBlock;

    JUCE_DECLARE_NON_COPYABLE (MemoryBasedZipUncompressor)
};
