/*
 * Loads the whole archive once in the constructor, finds the end record, turns the central
 * directory into entry holders and checks their ranges against each other. Nothing is inflated at
 * that point. uncompressEntry later builds a chain of streams over the bytes in memory, checks
 * size and CRC-32, and files the result by name for hasEntry and getEntryData. The offset checks
 * made while loading are what the later steps rely on, so the archive and the directory stay
 * unchanged after construction.
 */
#include "files/MemoryBasedZipUncompressor.h"

#include "platform/RegularFileReader.h"

#include <zlib.h>

namespace
{
constexpr juce::uint32 localHeaderSignature = 0x04034b50;
constexpr juce::uint32 centralHeaderSignature = 0x02014b50;
constexpr juce::uint32 endRecordSignature = 0x06054b50;
// These are the fixed parts of the records; the name, extra field and comment follow them with
// lengths of their own.
constexpr int localHeaderSize = 30;
constexpr int centralHeaderSize = 46;
constexpr int endRecordSize = 22;
constexpr int endRecordSearchWindow = 1024;
constexpr int readChunkSize = 8192;
constexpr int unixHost = 3;
constexpr int unixTypeMask = 0170000;
constexpr int unixRegularFile = 0100000;

juce::uint32 le32 (const juce::uint8* p) noexcept { return juce::ByteOrder::littleEndianInt (p); }
// Returns int, so adding two 16-bit lengths cannot wrap at 65535.
int le16 (const juce::uint8* p) noexcept { return (int) juce::ByteOrder::littleEndianShort (p); }

juce::Time parseFileTime (int time, int date)
{
    // Seconds are stored halved and juce::Time counts months from 0. The date 0x4221 gives 33 +
    // 1980 = 2013, month 1 - 1 = 0 (January) and day 1. The last argument reads the fields as
    // local time.
    return { 1980 + (date >> 9), ((date >> 5) & 15) - 1, date & 31,
             time >> 11, (time >> 5) & 63, (time & 31) << 1, 0, true };
}

// Names are UTF-8; a name that is not valid UTF-8 is taken byte by byte rather than refused.
juce::String decodeName (const juce::uint8* bytes, int length)
{
    const auto* chars = reinterpret_cast<const char*> (bytes);

    if (juce::CharPointer_UTF8::isValidString (chars, length))
        return juce::String::fromUTF8 (chars, length);

    // Each byte becomes the character with the same number, so a lone 0xE9 turns into U+00E9.
    juce::String name;
    for (int i = 0; i < length; ++i)
        name += juce::String::charToString ((juce::juce_wchar) bytes[i]);
    return name;
}

// A folder, a pipe or a device is no archive, and neither is an empty file.
bool readWholeRegularFile (const juce::File& file, juce::MemoryBlock& destination)
{
    // Reading into a local block leaves the destination untouched on failure.
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, MemoryBasedZipUncompressor::maxArchiveSize, bytes) != platform::RegularFileRead::read
        || bytes.isEmpty())
        return false;
    destination = std::move (bytes);
    return true;
}
} // namespace

//==============================================================================
MemoryBasedZipUncompressor::ZipInputStream::ZipInputStream (const juce::MemoryBlock& archiveData,
                                                            const ZipEntryHolder& entry)
    : archive (archiveData)
{
    const auto archiveSize = (juce::int64) archive.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());

    if (entry.headerOffset >= 0 && entry.headerOffset + localHeaderSize <= archiveSize)
    {
        const auto* header = bytes + entry.headerOffset;

        if (le32 (header) == localHeaderSignature)
        {
            // The name and extra lengths come from the local header, since they may differ from
            // those in the central directory. With a header at 0, a 5-byte name and no extra
            // field, the data starts at 30 + 5 = 35.
            dataStart = entry.headerOffset + localHeaderSize + le16 (header + 26) + le16 (header + 28);
            // The inner jmax keeps the upper limit from going negative when the lengths point past
            // the end of the archive.
            length = juce::jlimit ((juce::int64) 0, juce::jmax ((juce::int64) 0, archiveSize - dataStart), entry.compressedSize);
            headerFound = dataStart <= archiveSize;
        }
    }

    if (! headerFound)
        length = 0;
}

juce::int64 MemoryBasedZipUncompressor::ZipInputStream::getTotalLength() { return length; }
juce::int64 MemoryBasedZipUncompressor::ZipInputStream::getPosition() { return position; }

