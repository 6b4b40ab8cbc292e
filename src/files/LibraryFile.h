#pragma once

#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_data
{
class LibraryData;
}

namespace r58417_file
{
// A library file: the favourites, 200 programs, 6 user scales and 6 user octaves.
class LibraryFileReader : public file::FileReader
{
public:
    explicit LibraryFileReader (r58417_data::LibraryData* library);
    // Resets the library, then copies what the file holds; 17 when it has no favourites.
    int read (const juce::File& file) override;

private:
    r58417_data::LibraryData* library;
};

class LibraryFileWriter : public file::FileWriter
{
public:
    explicit LibraryFileWriter (const r58417_data::LibraryData* library);
    int write (const juce::File& file) override;

private:
    const r58417_data::LibraryData* library;
};
} // namespace r58417_file
