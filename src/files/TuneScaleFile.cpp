/*
 * Moves one user scale between a caller's record and a zip container, leaving the format to
 * ZipLibraryFileReader and ZipLibraryFileWriter.
 */
#include "files/TuneScaleFile.h"

#include "data/TuneScaleData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
TuneScaleFileReader::TuneScaleFileReader (r58417_data::TuneScaleData* dataToFill) : data (dataToFill) {}

int TuneScaleFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    if (const auto code = reader.read(); code != readNoError)
        return code;

    // The container can be valid and still list no user scale; returning here keeps index 0 within
    // the list and the caller's record unchanged.
    if (reader.getNumTuneScaleData() == 0)
        return readErrorTuneScaleDataMissing;

    *data = reader.getTuneScaleData (0);
    return readNoError;
}

TuneScaleFileWriter::TuneScaleFileWriter (const r58417_data::TuneScaleData* dataToWrite) : data (dataToWrite) {}

int TuneScaleFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addTuneScaleData (*data);
    return writer.writeToFileWithoutFavorites (file);
}
} // namespace r58417_file