bool MemoryBasedZipUncompressor::ZipInputStream::setPosition (juce::int64 newPosition)
{
    position = juce::jlimit ((juce::int64) 0, length, newPosition);
    return true;
}

bool MemoryBasedZipUncompressor::ZipInputStream::isExhausted()
{
    return ! headerFound || position >= length;
}

int MemoryBasedZipUncompressor::ZipInputStream::read (void* destBuffer, int maxBytesToRead)
{
    if (isExhausted() || maxBytesToRead <= 0)
        return 0;

    // The minimum is taken in 64 bits and never exceeds maxBytesToRead, so the cast to int loses
    // nothing.
    const auto n = (int) juce::jmin ((juce::int64) maxBytesToRead, length - position);
    std::memcpy (destBuffer, static_cast<const char*> (archive.getData()) + dataStart + position, (size_t) n);
    position += n;
    return n;
}

//==============================================================================
MemoryBasedZipUncompressor::MemoryBasedZipUncompressor (const juce::File& file)
{
    if (readWholeRegularFile (file, archive))
        readDirectory();
}

MemoryBasedZipUncompressor::~MemoryBasedZipUncompressor() = default;

// Runs the three stages in order: the range check needs the parsed entries, and parsing needs the
// offset from the end record. On any failure the directory ends up empty, which callers see as
// getNumEntries() == 0.
void MemoryBasedZipUncompressor::readDirectory()
{
    int numEntries = 0;
    juce::int64 directoryOffset = 0;

    if (! findEndRecord (numEntries, directoryOffset))
        return;

    // Also gives entriesFitAndDoNotOverlap its precondition: whatever ends at or before
    // directoryOffset lies inside the archive.
    if (directoryOffset >= (juce::int64) archive.getSize() || numEntries == 0)
        return;

    // A damaged or hostile directory is dropped as a whole: an archive is either read as its
    // writer made it or not at all.
    if (! parseDirectory (numEntries, directoryOffset) || ! entriesFitAndDoNotOverlap (directoryOffset))
        entries.clear();
}

// The end record is searched backwards from the end of the file in steps of 22 bytes, within
// the last 1024 bytes, so a comment of up to 1012 bytes after it is allowed.
bool MemoryBasedZipUncompressor::findEndRecord (int& numEntries, juce::int64& directoryOffset) const
{
    const auto length = (juce::int64) archive.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());
    const auto lowestPosition = juce::jmax ((juce::int64) 0, length - endRecordSearchWindow);
    // Holds 22 fresh bytes plus 4 from the window after it in the file, because the test at i = 21
    // reads bytes 21 to 24.
    juce::uint8 window[endRecordSize + 4] = {};
    auto position = length;

    while (position > lowestPosition)
    {
        position = juce::jmax ((juce::int64) 0, position - endRecordSize);

        // The signature may straddle two windows: the first bytes of the window read before
        // follow this one.
        std::memmove (window + endRecordSize, window, 4);

        // True only for an archive shorter than 22 bytes, where position was clamped to 0.
        if (position + endRecordSize > length)
            return false;

        std::memcpy (window, bytes + position, endRecordSize);

        for (int i = 0; i < endRecordSize; ++i)
        {
            if (le32 (window + i) == endRecordSignature)
            {
                const auto recordStart = position + i;

                // The first signature met decides: if fewer than 22 bytes follow from its start,
                // the search ends instead of moving further back.
                if (recordStart + endRecordSize > length)
                    return false;

                // The total entry count is at offset 10 of the record and the directory's start at
                // offset 16. The start is widened from unsigned, so it cannot be negative.
                numEntries = le16 (bytes + recordStart + 10);
                directoryOffset = (juce::int64) le32 (bytes + recordStart + 16);
                return true;
            }
        }
    }

    return false;
}

