/*
 * Builds a zip archive from entries held in memory. Adding an entry only queues a copy; writing
 * first compresses the entries, on several threads if there are enough, and then emits local
 * headers with data, the central directory and the end record from the calling thread. The
 * compression pass sets each entry's CRC, and the output pass its compressed size and offset,
 * which the central directory needs, so the order is fixed. Nothing reaches the output before all
 * entries are compressed.
 */
#include "files/MemoryBasedZipBuilder.h"

#include <zlib.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace
{
constexpr int chunkSize = 2048;
constexpr int localHeaderSignature = 0x04034b50;
constexpr int centralHeaderSignature = 0x02014b50;
constexpr int endRecordSignature = 0x06054b50;
constexpr int versionNeeded = 10;
constexpr int versionMadeBy = 20;
} // namespace

MemoryBasedZipBuilder::MemoryBasedZipBuilder() = default;
MemoryBasedZipBuilder::~MemoryBasedZipBuilder() = default;

// An empty storedPath stores the entry under its name, and a level of 0 or below keeps its bytes
// uncompressed. Equal names are not merged: both entries are written.
void MemoryBasedZipBuilder::addEntry (const juce::String& name, const juce::MemoryBlock& data,
                                      int compressionLevel, const juce::String& storedPath)
{
    // Copy-constructed: JUCE's MemoryBlock assignment passes a null pointer to memcpy for an
    // empty block.
    entries.push_back (DataEntry { name, data, compressionLevel, storedPath.isEmpty() ? name : storedPath });
}

// A raw deflate stream (no zlib or gzip wrapper, 2^15 window) kept by each worker for all the
// entries it stores and reset per entry: setting a stream up allocates and clears about 300 KB, which for the 426
// small entries of a library cost more than compressing them.
struct MemoryBasedZipBuilder::RawDeflater
{
    RawDeflater() = default;
    // zlib's internal state points back at its z_stream, so the object must stay where it was set
    // up. Deleting the move also removes the implicit copy.
    RawDeflater (RawDeflater&&) = delete;

    z_stream stream {};
    bool valid = false;
    int level = 0;

    ~RawDeflater()
    {
        if (valid)
            deflateEnd (&stream);
    }

