#pragma once

#include "files/MemoryBasedZipBuilder.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace r58417_data
{
class FavoriteData;
class PresetInformation;
class ProgramData;
class TuneScaleData;
class TuneOctData;
} // namespace r58417_data

namespace r58417_file
{
// Collects the entries of one library container (a zip archive holding a binary and an
// information entry per program, user scale and user octave, the favourites, the preset-pack
// information and, last, the index "FileInformation.xml") and writes it to a file safely.
class ZipLibraryFileWriter
{
public:
    struct FileInformation
    {
        // The entry name (favourites, preset information) or the base name "Prog_000"...
        juce::String name;
    };

    ZipLibraryFileWriter();
    ~ZipLibraryFileWriter();

    bool addFavoriteData (const r58417_data::FavoriteData& favorites);
    bool addProgramData (const r58417_data::ProgramData& program);
    bool addPresetInformation (const r58417_data::PresetInformation& information);
    bool addTuneScaleData (const r58417_data::TuneScaleData& scale);
    bool addTuneOctData (const r58417_data::TuneOctData& octave);

    // Write result codes: 0 written, 1 the existing file cannot be replaced, 2 the file cannot be
    // opened for writing, 3 the archive cannot be built or written. The file that was there stays
    // as it was unless 0 is returned.
    int writeToFile (const juce::File& file);
    int writeToFileWithoutFavorites (const juce::File& file); // user-scale and user-octave files

private:
    int write (const juce::File& file, bool withFavorites);
    std::unique_ptr<juce::XmlElement> createIndex (bool withFavorites) const;
    void addXmlEntry (const juce::String& name, const juce::XmlElement& element);
    void addBinaryEntry (const juce::String& name, const void* data, size_t size);

    MemoryBasedZipBuilder builder;
    std::vector<FileInformation> favoriteFiles, programFiles, presetInformationFiles, tuneScaleFiles, tuneOctFiles;
    bool indexAdded = false;

    JUCE_DECLARE_NON_COPYABLE (ZipLibraryFileWriter)
};
} // namespace r58417_file
