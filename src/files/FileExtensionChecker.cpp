/*
 * Swaps the last extension of a file name for a fixed one, so with ".scl" the name "a.b.txt"
 * becomes "a.b.scl" and ".hidden" becomes ".hidden.scl".
 */
#include "files/FileExtensionChecker.h"

namespace file
{
FileExtensionChecker::FileExtensionChecker (const juce::String& extensionText)
    : extension (extensionText.startsWithChar ('.') ? extensionText : "." + extensionText)
{
}

juce::File FileExtensionChecker::getFileWithExtension (const juce::File& file) const
{
    const auto name = file.getFileName();
    const auto lastDot = name.lastIndexOfChar ('.');
    const auto baseName = lastDot > 0 ? name.substring (0, lastDot) : name;
    return file.getSiblingFile (baseName + extension);
}
} // namespace file
