#pragma once

#include "files/FileReader.h"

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
    enum Result
    {
        imported = 0,
        cannotOpenFile = 1,
        sectionHeaderUnreadable = 3,
        fileHeaderUnreadable = 4,
        wrongFileTag = 5,
        programSectionHeaderUnreadable = 6,
        programEntryHeaderUnreadable = 7,
        wrongProgramEntryTag = 8,
        globalSectionHeaderUnreadable = 9,
        wrongGlobalSectionTag = 10,
        wrongProgramCount = 12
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
