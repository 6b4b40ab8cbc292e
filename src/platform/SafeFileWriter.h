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
//
// A save that was killed midway leaves its temporary file behind. Each save therefore first
// removes the temporary files of earlier saves of the same target that are older than a minute
// and that no writer still holds: a writer holds a lock on its temporary file while it writes.
class SafeFileWriter
{
public:
    // What a save does when the target is a symbolic link.
    enum class Link
    {
        followed, // the file the link points to is replaced; the link stays (a file the user chose)
        replaced  // the link itself is replaced by the file (inside a folder the program owns, so
                  // that no write lands outside it)
    };

    // Result codes, the same numbers as the write result codes shown to the user.
    enum Result
    {
        written = 0,
        cannotReplaceExistingFile = 1, // the target is a folder, is write-protected, or the rename fails
        cannotOpenFile = 2,            // no temporary file can be created in the target's folder
        cannotWriteData = 3            // a write, the flush, the close or the size check failed
    };

    static int write (const juce::File& target, const void* data, size_t numBytes, Link link = Link::followed);
    static int write (const juce::File& target, const juce::MemoryBlock& data, Link link = Link::followed);

    // The text as UTF-8, without a byte-order mark. XML documents are made with
    // data::createXmlDocumentText first, which keeps them well-formed.
    static int writeText (const juce::File& target, const juce::String& text, Link link = Link::followed);

    // Temporary files are named "." + the target's name + this + a random part of hexadecimal
    // digits, so a leftover after a crash is easy to recognise.
    static const char* const temporaryMarker;

    // Age from which a temporary file that no writer holds counts as left over.
    static constexpr int staleTemporaryFileSeconds = 60;
};
} // namespace platform
