#pragma once

#include <juce_core/juce_core.h>

namespace file
{
// Base of every reader of one file kind. A reader holds a non-owning pointer to the data it
// fills, given at construction; read returns a read result code, 0 for success.
class FileReader
{
public:
    virtual ~FileReader();
    virtual int read (const juce::File& file) = 0;
};
} // namespace file
