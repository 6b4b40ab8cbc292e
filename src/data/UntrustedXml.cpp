#include "data/UntrustedXml.h"

#include <cstring>
#include <limits>

namespace data
{
namespace
{
constexpr int maxNestingDepth = 64;

// Only the references a document without a document type may hold, each ended by its ';'
// (the framework's parser steps past the end of the text on an unterminated numeric one).
bool isWellFormedReference (juce::CharPointer_UTF8 p)
{
    for (const char* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
        if (p.compareUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
            return true;

    if (*p != '#')
        return false;
    ++p;

    const bool hex = (*p == 'x' || *p == 'X');
    if (hex)
        ++p;

    int digits = 0;
    for (; ! p.isEmpty() && *p != ';'; ++p, ++digits)
    {
        const bool isDigit = hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : p.isDigit();
        if (! isDigit || digits >= (hex ? 8 : 12))
            return false;
    }
    return digits > 0 && *p == ';';
}

bool looksSafeToParse (const juce::String& text)
{
    int depth = 0;
    bool seenMarkup = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '<')
        {
            const auto next = *p;

            if (next == '?')
            {
                // Only the XML declaration, before anything else.
                if (seenMarkup)
                    return false;
            }
            else if (next == '!')
            {
                if ((p + 1).compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0
                    || (p + 1).compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("ENTITY"), 6) == 0)
                    return false;
            }
            else if (next == '/')
            {
                --depth;
            }
            else if (++depth > maxNestingDepth)
            {
                return false;
            }

            seenMarkup = true;
        }
        else if (c == '/' && *p == '>')
        {
            --depth;
        }
        else if (c == '&' && ! isWellFormedReference (p))
        {
            return false;
        }
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, bool keepBlankTexts)
{
    if (text.isEmpty() || ! looksSafeToParse (text))
        return nullptr;

    juce::XmlDocument document (text);
    document.setEmptyTextElementsIgnored (! keepBlankTexts);
    return document.getDocumentElement();
}
bool decodeUntrustedUtf8 (const void* bytes, size_t size, juce::String& text)
{
    text = {};
    const auto* chars = static_cast<const char*> (bytes);
    if (chars == nullptr || size > (size_t) std::numeric_limits<int>::max())
        return false;

    // A UTF-8 byte-order mark is not part of the text.
    if (size >= 3 && (juce::uint8) chars[0] == 0xef && (juce::uint8) chars[1] == 0xbb && (juce::uint8) chars[2] == 0xbf)
    {
        chars += 3;
        size -= 3;
    }

    size_t length = 0;
    while (length < size && chars[length] != 0)
        ++length;

    if (! juce::CharPointer_UTF8::isValidString (chars, (int) length))
        return false;

    text = juce::String::fromUTF8 (chars, (int) length);
    return true;
}

std::unique_ptr<juce::XmlElement> parseUntrustedXmlBytes (const void* utf8Bytes, size_t size, bool keepBlankTexts)
{
    juce::String text;
    if (! decodeUntrustedUtf8 (utf8Bytes, size, text))
        return nullptr;
    return parseUntrustedXml (text, keepBlankTexts);
}
} // namespace data
