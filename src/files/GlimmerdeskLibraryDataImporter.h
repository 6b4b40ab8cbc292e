#pragma once

#include "files/FileReader.h"
#include "files/FileResultCodes.h"

namespace r58417_data
{
class LibraryData;
} // namespace r58417_data

namespace r58417_file
{
// Imports the 200 programs (record, programmer and comment) and the eight favourites from the
// older editor's all-data file (".qltne_all") into a library. The library is written as the file
// is read, so after a failure it holds what was read so far: import into a fresh library and keep
// it only on success. User scales and octaves are left alone.
class GlimmerdeskLibraryDataImporter : public file::FileReader
{
public:
    // The read result codes this reader gives, by what went wrong.
    enum Result
    {
        imported = r58417_file::readNoError,
        cannotOpenFile = r58417_file::readErrorOpenFile,
        sectionHeaderUnreadable = r58417_file::readErrorInvalidType1,
        fileHeaderUnreadable = r58417_file::readErrorInvalidType2,
        wrongFileTag = r58417_file::readErrorInvalidType3,
        programSectionHeaderUnreadable = r58417_file::readErrorInvalidType4,
        programEntryHeaderUnreadable = r58417_file::readErrorInvalidType5,
        wrongProgramEntryTag = r58417_file::readErrorInvalidType6,
        globalSectionHeaderUnreadable = r58417_file::readErrorInvalidType7,
        wrongGlobalSectionTag = r58417_file::readErrorInvalidType8,
        wrongProgramCount = r58417_file::readErrorInvalidProgramNumber
    };

    // Far above the size of any all-data file (about 125 KB), small enough to read into memory.
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    // The library must outlive the importer.
    explicit GlimmerdeskLibraryDataImporter (r58417_data::LibraryData* libraryToFill);
    ~GlimmerdeskLibraryDataImporter() override;

    int read (const juce::File& file) override;

    // The same import from a stream positioned anywhere; positions are taken from its start.
    int readFromStream (juce::InputStream& stream);

private:
    int readFileHeader (juce::InputStream& stream);
    int readProgramSection (juce::InputStream& stream);
    int readProgramEntry (juce::InputStream& stream, int programNumber);
    int readGlobalSection (juce::InputStream& stream);

    r58417_data::LibraryData* library;
};
} // namespace r58417_file
