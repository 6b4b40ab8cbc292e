#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// MD5 of a record's bytes as 32 lower-case hexadecimal digits.
juce::String computeRecordDigest (const void* bytes, size_t numBytes);

// Copies the first numBytes of a block into a record; a shorter block leaves the rest 0.
void copyRecordFromMemory (juce::uint8* record, size_t numBytes, const juce::MemoryBlock& block);
} // namespace data
