/*
 * Moves a pack between memory and a zip library file by way of the library reader and writer,
 * taking the preset information first and then the programs by index.
 */
#include "files/PresetFile.h"

#include "data/PresetData.h"
#include "files/FileResultCodes.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"

namespace r58417_file
{
PresetFileReader::PresetFileReader (r58417_data::PresetData* packToFill) : pack (packToFill) {}

int PresetFileReader::read (const juce::File& file)
{
    ZipLibraryFileReader reader (file);

    // The pack is cleared only after this check, so an unreadable file leaves it as it was.
    if (const auto code = reader.read(); code != readNoError)
        return code;

    pack->initialize();

    if (reader.getNumPresetInformation() == 0)
        return readErrorPresetInformationMissing;

    pack->getPresetInformation() = reader.getPresetInformation (0);

    // Programs beyond 200 are ignored; with fewer, say 150, slots 150 to 199 keep their state from
    // initialize().
    for (int i = 0; i < juce::jmin (reader.getNumProgramData(), 200); ++i)
    {
        auto& program = pack->getProgramData (i);
        program = reader.getProgramData (i);
        program.updateDigest();
    }

    return readNoError;
}

PresetFileWriter::PresetFileWriter (const r58417_data::PresetData* packToWrite) : pack (packToWrite) {}

int PresetFileWriter::write (const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addPresetInformation (pack->getPresetInformation());

    // Writes all 200 slots, so positions survive a round trip.
    for (int i = 0; i < 200; ++i)
        writer.addProgramData (pack->getProgramData (i));

    return writer.writeToFile (file);
}
} // namespace r58417_file
