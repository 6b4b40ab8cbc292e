#include "files/PresetFileManager.h"

#include "data/PresetData.h"
#include "data/XmlDocumentText.h"
#include "files/FileExtensions.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFile.h"
#include "platform/SafeFileWriter.h"
#include "files/XmlEntryParser.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFileReader.h"

#include <cstdlib>
#include <unistd.h>

namespace r58417_file
{
const char* const PresetFileManager::presetFolderName = "Preset Data";
const char* const PresetFileManager::indexFileName = "PresetFileInformation.xml";

namespace
{
constexpr const char* indexRootTag = "quillotan_PresetInformation";
constexpr const char* presetTag = "Preset";
constexpr const char* dataIDTag = "DataID";
constexpr const char* fileTag = "File";

// The store is a user folder, so a file in it may be a symbolic link to somewhere else: a write
// replaces the link itself and never lands outside the store.
constexpr auto storeLink = platform::SafeFileWriter::Link::replaced;

bool getChildText (const juce::XmlElement& element, const char* tag, juce::String& text)
{
    if (const auto* child = element.getChildByName (tag))
    {
        text = child->getAllSubText();
        return true;
    }

    return false;
}

// Also what XML 1.0 forbids: the name is listed in the index, which could not hold it.
bool isUnsafeCharacter (juce::juce_wchar c)
{
    return c < 0x20 || c == 0x7f || ! data::isXmlCharacter (c) || juce::String ("/\\:*?\"<>|").containsChar (c);
}

// A private folder for one install from memory, made with mkdtemp so no other user can have
// put anything in its place.
class PrivateTemporaryFolder
{
public:
    PrivateTemporaryFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("tonvarium-preset-XXXXXX").getFullPathName().toStdString();

        if (::mkdtemp (pattern.data()) != nullptr)
            folder = juce::File (pattern);
    }

