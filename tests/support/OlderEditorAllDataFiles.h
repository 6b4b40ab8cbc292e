#pragma once

// Builders of the older editor's all-data files ("8417AllD"): the file header, program sections of
// 200 entries, the global section with the favourites and sections of other tags, so tests can
// write valid files and every kind of broken one.
#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport::allDataFiles
{
inline constexpr int entryPayloadBytes = 592;

inline juce::MemoryBlock header (const juce::String& tag, uint32_t payloadSize, uint32_t count = 1)
{
    juce::MemoryOutputStream out;
    data::SerializedDataHeaderWriter writer (out);
    writer.setTag (tag);
    writer.setPayloadSize (payloadSize);
    writer.setCount (count);
    writer.write();
    return out.getMemoryBlock();
}

inline juce::MemoryBlock join (const std::vector<juce::MemoryBlock>& parts)
{
    juce::MemoryBlock all;
    for (const auto& part : parts)
        all.append (part.getData(), part.getSize());
    return all;
}

inline juce::MemoryBlock section (const juce::String& tag, const juce::MemoryBlock& payload, uint32_t count = 1)
{
    return join ({ header (tag, (uint32_t) payload.getSize(), count), payload });
}

// The record of program i in the fixtures: every byte depends on i and its offset.
inline juce::uint8 recordByte (int program, int offset)
{
    return (juce::uint8) (program * 7 + offset * 13 + 1);
}

inline void putText (juce::MemoryBlock& block, size_t offset, const std::string& text)
{
    block.copyFrom (text.data(), (int) offset, text.size());
}

inline juce::MemoryBlock programEntry (int program, const juce::String& tag = "8417PrgD")
{
    juce::MemoryBlock payload (entryPayloadBytes, true);
    for (int i = 0; i < 448; ++i)
        payload[i] = (char) recordByte (program, i);
    for (int i = 448; i < 480; ++i)
        payload[i] = 'u'; // not read
    putText (payload, 480, "Prog " + std::to_string (program));
    putText (payload, 504, "Comment " + std::to_string (program));
    for (int i = 568; i < 592; ++i)
        payload[i] = 'v'; // not read
    return section (tag, payload);
}

inline juce::MemoryBlock programSection (int entries = 200, uint32_t count = 200,
                                  const std::function<juce::MemoryBlock (int)>& entryOf = [] (int i) { return programEntry (i); })
{
    std::vector<juce::MemoryBlock> parts;
    for (int i = 0; i < entries; ++i)
        parts.push_back (entryOf (i));
    return section ("8417PrgS", join (parts), count);
}

inline juce::MemoryBlock globalSection (const std::vector<int>& favorites)
{
    juce::MemoryBlock global (96, true);
    for (int i = 0; i < 96; ++i)
        global[i] = (char) (0xA0 + i); // the rest of the instrument's global data
    for (size_t i = 0; i < favorites.size(); ++i)
        global[64 + i] = (char) favorites[i];
    return section ("8417GlbD", global);
}

inline juce::MemoryBlock otherSection (const juce::String& tag, size_t payloadBytes)
{
    juce::MemoryBlock payload (payloadBytes, false);
    if (payloadBytes > 0)
        payload.fillWith (0x5A);
    return section (tag, payload);
}

inline juce::MemoryBlock allDataFile (const std::vector<juce::MemoryBlock>& sections, const juce::String& tag = "8417AllD")
{
    const auto body = join (sections);
    return join ({ header (tag, (uint32_t) body.getSize(), (uint32_t) sections.size()), body });
}

inline const std::vector<int> fileFavorites { 0, 35, 67, 95, 108, 136, 151, 176 };

inline juce::MemoryBlock validFile()
{
    return allDataFile ({ programSection(), globalSection (fileFavorites), otherSection ("8417Misc", 40) });
}

} // namespace testsupport::allDataFiles
