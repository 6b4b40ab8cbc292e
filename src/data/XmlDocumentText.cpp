/*
 * Turns an XML element tree into document text free of characters that XML does not allow. The
 * tree is scanned first, and only a hit leads to cleaning, which works on a copy so that the
 * caller's element stays unchanged. Scan and cleaning visit the same places and both rely on
 * isXmlCharacter.
 */
#include "data/XmlDocumentText.h"

namespace data
{
namespace
{
bool holdsCharactersXmlForbids (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! isXmlCharacter (p.getAndAdvance()))
            return true;
    return false;
}

bool treeHoldsCharactersXmlForbids (const juce::XmlElement& element)
{
    if (element.isTextElement())
        return holdsCharactersXmlForbids (element.getText());

    // Values are checked, but tag and attribute names are not.
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (holdsCharactersXmlForbids (element.getAttributeValue (i)))
            return true;

    for (const auto* child : element.getChildIterator())
        if (treeHoldsCharactersXmlForbids (*child))
            return true;

    return false;
}

void removeCharactersXmlForbidsFromTree (juce::XmlElement& element)
{
    if (element.isTextElement())
    {
        element.setText (removeCharactersXmlForbids (element.getText()));
        return;
    }

    // Setting an attribute under its existing name replaces its value, so the count and the
    // indexes hold during the loop.
    for (int i = 0; i < element.getNumAttributes(); ++i)
        element.setAttribute (element.getAttributeName (i), removeCharactersXmlForbids (element.getAttributeValue (i)));

    for (auto* child : element.getChildIterator())
        removeCharactersXmlForbidsFromTree (*child);
}
} // namespace

bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    // As an unsigned number, a negative character value becomes huge and fails every range below.
    const auto code = (juce::uint32) c;
    // The gap from 0xD800 to 0xDFFF leaves out the surrogates. A tab (0x9) passes; 0x0, 0x1B and
    // 0xFFFE do not.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

juce::String removeCharactersXmlForbids (const juce::String& text)
{
    if (! holdsCharactersXmlForbids (text))
        return text;

    juce::String kept;
    // Removal only shortens the text, so its present size is enough.
    kept.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isXmlCharacter (c))
            kept += juce::String::charToString (c);
    }
    return kept;
}

juce::String createXmlDocumentText (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    // The program's texts hardly ever hold such characters: only then is the tree copied.
    if (! treeHoldsCharactersXmlForbids (element))
        return element.toString (format);

    juce::XmlElement cleaned (element);
    removeCharactersXmlForbidsFromTree (cleaned);
    return cleaned.toString (format);
}
} // namespace data