    // Readies the stream for a new entry: the first call allocates it, later ones reset it and
    // keep its memory.
    bool begin (int newLevel)
    {
        if (! valid)
        {
            // The minus sign on MAX_WBITS selects raw deflate; the zip headers carry the checksum
            // and sizes that a wrapper would hold.
            valid = deflateInit2 (&stream, newLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
            level = newLevel;
            return valid;
        }

        if (deflateReset (&stream) != Z_OK)
            return false;

        // A reset keeps the old level. Changing it straight afterwards means there is no pending
        // input to be compressed at the old level first.
        if (newLevel != level)
        {
            if (deflateParams (&stream, newLevel, Z_DEFAULT_STRATEGY) != Z_OK)
                return false;

            level = newLevel;
        }

        return true;
    }

    // Feeds one piece of input and drains the output it yields. With Z_NO_FLUSH zlib may hold data
    // back, so an entry is complete only after a call with Z_FINISH.
    bool write (const Bytef* data, size_t size, int flush, juce::OutputStream& output)
    {
        stream.next_in = const_cast<Bytef*> (data);
        stream.avail_in = (uInt) size;
        Bytef buffer[16384];

        for (;;)
        {
            stream.next_out = buffer;
            stream.avail_out = (uInt) sizeof (buffer);
            const auto result = ::deflate (&stream, flush);

            // Z_BUF_ERROR is not fatal: it only says that this call could make no progress, as
            // when the round before used up the input and exactly filled the buffer.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return false;

            const auto produced = sizeof (buffer) - stream.avail_out;

            if (produced > 0 && ! output.write (buffer, produced))
                return false;

            // When finishing, only Z_STREAM_END counts. Otherwise the piece is done once the input
            // is used up and the buffer has room left; a full buffer may mean that more output is
            // waiting, so the loop goes round again.
            if (flush == Z_FINISH ? result == Z_STREAM_END : (stream.avail_in == 0 && stream.avail_out != 0))
                return true;

            if (result == Z_BUF_ERROR && produced == 0)
                return false; // no progress is possible
        }
    }
};

bool MemoryBasedZipBuilder::writeEntryData (DataEntry& entry, juce::MemoryOutputStream& storedBytes, RawDeflater& deflater)
{
    const bool compress = entry.compressionLevel > 0;

    // Levels above 9 are lowered to 9; levels of 0 and below skip the deflater.
    if (compress && ! deflater.begin (juce::jlimit (1, 9, entry.compressionLevel)))
        return false;

    auto crc = ::crc32 (0L, nullptr, 0);
    const auto* bytes = static_cast<const Bytef*> (entry.data.getData());
    const auto total = entry.data.getSize();

    // The CRC covers the uncompressed bytes, as zip requires, so it is updated before compression.
    // An entry of 5000 bytes passes as 2048, 2048 and 904.
    for (size_t done = 0; done < total;)
    {
        const auto n = std::min ((size_t) chunkSize, total - done);
        crc = ::crc32 (crc, bytes + done, (uInt) n);

        if (! (compress ? deflater.write (bytes + done, n, Z_NO_FLUSH, storedBytes) : storedBytes.write (bytes + done, n)))
            return false;

        done += n;
    }

    // Flushes what zlib held back and ends the stream. An empty entry skips the loop but still
    // gets a short, complete deflate stream here.
    if (compress && ! deflater.write (nullptr, 0, Z_FINISH, storedBytes))
        return false;

    entry.crc = (juce::uint32) crc;
    return true;
}

// Writes the fields that both header kinds share in the same order, so the two copies agree. The
// CRC and compressed size must be set before this is called.
bool MemoryBasedZipBuilder::writeCommonFields (juce::OutputStream& output, const DataEntry& entry)
{
    // Counted in bytes, not characters: "é" takes 2.
    const auto nameLength = (int) entry.storedPath.getNumBytesAsUTF8();

    // JUCE writes these integers little-endian, as zip requires. Method 8 means deflate and 0
    // stored, so the level test has to match the one in writeEntryData().
    return output.writeShort (versionNeeded)
        && output.writeShort (0) // flags
        && output.writeShort (entry.compressionLevel > 0 ? 8 : 0)
        && output.writeShort (dosTime)
        && output.writeShort (dosDate)
        && output.writeInt ((int) entry.crc)
        && output.writeInt (entry.compressedSize)
        && output.writeInt ((int) entry.data.getSize())
        && output.writeShort ((short) nameLength)
        && output.writeShort (0); // extra field length
}

bool MemoryBasedZipBuilder::writeLocalHeader (juce::OutputStream& output, const DataEntry& entry)
{
    return output.writeInt (localHeaderSignature)
        && writeCommonFields (output, entry)
        && output.write (entry.storedPath.toRawUTF8(), entry.storedPath.getNumBytesAsUTF8());
}

bool MemoryBasedZipBuilder::writeCentralDirectoryHeader (juce::OutputStream& output, const DataEntry& entry)
{
    return output.writeInt (centralHeaderSignature)
        && output.writeShort (versionMadeBy)
        && writeCommonFields (output, entry)
        && output.writeShort (0) // file comment length
        && output.writeShort (0) // disk number start
        && output.writeShort (0) // internal attributes
        && output.writeInt (0)   // external attributes
        && output.writeInt (entry.headerOffset)
        && output.write (entry.storedPath.toRawUTF8(), entry.storedPath.getNumBytesAsUTF8());
}

bool MemoryBasedZipBuilder::storeEntries (std::vector<juce::MemoryBlock>& stored)
{
    // The integer division gives 0 for a small archive, which the lower limit lifts to 1: the
    // calling thread then does all the work.
    const auto numWorkers = (size_t) juce::jlimit (1, juce::jmin (maxCompressingThreads, juce::SystemStats::getNumCpus()),
                                                   (int) entries.size() / entriesPerCompressingThread);
    // Sized once and not resized, because the helper threads hold references to its elements.
    std::vector<RawDeflater> deflaters (numWorkers);
    std::atomic<size_t> nextEntry { 0 };
    std::atomic<bool> failed { false };

    // Each entry is stored by one worker, which alone writes its CRC and its stored bytes.
    const auto storeUntilDone = [&] (RawDeflater& deflater)
    {
        // The atomic increment hands each index to one worker. After a failure the others stop at
        // their next entry.
        for (auto i = nextEntry++; i < entries.size() && ! failed; i = nextEntry++)
        {
            juce::MemoryOutputStream storedBytes (256);

            if (! writeEntryData (entries[i], storedBytes, deflater))
                failed = true;
            else
                stored[i] = storedBytes.getMemoryBlock();
        }
    };

    std::vector<std::thread> helpers;
    // Starts at 1 because the first deflater belongs to the calling thread.
    for (size_t w = 1; w < numWorkers; ++w)
    {
        try
        {
            helpers.emplace_back (storeUntilDone, std::ref (deflaters[w]));
        }
        catch (const std::system_error&)
        {
            break; // no more threads: the others, this one included, do the rest
        }
    }

    storeUntilDone (deflaters[0]);

    // The helpers use this function's locals by reference, so they must end before it returns;
    // joining also makes their results visible here.
    for (auto& helper : helpers)
        helper.join();

    return ! failed;
}

bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& output)
{
    // The format's fields are 16 and 32 bits wide: an archive that would not fit them is refused
    // rather than written with wrapped numbers.
    if (entries.size() > 0xffff)
        return false;

    for (const auto& entry : entries)
        if (entry.storedPath.getNumBytesAsUTF8() > 0xffff || entry.data.getSize() > 0x7fffffff)
            return false;

    std::vector<juce::MemoryBlock> stored (entries.size());

    if (! storeEntries (stored))
        return false;

    // Offsets count from here, so the archive may follow other content in the stream: with a start
    // of 500, an entry at 620 gets offset 120.
    const auto archiveStart = output.getPosition();

    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& entry = entries[i];
        const auto offset = output.getPosition() - archiveStart;

        // Sizes and offsets are kept as int, hence the limit. On a failure from here on, the
        // output may already hold part of the archive.
        if (stored[i].getSize() > 0x7fffffff || offset > 0x7fffffff)
            return false;

        entry.compressedSize = (int) stored[i].getSize();
        entry.headerOffset = (int) offset;

        if (! writeLocalHeader (output, entry) || ! output.write (stored[i].getData(), stored[i].getSize()))
            return false;
    }

    const auto directoryStart = output.getPosition();

    for (const auto& entry : entries)
        if (! writeCentralDirectoryHeader (output, entry))
            return false;

    const auto directoryEnd = output.getPosition();
    // The cast may turn the count negative, 40,000 into -25,536, but the 16 bits written stay the
    // same.
    const auto numEntries = (short) entries.size();

    return output.writeInt (endRecordSignature)
        && output.writeShort (0) // this disk
        && output.writeShort (0) // disk of the central directory
        && output.writeShort (numEntries)
        && output.writeShort (numEntries)
        && output.writeInt ((int) (directoryEnd - directoryStart))
        && output.writeInt ((int) (directoryStart - archiveStart))
        && output.writeShort (0); // comment length
}
