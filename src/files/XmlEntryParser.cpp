/*
 * Converts between XML elements and the contents of file entries, delegating the parsing and the
 * document text to the data namespace.
 */
#include "files/XmlEntryParser.h"

#include "data/UntrustedXml.h"
#include "data/XmlDocumentText.h"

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
    const auto text = data::createXmlDocumentText (element, getXmlTextFormat());
    // The byte count excludes the terminating zero, so the block ends with the document's last
    // character.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}
} // namespace file
