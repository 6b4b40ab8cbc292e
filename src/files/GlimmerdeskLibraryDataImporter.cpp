/*
 * Walks an all-data file held in memory and copies its programs and favourites into a library.
 * After the file header, three sections are visited in file order, and the tag of each decides
 * which reader handles it. A section or entry reader expects the stream to stand on its header,
 * and on success leaves it at the end of the payload. Those ends are computed from the block's
 * start and stated payload size, not from how much was consumed.
 */
#include "files/GlimmerdeskLibraryDataImporter.h"

#include "data/LibraryData.h"
#include "files/GlimmerdeskFileHeaderReaderWriter.h"
#include "platform/RegularFileReader.h"

#include <array>

namespace r58417_file
{
namespace
{
const char* const fileTag = "8417AllD";
const char* const programSectionTag = "8417PrgS";
const char* const programEntryTag = "8417PrgD";
const char* const globalSectionTag = "8417GlbD";

// Contents are located with this fixed size, not with the header size stored in the file, which
// affects only where header.read() leaves the stream.
constexpr juce::int64 headerBytes = 32;
constexpr int sectionsInFile = 3;
constexpr uint32_t programsInSection = 200;
// The five parts of a program entry come to 448 + 32 + 24 + 64 + 24 = 592 bytes. With the header
// that is 624, so 200 entries packed this way take 124,800 bytes.
constexpr int programRecordBytes = 448;
constexpr int unusedAfterRecordBytes = 32;
constexpr int programmerBytes = 24;
constexpr int commentBytes = 64;
constexpr int unusedAfterCommentBytes = 24;
constexpr int globalBlockBytes = 96;
// The eight favourites are bytes 64 to 71 of the 96-byte block; slot 3 is byte 67.
constexpr int favoritesInGlobalBlock = 64;
constexpr int favoriteCount = 8;

// Reads up to the field's size; what the file does not hold stays 0, so a field cut short by
// the end of the file never carries stale or uninitialised bytes.
template <size_t size>
std::array<juce::uint8, size> readField (juce::InputStream& stream)
{
    std::array<juce::uint8, size> field {};
    stream.read (field.data(), (int) size);
    return field;
}

// The text up to the first NUL, one character per byte.
template <size_t size>
juce::String textOfField (const std::array<juce::uint8, size>& field)
{
    // Each byte becomes the character of the same code, so 128 to 255 give U+0080 to U+00FF and
    // are not decoded as UTF-8. A field without a NUL is used in full.
    juce::String text;
    for (auto byte : field)
    {
        if (byte == 0)
            break;
        text += juce::String::charToString ((juce::juce_wchar) byte);
    }
    return text;
}

// Positions come from 32-bit sizes in the file; the stream simply reads nothing beyond its end.
void moveTo (juce::InputStream& stream, juce::int64 position)
{
    stream.setPosition (position);
}
} // namespace

GlimmerdeskLibraryDataImporter::GlimmerdeskLibraryDataImporter (r58417_data::LibraryData* libraryToFill)
    : library (libraryToFill)
{
}

GlimmerdeskLibraryDataImporter::~GlimmerdeskLibraryDataImporter() = default;

int GlimmerdeskLibraryDataImporter::read (const juce::File& file)
{
    // Only a regular file, read whole: a folder, a named pipe or a device cannot be opened as an
    // all-data file, and neither can a file far bigger than any all-data file.
    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, maxFileBytes, bytes) != platform::RegularFileRead::read)
        return cannotOpenFile;
    // With false the stream refers to the block instead of copying it, so the block has to outlive
    // the stream.
    juce::MemoryInputStream stream (bytes, false);
    return readFromStream (stream);
}

