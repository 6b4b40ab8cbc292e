#include "files/MemoryBasedZipBuilder.h"

#include <zlib.h>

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

void MemoryBasedZipBuilder::addEntry (const juce::String& name, const juce::MemoryBlock& data,
                                      int compressionLevel, const juce::String& storedPath)
{
    // Copy-constructed: JUCE's MemoryBlock assignment passes a null pointer to memcpy for an
    // empty block.
    entries.push_back (DataEntry { name, data, compressionLevel, storedPath.isEmpty() ? name : storedPath });
}

bool MemoryBasedZipBuilder::writeEntryData (DataEntry& entry, juce::MemoryOutputStream& storedBytes)
{
    std::unique_ptr<juce::GZIPCompressorOutputStream> compressor;
    juce::OutputStream* destination = &storedBytes;

    if (entry.compressionLevel > 0)
    {
        compressor = std::make_unique<juce::GZIPCompressorOutputStream> (
            storedBytes, juce::jlimit (1, 9, entry.compressionLevel), juce::GZIPCompressorOutputStream::windowBitsRaw);
        destination = compressor.get();
    }

    auto crc = ::crc32 (0L, Z_NULL, 0);
    const auto* bytes = static_cast<const Bytef*> (entry.data.getData());
    const auto total = entry.data.getSize();

    for (size_t done = 0; done < total;)
    {
        const auto n = (int) std::min ((size_t) chunkSize, total - done);
        crc = ::crc32 (crc, bytes + done, (uInt) n);

        if (! destination->write (bytes + done, (size_t) n))
            return false;

        done += (size_t) n;
    }

    if (compressor != nullptr)
    {
        compressor->flush();
        compressor.reset(); // ends the deflate stream
    }

    entry.crc = (juce::uint32) crc;
    return true;
}

bool MemoryBasedZipBuilder::writeCommonFields (juce::OutputStream& output, const DataEntry& entry)
{
    const auto nameLength = (int) entry.storedPath.getNumBytesAsUTF8();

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

bool MemoryBasedZipBuilder::writeToStream (juce::OutputStream& output)
{
    // The format's fields are 16 and 32 bits wide: an archive that would not fit them is refused
    // rather than written with wrapped numbers.
    if (entries.size() > 0xffff)
        return false;

    const auto archiveStart = output.getPosition();

    for (auto& entry : entries)
    {
        if (entry.storedPath.getNumBytesAsUTF8() > 0xffff || entry.data.getSize() > 0x7fffffff)
            return false;

        juce::MemoryOutputStream storedBytes (256);

        if (! writeEntryData (entry, storedBytes))
            return false;

        const auto offset = output.getPosition() - archiveStart;

        if (storedBytes.getDataSize() > 0x7fffffff || offset > 0x7fffffff)
            return false;

        entry.compressedSize = (int) storedBytes.getDataSize();
        entry.headerOffset = (int) offset;

        if (! writeLocalHeader (output, entry) || ! output.write (storedBytes.getData(), storedBytes.getDataSize()))
            return false;
    }

    const auto directoryStart = output.getPosition();

    for (const auto& entry : entries)
        if (! writeCentralDirectoryHeader (output, entry))
            return false;

    const auto directoryEnd = output.getPosition();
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
