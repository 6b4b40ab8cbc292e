#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
enum class RegularFileRead
{
    read,       // the whole file is in the block
    cannotOpen, // missing, no regular file (a folder, a named pipe, a device) or unreadable
    tooLarge    // a regular file of more than the given number of bytes
};

// Reads a whole file that the user chose or that lies in a folder the user can change, so it may
// be anything: only a regular file is opened (a named pipe would wait for a writer, a device never
// ends), and only up to maxBytes is read (a huge or sparse file would exhaust memory), also when
// the file grows meanwhile. The block is changed only when the file was read.
RegularFileRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes);
} // namespace platform
