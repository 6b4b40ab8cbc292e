#pragma once

#include "data/Singleton.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <memory>

namespace r58417_file
{
// The store of installed preset packs: the folder "Preset Data" in the program's folder, holding a
// copy of every installed pack and the index "PresetFileInformation.xml" that lists each pack's
// DataID and file name in the order of installation.
//
// A pack's DataID comes from an imported file, so it never becomes a path as it stands: the file
// name is made from it with makeSafeFileName, and an index entry whose file name is not a plain
// name in the store is dropped when the index is loaded. The DataID is listed without the
// characters XML 1.0 forbids, as the index can hold it. Packs are copied in through a temporary
// file and a rename, and the index is written safely, so a failed install leaves the store and the
// index in memory as they were. A symbolic link in the store is replaced, never written through.
class PresetFileManager : public Singleton<PresetFileManager>, public juce::DeletedAtShutdown
{
public:
    PresetFileManager();
    ~PresetFileManager() override;

    // Created when missing (a failure to create it is not reported).
    juce::File getPresetFolder() const;
    juce::File getIndexFile() const;

    int getNumPresetFiles() const;
    juce::String getPresetFileName (int index) const;
    juce::File getPresetFile (int index) const; // the empty file reference when there is no name

    // True when the pack was installed or replaced an installed pack of the same DataID (ignoring
    // case); false when the file is no preset pack or the store cannot be written.
    bool installPresetFile (const juce::File& presetFile);
    bool installPresetData (const juce::MemoryBlock& presetFileData);

    // Deletes the store folder with everything in it; whether it existed. The index held in
    // memory stays as it is.
    static bool deletePresetFolder();

    // A file name made from a DataID: no folder separators, no "..", no leading "." or "~", no
    // control characters or others that XML 1.0 forbids, at most maxFileNameLength characters,
    // never empty.
    static juce::String makeSafeFileName (const juce::String& dataID);
    static bool isPlainFileName (const juce::String& name);
    static constexpr int maxFileNameLength = 64;

    static const char* const presetFolderName;
    static const char* const indexFileName;

private:
    static juce::File getPresetFolderPath();
    void loadIndex();
    juce::XmlElement* hasPresetEntry (const juce::String& dataID) const;
    bool replacePresetFile (const juce::XmlElement& entry, const juce::MemoryBlock& pack);
    bool addPresetFile (const juce::String& dataID, const juce::MemoryBlock& pack);
    bool saveIndex (const juce::XmlElement& root) const;
    juce::String makeUnusedFileName (const juce::String& dataID) const;

    std::unique_ptr<juce::XmlElement> index;

    JUCE_DECLARE_NON_COPYABLE (PresetFileManager)
};
} // namespace r58417_file
