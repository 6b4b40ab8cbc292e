/*
 * Reads and writes a file with one user scale or user octave through one template for both kinds.
 * A table of member pointers per kind names the functions of the zip classes to call, and an
 * overload on the record type picks the table at compile time. Reading loads the whole container
 * before copying out one record; writing adds one record to a fresh container.
 */
#include "files/TuneFile.h"

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
namespace
{
// Where the zip reader and writer keep the records of one kind, and the code of a file without one.
template <class Tune>
struct TuneEntries
{
    int (ZipLibraryFileReader::*count)() const noexcept;
    const Tune& (ZipLibraryFileReader::*get)(int) const;
    bool (ZipLibraryFileWriter::*add)(const Tune&);
    int missingCode;
};

const TuneEntries<r58417_data::TuneScaleData> scaleEntries { &ZipLibraryFileReader::getNumTuneScaleData, &ZipLibraryFileReader::getTuneScaleData,
                                                             &ZipLibraryFileWriter::addTuneScaleData, readErrorTuneScaleDataMissing };
const TuneEntries<r58417_data::TuneOctData> octaveEntries { &ZipLibraryFileReader::getNumTuneOctData, &ZipLibraryFileReader::getTuneOctData,
                                                            &ZipLibraryFileWriter::addTuneOctData, readErrorTuneOctDataMissing };

// The argument only selects the overload; its contents are not read.
const auto& entriesOf (const r58417_data::TuneScaleData&) { return scaleEntries; }
const auto& entriesOf (const r58417_data::TuneOctData&) { return octaveEntries; }
} // namespace

template <class Tune>
int TuneFileReaderOf<Tune>::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    if (const auto code = reader.read(); code != readNoError)
        return code;

    const auto& entries = entriesOf (*data);
    // The caller's record is assigned after this check, so a failed read leaves it unchanged.
    if ((reader.*entries.count)() == 0)
        return entries.missingCode;

    *data = (reader.*entries.get) (0);
    return readNoError;
}

template <class Tune>
int TuneFileWriterOf<Tune>::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    (writer.*entriesOf (*data).add) (*data);
    return writer.writeToFileWithoutFavorites (file);
}

// The template bodies are in this source file, so a kind used elsewhere needs its instantiation
// here, or linking fails.
template class TuneFileReaderOf<r58417_data::TuneScaleData>;
template class TuneFileWriterOf<r58417_data::TuneScaleData>;
template class TuneFileReaderOf<r58417_data::TuneOctData>;
template class TuneFileWriterOf<r58417_data::TuneOctData>;
} // namespace r58417_file