// Walks the headers one after another, as each one's length is known only from its own fields. On
// failure the entries read so far remain, and readDirectory clears them.
bool MemoryBasedZipUncompressor::parseDirectory (int numEntries, juce::int64 directoryOffset)
{
    if (numEntries > maxNumEntries)
        return false;

    const auto length = (juce::int64) archive.getSize();
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());
    auto position = directoryOffset;
    entries.reserve ((size_t) numEntries);
    // No 16-bit value equals -1, so the first entry always computes its time.
    int lastDosTime = -1, lastDosDate = -1;
    juce::Time lastFileTime;

    for (int i = 0; i < numEntries; ++i)
    {
        // position never exceeds length here, thanks to the check that ends each round, so the
        // difference is not negative.
        if (length - position < centralHeaderSize)
            return false;

        const auto* header = bytes + position;

        if (le32 (header) != centralHeaderSignature)
            return false;

        const auto nameLength = le16 (header + 28);
        const auto extraLength = le16 (header + 30);
        const auto commentLength = le16 (header + 32);

        // decodeName reads the name straight from the archive, so the name must fit first. The
        // extra field and comment are only skipped, and the check after the advance covers them.
        if (position + centralHeaderSize + nameLength > length)
            return false;

        ZipEntryHolder entry;
        entry.name = decodeName (header + centralHeaderSize, nameLength);

        // A local time costs a look at the time zone file each; the entries of an archive
        // mostly share one date.
        const auto dosTime = le16 (header + 12);
        const auto dosDate = le16 (header + 14);
        if (dosTime != lastDosTime || dosDate != lastDosDate)
        {
            lastFileTime = parseFileTime (dosTime, dosDate);
            lastDosTime = dosTime;
            lastDosDate = dosDate;
        }
        entry.fileTime = lastFileTime;
        // Method 0 means stored; any other value is later read as deflate.
        entry.isCompressed = le16 (header + 10) != 0;
        entry.crc = le32 (header + 16);
        entry.compressedSize = (juce::int64) le32 (header + 20);
        entry.uncompressedSize = (juce::int64) le32 (header + 24);
        entry.headerOffset = (juce::int64) le32 (header + 42);

        // Byte 5 names the system that made the entry. Only for Unix do the upper 16 bits of the
        // external attributes hold a mode: 0100644 is masked to 0100000, a regular file. Otherwise
        // the type stays 0 and uncompressEntry does not test it.
        if (header[5] == unixHost)
            entry.unixFileType = (int) (le32 (header + 38) >> 16) & unixTypeMask;

        entries.push_back (std::move (entry));
        position += centralHeaderSize + nameLength + extraLength + commentLength;

        if (position > length)
            return false;
    }

    return true;
}

// Every entry's local header and data must lie before the central directory, the data of no two
// entries may share bytes (a small file must not inflate many times over), and the declared
// sizes must stay within the limits before anything is allocated for them.
bool MemoryBasedZipUncompressor::entriesFitAndDoNotOverlap (juce::int64 directoryOffset) const
{
    const auto* bytes = static_cast<const juce::uint8*> (archive.getData());
    std::vector<std::pair<juce::int64, juce::int64>> ranges;
    ranges.reserve (entries.size());
    // Sizes are below 2^32 and there are at most 1024 entries, so these 64-bit sums cannot
    // overflow.
    juce::int64 totalSize = 0;

    for (const auto& entry : entries)
    {
        if (entry.uncompressedSize > maxEntrySize)
            return false;

        totalSize += entry.uncompressedSize;

        if (totalSize > maxTotalUncompressedSize)
            return false;

        // Must come before the header is read below, since the offset is still an unchecked value
        // from the directory.
        if (entry.headerOffset + localHeaderSize > directoryOffset)
            return false;

        const auto* header = bytes + entry.headerOffset;

        if (le32 (header) != localHeaderSignature)
            return false;

        const auto dataStart = entry.headerOffset + localHeaderSize + le16 (header + 26) + le16 (header + 28);
        const auto dataEnd = dataStart + entry.compressedSize;

        if (dataEnd > directoryOffset)
            return false;

        // The range starts at the local header, so two entries sharing one header also count as
        // overlapping.
        ranges.emplace_back (entry.headerOffset, dataEnd);
    }

    // Once sorted by start, comparing neighbours is enough, because any overlap also shows up
    // between some adjacent pair. Ranges 0 to 50 and 50 to 90 pass, as the end is exclusive; 0 to
    // 50 and 49 to 90 do not.
    std::sort (ranges.begin(), ranges.end());

    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            return false;

    return true;
}

int MemoryBasedZipUncompressor::getNumEntries() const noexcept
{
    return (int) entries.size();
}

