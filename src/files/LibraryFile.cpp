/*
 * Moves a whole library to and from a file through the zip reader and writer classes. Reading
 * parses the file first and then fills the library's slots; writing gathers the same four kinds of
 * data in slot order before one final call creates the file.
 */
#include "files/LibraryFile.h"

#include "data/LibraryData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
LibraryFileReader::LibraryFileReader (r58417_data::LibraryData* libraryToFill) : library (libraryToFill) {}

int LibraryFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    if (const auto code = reader.read(); code != readNoError)
        return code;

    // The reset follows a successful parse, so an unreadable file leaves the library unchanged.
    // The missing-favourites code is returned after it, with the library in its initial state.
    library->initialize();

    if (reader.getNumFavoriteData() == 0)
        return readErrorFavoriteDataMissing;

    library->getFavoriteData() = reader.getFavoriteData (0);

    // Surplus items are ignored and missing ones leave their slots as reset: 250 programs fill 200
    // slots, and 150 leave the last 50 initial.
    for (int i = 0; i < juce::jmin (reader.getNumProgramData(), 200); ++i)
        library->getProgramData (i) = reader.getProgramData (i);

    for (int i = 0; i < juce::jmin (reader.getNumTuneScaleData(), 6); ++i)
        library->getTuneScaleData (i) = reader.getTuneScaleData (i);

    for (int i = 0; i < juce::jmin (reader.getNumTuneOctData(), 6); ++i)
        library->getTuneOctData (i) = reader.getTuneOctData (i);

    return readNoError;
}

LibraryFileWriter::LibraryFileWriter (const r58417_data::LibraryData* libraryToWrite) : library (libraryToWrite) {}

int LibraryFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addFavoriteData (library->getFavoriteData());

    for (int i = 0; i < 200; ++i)
        writer.addProgramData (library->getProgramData (i));

    for (int i = 0; i < 6; ++i)
        writer.addTuneScaleData (library->getTuneScaleData (i));

    for (int i = 0; i < 6; ++i)
        writer.addTuneOctData (library->getTuneOctData (i));

    return writer.writeToFile (file);
}
} // namespace r58417_file
