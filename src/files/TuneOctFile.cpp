/*
 * Moves one user octave between a caller's record and a zip container, leaving the format to
 * ZipLibraryFileReader and ZipLibraryFileWriter.
 */
#include "files/TuneOctFile.h"

#include "data/TuneOctData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
TuneOctFileReader::TuneOctFileReader (r58417_data::TuneOctData* dataToFill) : data (dataToFill) {}

int TuneOctFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    if (const auto code = reader.read(); code != readNoError)
        return code;

    // A valid container with records of other kinds only gets past read and is turned away here,
    // before the caller's record is touched.
    if (reader.getNumTuneOctData() == 0)
        return readErrorTuneOctDataMissing;

    *data = reader.getTuneOctData (0);
    return readNoError;
}

TuneOctFileWriter::TuneOctFileWriter (const r58417_data::TuneOctData* dataToWrite) : data (dataToWrite) {}

int TuneOctFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addTuneOctData (*data);
    return writer.writeToFileWithoutFavorites (file);
}
} // namespace r58417_file
