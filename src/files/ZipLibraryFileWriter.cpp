/*
 * Gathers data records as zip entries and writes them, with an XML index, as one archive file.
 * Each add method serialises its record straight into the builder and notes its name in the list
 * for its kind; those lists number the next record and later feed the index. write turns them into
 * the index, adds that as the last entry, builds the archive in memory and passes it to
 * SafeFileWriter. The add calls therefore have to come before the one write a writer allows.
 */
#include "files/ZipLibraryFileWriter.h"

#include "data/FavoriteData.h"
#include "data/InformationXmlReaderWriter.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "platform/SafeFileWriter.h"
#include "files/XmlEntryParser.h"
#include "files/ZipLibraryFileLayout.h"

namespace r58417_file
{
namespace
{
// Pads the count to at least three digits: 7 gives "007" after the prefix, 1000 gives "1000".
juce::String makeBaseName (const char* prefix, size_t count)
{
    return prefix + juce::String::formatted ("%03d", (int) count);
}

void addFileList (juce::XmlElement& contents, const char* tag, const std::vector<ZipLibraryFileWriter::FileInformation>& files)
{
    for (const auto& file : files)
        contents.createNewChildElement (tag)->createNewChildElement (layout::fileTag)->addTextElement (file.name);
}

void addPairList (juce::XmlElement& contents, const char* tag, const char* binaryTag, const char* informationSuffix,
                  const char* binarySuffix, const std::vector<ZipLibraryFileWriter::FileInformation>& files)
{
    for (const auto& file : files)
    {
        // The suffixes have to be the ones the add method used for this kind, since these two
        // texts name the entries a reader will look up in the archive.
        auto* element = contents.createNewChildElement (tag);
        element->createNewChildElement (layout::informationTag)->addTextElement (file.name + informationSuffix);
        element->createNewChildElement (binaryTag)->addTextElement (file.name + binarySuffix);
    }
}
} // namespace

ZipLibraryFileWriter::ZipLibraryFileWriter() = default;
ZipLibraryFileWriter::~ZipLibraryFileWriter() = default;

void ZipLibraryFileWriter::addXmlEntry (const juce::String& name, const juce::XmlElement& element)
{
    builder.addEntry (name, file::xmlToUtf8Block (element), layout::compressionLevel, {});
}

void ZipLibraryFileWriter::addBinaryEntry (const juce::String& name, const void* data, size_t size)
{
    // The block copies the bytes, so the caller's buffer need not outlive this call.
    builder.addEntry (name, juce::MemoryBlock (data, size), layout::compressionLevel, {});
}

bool ZipLibraryFileWriter::addFavoriteData (const r58417_data::FavoriteData& favorites)
{
    // The entry name is fixed, not numbered, so a second call would pass the builder the same name
    // again and list it twice in the index. The result is true in every case; a failure to build
    // the archive shows in the code that write returns.
    const auto element = r58417_data::FavoriteDataXmlReaderWriter().createXml (favorites);
    addXmlEntry (layout::favoriteEntryName, *element);
    favoriteFiles.push_back ({ layout::favoriteEntryName });
    return true;
}

bool ZipLibraryFileWriter::addPresetInformation (const r58417_data::PresetInformation& information)
{
    const auto element = r58417_data::PresetInformationXmlReaderWriter().createXml (information);
    addXmlEntry (layout::presetInformationEntryName, *element);
    presetInformationFiles.push_back ({ layout::presetInformationEntryName });
    return true;
}

bool ZipLibraryFileWriter::addProgramData (const r58417_data::ProgramData& program)
{
    // The list's size before push_back is this record's number: the first program gets 000, the
    // second 001. Both entries and the list must share this base name, because the index derives
    // the entry names from it.
    const auto base = makeBaseName (layout::programPrefix, programFiles.size());
    addBinaryEntry (base + layout::programBinarySuffix, program.getProgramBinary(), r58417_data::programBinarySize);
    addXmlEntry (base + layout::programInformationSuffix, *r58417_data::ProgramInformationXmlReaderWriter().createXml (program));
    programFiles.push_back ({ base });
    return true;
}

bool ZipLibraryFileWriter::addTuneScaleData (const r58417_data::TuneScaleData& scale)
{
    // Numbered by its own list, so scales start at 000 however many programs were added.
    const auto base = makeBaseName (layout::tuneScalePrefix, tuneScaleFiles.size());
    addBinaryEntry (base + layout::tuneScaleBinarySuffix, scale.getTuneScaleBinary(), r58417_data::tuneScaleBinarySize);
    addXmlEntry (base + layout::tuneScaleInformationSuffix, *r58417_data::TuneScaleInformationXmlReaderWriter().createXml (scale));
    tuneScaleFiles.push_back ({ base });
    return true;
}

bool ZipLibraryFileWriter::addTuneOctData (const r58417_data::TuneOctData& octave)
{
    const auto base = makeBaseName (layout::tuneOctPrefix, tuneOctFiles.size());
    addBinaryEntry (base + layout::tuneOctBinarySuffix, octave.getTuneOctBinary(), r58417_data::tuneOctBinarySize);
    addXmlEntry (base + layout::tuneOctInformationSuffix, *r58417_data::TuneOctInformationXmlReaderWriter().createXml (octave));
    tuneOctFiles.push_back ({ base });
    return true;
}

std::unique_ptr<juce::XmlElement> ZipLibraryFileWriter::createIndex (bool withFavorites) const
{
    auto root = std::make_unique<juce::XmlElement> (layout::indexRootTag);
    root->createNewChildElement (layout::productTag)->addTextElement (layout::productName);

    auto* contents = root->createNewChildElement (layout::contentsTag);
    // Without favourites both the count and the list are left out. This affects the index alone:
    // an entry already added by addFavoriteData stays in the archive.
    if (withFavorites)
        contents->setAttribute ("NumFavoriteData", (int) favoriteFiles.size());
    contents->setAttribute ("NumProgramData", (int) programFiles.size());
    contents->setAttribute ("NumPresetInformation", (int) presetInformationFiles.size());
    contents->setAttribute ("NumTuneScaleData", (int) tuneScaleFiles.size());
    contents->setAttribute ("NumTuneOctData", (int) tuneOctFiles.size());

    if (withFavorites)
        addFileList (*contents, layout::favoriteTag, favoriteFiles);
    addFileList (*contents, layout::presetInformationTag, presetInformationFiles);
    addPairList (*contents, layout::programTag, layout::programBinaryTag, layout::programInformationSuffix,
                 layout::programBinarySuffix, programFiles);
    addPairList (*contents, layout::tuneScaleTag, layout::tuneScaleBinaryTag, layout::tuneScaleInformationSuffix,
                 layout::tuneScaleBinarySuffix, tuneScaleFiles);
    addPairList (*contents, layout::tuneOctTag, layout::tuneOctBinaryTag, layout::tuneOctInformationSuffix,
                 layout::tuneOctBinarySuffix, tuneOctFiles);
    return root;
}

int ZipLibraryFileWriter::write (const juce::File& file, bool withFavorites)
{
    // One archive per writer: the index is the last entry and is added once.
    if (indexAdded)
        return platform::SafeFileWriter::cannotWriteData;

    // Set before anything can fail, so a failed write also uses up the writer, and a second call
    // returns cannotWriteData without touching the file.
    indexAdded = true;
    addXmlEntry (layout::indexEntryName, *createIndex (withFavorites));

    // Building in memory first lets a build failure return before the target file is touched. The
    // 65536 bytes are only the initial size; the stream grows as needed.
    juce::MemoryOutputStream archive (64 * 1024);

    if (! builder.writeToStream (archive))
        return platform::SafeFileWriter::cannotWriteData;

    return platform::SafeFileWriter::write (file, archive.getData(), archive.getDataSize());
}

int ZipLibraryFileWriter::writeToFile (const juce::File& file)
{
    return write (file, true);
}

int ZipLibraryFileWriter::writeToFileWithoutFavorites (const juce::File& file)
{
    return write (file, false);
}
} // namespace r58417_file
