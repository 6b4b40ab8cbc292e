#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Base of every writer of one file kind. A writer holds a non-owning pointer to the data it
// writes, given at construction; write returns a write result code: 0 written, 1 the existing
// file cannot be replaced, 2 the file cannot be opened for writing, 3 the data cannot be built
// or written.
class FileWriter
{
public:
    virtual ~FileWriter();
    virtual int write (const juce::File& file) = 0;
};
} // namespace file