// The pointer stays valid as long as this object, because the directory does not change after
// construction.
const MemoryBasedZipUncompressor::ZipEntryHolder* MemoryBasedZipUncompressor::getEntry (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, getNumEntries()) ? &entries[(size_t) index] : nullptr;
}

juce::InputStream* MemoryBasedZipUncompressor::createStreamForEntry (int index)
{
    auto* stream = createUnbufferedStreamForEntry (index);

    if (stream == nullptr || ! getEntry (index)->isCompressed)
        return stream;

    // The buffer keeps small reads from each reaching the inflater; it owns the stream beneath it.
    // Stored entries are plain memory copies and gain nothing from it.
    return new juce::BufferedInputStream (stream, 32768, true);
}

juce::InputStream* MemoryBasedZipUncompressor::createUnbufferedStreamForEntry (int index)
{
    const auto* entry = getEntry (index);

    if (entry == nullptr)
        return nullptr;

    // The stream refers to the archive block without copying it, so it must not outlive this
    // object.
    auto* stream = new ZipInputStream (archive, *entry);

    if (! entry->isCompressed)
        return stream;

    // Zip data is raw deflate without a zlib header, hence deflateFormat. The size passed here
    // does not limit the output; the SubregionStream does, by ending at the declared size. Each
    // wrapper owns the one inside it, so deleting the outermost frees the chain.
    auto* inflater = new juce::GZIPDecompressorInputStream (stream, true, juce::GZIPDecompressorInputStream::deflateFormat,
                                                            entry->uncompressedSize);
    return new juce::SubregionStream (inflater, 0, entry->uncompressedSize, true);
}

juce::Result MemoryBasedZipUncompressor::uncompressEntry (int index)
{
    const auto* entry = getEntry (index);

    // The null tests let an index outside the directory fall through to the failed stream below;
    // after that check entry is known to be set.
    if (entry != nullptr && entry->name.endsWith ("/"))
        return juce::Result::fail ("Folder entry is not supported: " + entry->name);

    if (entry != nullptr && entry->unixFileType != 0 && entry->unixFileType != unixRegularFile)
        return juce::Result::fail ("Entry is not a regular file: " + entry->name);

    // Read in large chunks, so no buffer in between is needed.
    std::unique_ptr<juce::InputStream> stream (createUnbufferedStreamForEntry (index));

    if (stream == nullptr)
        return juce::Result::fail ("Failed to open the zip file for reading");

    // Read in fixed chunks: the declared size is only an upper bound, never an allocation.
    juce::MemoryOutputStream data;
    char chunk[readChunkSize];

    for (;;)
    {
        // A decoding error also ends the loop, and shows up as a wrong size or CRC below.
        const auto n = stream->read (chunk, (int) sizeof (chunk));

        if (n <= 0)
            break;

        data.write (chunk, (size_t) n);
    }

    // Catches data that ends early, and a stored entry whose two sizes differ.
    if ((juce::int64) data.getDataSize() != entry->uncompressedSize)
        return juce::Result::fail ("Entry data is incomplete: " + entry->name);

    // The size now equals the declared one, at most 4 MiB, so it fits uInt.
    if ((juce::uint32) ::crc32 (0L, static_cast<const Bytef*> (data.getData()), (uInt) data.getDataSize()) != entry->crc)
        return juce::Result::fail ("CRC-32 mismatch in entry: " + entry->name);

    uncompressed.emplace (entry->name, data.getMemoryBlock()); // the first entry of a name stays
    return juce::Result::ok();
}

// Stops at the first failure, but entries already uncompressed stay available. An empty directory
// gives ok, so success alone does not show that the archive was readable.
juce::Result MemoryBasedZipUncompressor::uncompressAll()
{
    for (int i = 0; i < getNumEntries(); ++i)
    {
        const auto result = uncompressEntry (i);

        if (result.failed())
            return result;
    }

    return juce::Result::ok();
}

// True only once the entry has been uncompressed; being listed in the directory is not enough.
bool MemoryBasedZipUncompressor::hasEntry (const juce::String& name) const
{
    return uncompressed.find (name) != uncompressed.end();
}

// An unknown name and an entry without data both give an empty block; hasEntry tells them apart.
const juce::MemoryBlock& MemoryBasedZipUncompressor::getEntryData (const juce::String& name) const
{
    const auto found = uncompressed.find (name);
    return found != uncompressed.end() ? found->second : emptyBlock;
}
