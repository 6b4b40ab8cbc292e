#pragma once

#include "data/ProgramData.h"
#include "data/SerializedData.h"

#include <cstring>
#include <utility>
#include <vector>

namespace testsupport
{
// A container of the given top tag with the given sections, in order.
inline data::SerializedData makeContainer (const char* topTag,
                                           const std::vector<std::pair<const char*, juce::MemoryBlock>>& sections)
{
    data::SerializedData container;
    {
        data::SerializedSectionDataWriter writer (container);
        for (const auto& [tag, payload] : sections)
            writer.addSection (tag, payload);
        writer.finish (topTag);
    }
    return container;
}

// An information document as a section payload: the text and its closing NUL.
inline juce::MemoryBlock documentPayload (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text) + 1);
}

// The container bytes of a program with the name and the programmer's text, as Copy puts them on
// the clipboard.
inline juce::MemoryBlock programContainerBytes (const juce::String& name, const juce::String& programmer = "Tester")
{
    r58417_data::ProgramData program;
    program.setProgramName (name);
    program.getProgramInformation().setProgrammer (programmer);
    return program.serialize().getMemoryBlock();
}
} // namespace testsupport