int GlimmerdeskLibraryDataImporter::readFromStream (juce::InputStream& stream)
{
    if (library == nullptr)
        return cannotOpenFile;

    if (const auto result = readFileHeader (stream); result != imported)
        return result;

    for (int section = 0; section < sectionsInFile; ++section)
    {
        const auto start = stream.getPosition();
        GlimmerdeskFileHeaderReaderWriter header (stream);
        if (header.read() != 0)
            return sectionHeaderUnreadable;
        // The header was only peeked at to learn the tag; the section readers read it again and
        // must start on it.
        moveTo (stream, start);

        int result = imported;
        // Sections may come in either order. One with another tag leaves the result at imported
        // and is stepped over.
        if (header.getTag() == programSectionTag)
            result = readProgramSection (stream);
        else if (header.getTag() == globalSectionTag)
            result = readGlobalSection (stream);
        if (result != imported)
            return result;

        // The section readers already end here; the move is needed for a skipped section, where
        // the stream still stands on its header. A section at 32 with a payload of 96 ends at 160.
        moveTo (stream, start + headerBytes + header.getPayloadSize());
    }
    return imported;
}

int GlimmerdeskLibraryDataImporter::readFileHeader (juce::InputStream& stream)
{
    moveTo (stream, 0);
    GlimmerdeskFileHeaderReaderWriter header (stream);
    if (header.read() != 0)
        return fileHeaderUnreadable;
    if (header.getTag() != fileTag)
        return wrongFileTag;
    moveTo (stream, headerBytes);
    return imported;
}

int GlimmerdeskLibraryDataImporter::readProgramSection (juce::InputStream& stream)
{
    const auto start = stream.getPosition();
    GlimmerdeskFileHeaderReaderWriter header (stream);
    if (header.read() != 0)
        return programSectionHeaderUnreadable;
    // Checked before the first entry, so a wrong count leaves the programs untouched.
    if (header.getCount() != programsInSection)
        return wrongProgramCount;

    moveTo (stream, start + headerBytes);
    // Each entry ends where the next one starts. The first failure stops the loop with the earlier
    // programs already stored.
    for (int program = 0; program < (int) programsInSection; ++program)
        if (const auto result = readProgramEntry (stream, program); result != imported)
            return result;

    moveTo (stream, start + headerBytes + header.getPayloadSize());
    return imported;
}

int GlimmerdeskLibraryDataImporter::readProgramEntry (juce::InputStream& stream, int programNumber)
{
    const auto start = stream.getPosition();
    GlimmerdeskFileHeaderReaderWriter header (stream);
    if (header.read() != 0)
        return programEntryHeaderUnreadable;
    if (header.getTag() != programEntryTag)
        return wrongProgramEntryTag;

    moveTo (stream, start + headerBytes);
    const auto record = readField<programRecordBytes> (stream);
    // Read only to advance the stream to the programmer field; the bytes are dropped.
    readField<unusedAfterRecordBytes> (stream);
    const auto programmer = readField<programmerBytes> (stream);
    const auto comment = readField<commentBytes> (stream);
    readField<unusedAfterCommentBytes> (stream);

    // The library is touched only after the entry's header and tag were accepted. The record is
    // local to this call, so the pointer handed over is valid no longer than that.
    auto& program = library->getProgramData (programNumber);
    program.setProgramBinary (record.data());
    program.getProgramInformation().setProgrammer (textOfField (programmer));
    program.getProgramInformation().setComment (textOfField (comment));

    moveTo (stream, start + headerBytes + header.getPayloadSize());
    return imported;
}

int GlimmerdeskLibraryDataImporter::readGlobalSection (juce::InputStream& stream)
{
    const auto start = stream.getPosition();
    GlimmerdeskFileHeaderReaderWriter header (stream);
    if (header.read() != 0)
        return globalSectionHeaderUnreadable;
    if (header.getTag() != globalSectionTag)
        return wrongGlobalSectionTag;

    moveTo (stream, start + headerBytes);
    // Bytes missing at the end of the file read as 0, so favourites cut off there are stored as 0.
    const auto global = readField<globalBlockBytes> (stream);
    for (int slot = 0; slot < favoriteCount; ++slot)
        library->getFavoriteData().setFavorite (0, slot, global[(size_t) (favoritesInGlobalBlock + slot)]);

    moveTo (stream, start + headerBytes + header.getPayloadSize());
    return imported;
}
} // namespace r58417_file
