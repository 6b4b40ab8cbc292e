#include "data/RecordContainer.h"

#include "data/UntrustedXml.h"
#include "data/XmlDocumentText.h"

#include <limits>

namespace data
{
int readContainerSections (const SerializedData& container, const juce::String& topTag,
                           const std::function<void()>& prepare, const std::vector<SectionHandler>& handlers)
{
    SerializedSectionDataReader reader (container);
    if (! reader.read())
        return containerUnreadable;
    if (reader.getTag() != topTag)
        return containerOtherRecord;

    if (prepare)
        prepare();

    for (const auto& section : reader.getSections())
        for (const auto& handler : handlers)
            if (section.tag == handler.tag)
            {
                if (! handler.apply (section.payload))
                    return containerSectionFailed;
                break;
            }

    return containerReadOk;
}

juce::MemoryBlock makeDocumentPayload (const juce::XmlElement& element)
{
    auto format = juce::XmlElement::TextFormat();
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;

    // XML readers turn a raw CR into a line feed, so a CR inside a text is written as a character
    // reference; with LF line ends for the document itself every CR left is one of the texts'.
    format.newLineChars = "\n";
    const auto text = createXmlDocumentText (element, format).replace ("\r", "&#13;");
    juce::MemoryBlock payload (text.toRawUTF8(), text.getNumBytesAsUTF8());
    payload.append ("", 1);
    return payload;
}

std::unique_ptr<juce::XmlElement> parseDocumentPayload (const juce::MemoryBlock& payload)
{
    // Texts are kept as written, even when they are only blanks.
    return parseUntrustedXmlBytes (payload.getData(), payload.getSize(), true);
}

int readIntegerText (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    while (p.isDigit())
    {
        value = std::min (limit, value * 10 + (p.getAndAdvance() - '0'));
    }

    if (negative)
        value = -value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}
} // namespace data
