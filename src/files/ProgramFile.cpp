/*
 * Loads and saves one program through the zip library reader and writer, keeping only a pointer to
 * the caller's program, which must be non-null and alive during the call.
 */
#include "files/ProgramFile.h"

#include "data/ProgramData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
ProgramFileReader::ProgramFileReader (r58417_data::ProgramData* programToFill) : program (programToFill) {}

int ProgramFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    if (const auto code = reader.read(); code != readNoError)
        return code;

    // Checked before entry 0 is fetched; like a failed read, an empty list leaves the caller's
    // program unchanged.
    if (reader.getNumProgramData() == 0)
        return readErrorProgramDataMissing;

    *program = reader.getProgramData (0);
    return readNoError;
}

ProgramFileWriter::ProgramFileWriter (const r58417_data::ProgramData* programToWrite) : program (programToWrite) {}

int ProgramFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addProgramData (*program);
    return writer.writeToFile (file);
}
} // namespace r58417_file
