#include "files/XmlEntryParser.h"

#include "data/UntrustedXml.h"

namespace file
{
std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::String& text)
{
    return data::parseUntrustedXml (text);
}

std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::MemoryBlock& utf8Bytes)
{
    return data::parseUntrustedXmlBytes (utf8Bytes.getData(), utf8Bytes.getSize());
}

juce::XmlElement::TextFormat getXmlTextFormat()
{
    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    return format;
}

juce::MemoryBlock xmlToUtf8Block (const juce::XmlElement& element)
{
    const auto text = element.toString (getXmlTextFormat());
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace file
