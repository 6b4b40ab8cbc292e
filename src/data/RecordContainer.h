#pragma once

#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace data
{
// Results of reading a record's container.
enum ContainerReadResult
{
    containerReadOk = 0,
    containerUnreadable = 1,   // not a complete container
    containerOtherRecord = 2,  // a container of another record (top tag)
    containerSectionFailed = 3 // a known section could not be applied
};

// What to do with the sections of one tag; false stops the walk with failure.
struct SectionHandler
{
    juce::String tag;
    std::function<bool (const juce::MemoryBlock& payload)> apply;
};

// Reads the container, checks its top tag, calls prepare (only when both hold) and then hands
// each section whose tag has a handler to that handler, in order; other sections are skipped.
// What was applied before a failing section stays applied.
int readContainerSections (const SerializedData& container, const juce::String& topTag,
                           const std::function<void()>& prepare, const std::vector<SectionHandler>& handlers);

// An information document as a section payload: UTF-8 with the XML declaration, no document type,
// line width 60, without the characters XML 1.0 forbids, followed by one NUL byte.
juce::MemoryBlock makeDocumentPayload (const juce::XmlElement& element);

// The document of a section payload (text up to the first NUL); nullptr when it is no valid
// UTF-8 or no well-formed XML document.
std::unique_ptr<juce::XmlElement> parseDocumentPayload (const juce::MemoryBlock& payload);

// A number as the information documents write it: leading blanks, an optional sign and decimal
// digits; no digits gives 0, and a number beyond the 32-bit range is held at its end.
int readIntegerText (const juce::String& text);
} // namespace data

namespace data
{
// The form shared by programs, user scales and user octaves: the record bytes as the data section,
// then the information document.
template <typename XmlReaderWriter, typename Record>
SerializedData writeRecordContainer (const Record& record, const void* bytes, size_t numBytes,
                                     const char* topTag, const char* dataTag, const char* informationTag)
{
    SerializedData container;
    {
        SerializedSectionDataWriter writer (container);
        writer.addSection (dataTag, bytes, numBytes);
        writer.addSection (informationTag, makeDocumentPayload (*XmlReaderWriter().createXml (record)));
        writer.finish (topTag);
    }
    return container;
}

// Reads that form: the record is initialized (its texts stay), the data section copied in with
// setFromMemory, the information document read; other sections are skipped.
template <typename XmlReaderWriter, typename Record, typename SetFromMemory>
int readRecordContainer (Record& record, const SerializedData& container, const char* topTag,
                         const char* dataTag, const char* informationTag, SetFromMemory setFromMemory)
{
    return readContainerSections (
        container, topTag, [&record] { record.initialize(); },
        { { dataTag,
            [&] (const juce::MemoryBlock& payload)
            {
                setFromMemory (record, payload);
                return true;
            } },
          { informationTag,
            [&] (const juce::MemoryBlock& payload)
            {
                const auto document = parseDocumentPayload (payload);
                return document != nullptr && XmlReaderWriter().readXml (record, *document);
            } } });
}
} // namespace data
