/*
 * Fingerprints a record's raw bytes and fills fixed-size records from blocks of any length.
 */
#include "data/RecordDigest.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <cstring>

namespace data
{
juce::String computeRecordDigest (const void* bytes, size_t numBytes)
{
    return juce::MD5 (bytes, numBytes).toHexString();
}

void copyRecordFromMemory (juce::uint8* record, size_t numBytes, const juce::MemoryBlock& block)
{
    const auto numToCopy = std::min (numBytes, block.getSize());
    // An empty block may have a null data pointer, which memcpy must not get.
    if (numToCopy > 0)
        std::memcpy (record, block.getData(), numToCopy);
    std::fill (record + numToCopy, record + numBytes, (juce::uint8) 0);
}
} // namespace data
