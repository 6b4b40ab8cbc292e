#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Gives a chosen file the extension of the kind being saved, so "song", "song.txt" and
// "song.qltnlib" all save to "song.qltnlib" in the same folder. The extension of a name is what
// follows its last ".", unless that "." is the name's first character (".hidden" has none).
class FileExtensionChecker
{
public:
    // A "." is put in front of an extension given without one.
    explicit FileExtensionChecker (const juce::String& extension);

    juce::File getFileWithExtension (const juce::File& file) const;

    const juce::String& getExtension() const noexcept { return extension; }

private:
    juce::String extension;
};
} // namespace file
