#pragma once

#include "data/FavoriteData.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/MemoryBasedZipUncompressor.h"

#include <vector>

namespace r58417_file
{
// Reads a library container: uncompresses the archive, checks its index "FileInformation.xml"
// and reads every entry it lists into records. The reader never writes to the caller's data;
// the per-kind readers copy the records out after a successful read.
class ZipLibraryFileReader
{
public:
    struct FavoriteFileInformation
    {
        juce::String fileName;
        r58417_data::FavoriteData data;
    };

    struct PresetInformationFileInformation
    {
        juce::String fileName;
        r58417_data::PresetInformation data;
    };

    struct ProgramFileInformation
    {
        juce::String informationFileName, binaryFileName;
        r58417_data::ProgramData data;
    };

    struct TuneScaleFileInformation
    {
        juce::String informationFileName, binaryFileName;
        r58417_data::TuneScaleData data;
    };

    struct TuneOctFileInformation
    {
        juce::String informationFileName, binaryFileName;
        r58417_data::TuneOctData data;
    };

    explicit ZipLibraryFileReader (const juce::File& file);
    ~ZipLibraryFileReader();

    // Read result codes: 0 success, 13 made for another product, 14 not a readable archive or
    // no entries, 15 index missing or not XML, 16 index without its root, "Product" or
    // "Contents", 17 to 22 a listed entry is missing, 23 to 30 a listed entry cannot be read.
    int read();

    int getNumFavoriteData() const noexcept { return (int) favorites.size(); }
    int getNumProgramData() const noexcept { return (int) programs.size(); }
    int getNumPresetInformation() const noexcept { return (int) presetInformation.size(); }
    int getNumTuneScaleData() const noexcept { return (int) tuneScales.size(); }
    int getNumTuneOctData() const noexcept { return (int) tuneOcts.size(); }

    // Callers ask indices from 0 to count - 1, after read returned 0.
    const r58417_data::FavoriteData& getFavoriteData (int i) const { return favorites.at ((size_t) i).data; }
    const r58417_data::ProgramData& getProgramData (int i) const { return programs.at ((size_t) i).data; }
    const r58417_data::PresetInformation& getPresetInformation (int i) const { return presetInformation.at ((size_t) i).data; }
    const r58417_data::TuneScaleData& getTuneScaleData (int i) const { return tuneScales.at ((size_t) i).data; }
    const r58417_data::TuneOctData& getTuneOctData (int i) const { return tuneOcts.at ((size_t) i).data; }

private:
    int readIndex();
    void listContents (const juce::XmlElement& contents, bool withFavorites);
    int readEntries();
    std::unique_ptr<juce::XmlElement> parseEntry (const juce::String& name) const;

    MemoryBasedZipUncompressor zip;
    std::vector<FavoriteFileInformation> favorites;
    std::vector<PresetInformationFileInformation> presetInformation;
    std::vector<ProgramFileInformation> programs;
    std::vector<TuneScaleFileInformation> tuneScales;
    std::vector<TuneOctFileInformation> tuneOcts;

    JUCE_DECLARE_NON_COPYABLE (ZipLibraryFileReader)
};
} // namespace r58417_file
