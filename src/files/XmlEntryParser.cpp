#include "files/XmlEntryParser.h"

namespace file
{
namespace
{
constexpr int maxNestingDepth = 64;

bool looksSafeToParse (const juce::String& text)
{
    int depth = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '<')
        {
            const auto next = *p;

            if (next == '!')
            {
                if ((p + 1).compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0)
                    return false;
            }
            else if (next == '/')
            {
                --depth;
            }
            else if (next != '?' && ++depth > maxNestingDepth)
            {
                return false;
            }
        }
        else if (c == '/' && *p == '>')
        {
            --depth;
        }
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::String& text)
{
    if (! looksSafeToParse (text))
        return nullptr;

    return juce::XmlDocument::parse (text);
}

std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::MemoryBlock& utf8Bytes)
{
    if (utf8Bytes.isEmpty())
        return nullptr;

    return parseXmlFromFile (juce::String::fromUTF8 (static_cast<const char*> (utf8Bytes.getData()), (int) utf8Bytes.getSize()));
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