    ~PrivateTemporaryFolder()
    {
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;
};
} // namespace

PresetFileManager::PresetFileManager()
{
    loadIndex();
    getPresetFolder();
}

PresetFileManager::~PresetFileManager() = default;

juce::File PresetFileManager::getPresetFolderPath()
{
    const auto programFolder = platform::getProgramFolder();
    return programFolder == juce::File() ? juce::File() : programFolder.getChildFile (presetFolderName);
}

juce::File PresetFileManager::getPresetFolder() const
{
    const auto folder = getPresetFolderPath();

    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

juce::File PresetFileManager::getIndexFile() const
{
    const auto folder = getPresetFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile (indexFileName);
}

void PresetFileManager::loadIndex()
{
    const auto file = getIndexFile();

    juce::MemoryBlock bytes;
    if (platform::readRegularFile (file, MemoryBasedZipUncompressor::maxEntrySize, bytes) == platform::RegularFileRead::read)
        index = file::parseXmlFromFile (bytes);

    if (index == nullptr)
    {
        index = std::make_unique<juce::XmlElement> (indexRootTag);
        return;
    }

    // The index is a file on disk that others can change: an entry naming anything but a plain
    // file in the store is never used, neither to read a pack nor to replace or delete one.
    for (auto* element = index->getFirstChildElement(); element != nullptr;)
    {
        auto* next = element->getNextElement();
        juce::String name;

        if (getChildText (*element, fileTag, name) && name.isNotEmpty() && ! isPlainFileName (name))
            index->removeChildElement (element, true);

        element = next;
    }
}

int PresetFileManager::getNumPresetFiles() const
{
    return index->getNumChildElements();
}

juce::String PresetFileManager::getPresetFileName (int i) const
{
    juce::String name;

    if (const auto* element = index->getChildElement (i))
        getChildText (*element, fileTag, name);

    return name;
}

juce::File PresetFileManager::getPresetFile (int i) const
{
    const auto name = getPresetFileName (i);

    if (name.isEmpty() || ! isPlainFileName (name))
        return {};

    return getPresetFolder().getChildFile (name);
}

juce::XmlElement* PresetFileManager::hasPresetEntry (const juce::String& dataID) const
{
    for (auto* element : index->getChildIterator())
    {
        juce::String id, name;

        if (getChildText (*element, dataIDTag, id) && getChildText (*element, fileTag, name) && id.equalsIgnoreCase (dataID))
            return element;
    }

    return nullptr;
}

bool PresetFileManager::installPresetFile (const juce::File& presetFile)
{
    r58417_data::PresetData pack;

    if (PresetFileReader (&pack).read (presetFile) != 0)
        return false;

    // The bytes that were read are the ones installed, whatever happens to the file meanwhile.
    juce::MemoryBlock bytes;

    if (platform::readRegularFile (presetFile, MemoryBasedZipUncompressor::maxArchiveSize, bytes) != platform::RegularFileRead::read
        || bytes.isEmpty())
        return false;

    // The DataID as the index can hold it, so that the pack is found again after a restart.
    const auto dataID = data::removeCharactersXmlForbids (pack.getPresetInformation().getDataID());

    if (const auto* entry = hasPresetEntry (dataID))
        return replacePresetFile (*entry, bytes);

    return addPresetFile (dataID, bytes);
}

bool PresetFileManager::replacePresetFile (const juce::XmlElement& entry, const juce::MemoryBlock& pack)
{
    juce::String name;
    getChildText (entry, fileTag, name);

    if (! isPlainFileName (name))
        return false;

    // The old copy stays until the new one is complete; the index is not changed.
    return platform::SafeFileWriter::write (getPresetFolder().getChildFile (name), pack, storeLink) == platform::SafeFileWriter::written;
}

bool PresetFileManager::addPresetFile (const juce::String& dataID, const juce::MemoryBlock& pack)
{
    const auto folder = getPresetFolder();

    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    const auto name = makeUnusedFileName (dataID);
    const auto target = folder.getChildFile (name);

    if (platform::SafeFileWriter::write (target, pack, storeLink) != platform::SafeFileWriter::written)
        return false;

    auto updated = std::make_unique<juce::XmlElement> (*index);
    auto* preset = updated->createNewChildElement (presetTag);
    preset->createNewChildElement (dataIDTag)->addTextElement (dataID);
    preset->createNewChildElement (fileTag)->addTextElement (name);

    if (! saveIndex (*updated))
    {
        // Not listed, so not installed: the store goes back to what the index says.
        target.deleteFile();
        return false;
    }

    index = std::move (updated);
    return true;
}

bool PresetFileManager::saveIndex (const juce::XmlElement& root) const
{
    const auto file = getIndexFile();
    return file != juce::File()
           && platform::SafeFileWriter::writeText (file, data::createXmlDocumentText (root, file::getXmlTextFormat()), storeLink) == platform::SafeFileWriter::written;
}

// The DataID's file name, unless another listed pack already uses it (two DataIDs that differ
// only in characters a file name cannot hold): then a number is added.
juce::String PresetFileManager::makeUnusedFileName (const juce::String& dataID) const
{
    const auto base = makeSafeFileName (dataID);

    for (int n = 1;; ++n)
    {
        const auto name = (n == 1 ? base : base + " (" + juce::String (n) + ")") + installedPresetFileExtension;
        bool used = false;

        for (int i = 0; i < getNumPresetFiles() && ! used; ++i)
            used = getPresetFileName (i).equalsIgnoreCase (name);

        if (! used)
            return name;
    }
}

bool PresetFileManager::installPresetData (const juce::MemoryBlock& presetFileData)
{
    const PrivateTemporaryFolder folder;

    if (folder.get() == juce::File())
        return false;

    const auto temporary = folder.get().getChildFile (juce::String ("TempPresetData") + presetFileExtension);

    if (platform::SafeFileWriter::write (temporary, presetFileData) != platform::SafeFileWriter::written)
        return false;

    return installPresetFile (temporary);
}

bool PresetFileManager::deletePresetFolder()
{
    const auto folder = getPresetFolderPath();

    if (folder == juce::File() || ! folder.isDirectory())
        return false;

    folder.deleteRecursively();
    return true;
}

juce::String PresetFileManager::makeSafeFileName (const juce::String& dataID)
{
    juce::String name;

    for (auto p = dataID.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        name += isUnsafeCharacter (c) ? juce::String ("_") : juce::String::charToString (c);
    }

    while (name.contains (".."))
        name = name.replace ("..", ".");

    name = name.trimCharactersAtStart (".~ ").substring (0, maxFileNameLength).trimCharactersAtEnd (". ");
    return name.isEmpty() ? juce::String ("Preset") : name;
}

bool PresetFileManager::isPlainFileName (const juce::String& name)
{
    if (name.isEmpty() || name.length() > maxFileNameLength + 32 || name.startsWithChar ('.') || name.startsWithChar ('~')
        || name.contains (".."))
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        if (isUnsafeCharacter (p.getAndAdvance()))
            return false;

    return true;
}
} // namespace r58417_file
