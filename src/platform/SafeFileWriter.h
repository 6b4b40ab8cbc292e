#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace platform
{
// Writes a whole file so that a failed save never destroys the file that was there: the bytes go
// to a new temporary file in the target's folder, every write is checked, the file is flushed to
// disk and closed, its size on disk is compared with what was meant to be written, and only then
// is it renamed over the target. On any failure the old file is untouched and the temporary file
// is removed. Every writer of the program's files goes through here.
class SafeFileWriter
{
public:
    // Result codes, the same numbers as the write result codes shown to the user.
    enum Result
    {
        written = 0,
        cannotReplaceExistingFile = 1, // the target is a folder, is write-protected, or the rename fails
        cannotOpenFile = 2,            // no temporary file can be created in the target's folder
        cannotWriteData = 3            // a write, the flush, the close or the size check failed
    };

    static int write (const juce::File& target, const void* data, size_t numBytes);
    static int write (const juce::File& target, const juce::MemoryBlock& data);

    // The text as UTF-8, without a byte-order mark.
    static int writeText (const juce::File& target, const juce::String& text);

    // A whole XML document in the given format (declaration, line width...), as UTF-8.
    static int writeXml (const juce::File& target, const juce::XmlElement& element,
                         const juce::XmlElement::TextFormat& format);

    // Temporary files are named "." + the target's name + this + a random part, so a leftover
    // after a crash is easy to recognise.
    static const char* const temporaryMarker;
};
} // namespace platform
