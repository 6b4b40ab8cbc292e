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

bool isXmlBlank (juce::juce_wchar c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters of names as the framework's parser reads them.
bool isNameCharacter (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

// Walks the markup of a document as the framework's parser will, so that what it counts is what
// the parser will do: elements by their tags, while comments, CDATA sections, quoted attribute
// values and text are only passed over (a "/>" inside any of them ends nothing). Anything outside
// the plain subset of XML the program's documents use, or left unfinished, is refused rather than
// guessed at, since a guess could hide tags from the count.
class MarkupScanner
{
public:
    explicit MarkupScanner (const juce::String& text) : p (text.getCharPointer()) {}

    bool isSafe()
    {
        int depth = 0;
        bool seenMarkup = false;

        while (! p.isEmpty())
        {
            const auto c = p.getAndAdvance();

            if (c == '&')
            {
                if (! isWellFormedReference (p))
                    return false;
                continue;
            }
            if (c != '<')
                continue;

            if (skipIf ("!--"))
            {
                if (! skipPast ("-->"))
                    return false;
            }
            else if (skipIf ("![CDATA["))
            {
                if (! skipPast ("]]>"))
                    return false;
            }
            else if (*p == '!')
            {
                return false; // a document type, an entity declaration or other DTD markup
            }
            else if (*p == '?')
            {
                // Only the XML declaration, before anything else: inside an element the
                // framework's parser rolls back over a processing instruction and loops forever.
                if (seenMarkup || ! skipPast ("?>"))
                    return false;
            }
            else if (*p == '/')
            {
                ++p;
                if (--depth < 0 || ! skipName())
                    return false;
                skipBlanks();
                if (p.getAndAdvance() != '>')
                    return false;
            }
            else
            {
                bool isEmptyElement = false;
                if (! skipStartTagAfterLessThan (isEmptyElement))
                    return false;
                if (! isEmptyElement && ++depth > maxNestingDepth)
                    return false;
            }

            seenMarkup = true;
        }

        return true;
    }

private:
    bool skipIf (const char* literal)
    {
        const auto length = (int) std::strlen (literal);
        if (p.compareUpTo (juce::CharPointer_ASCII (literal), length) != 0)
            return false;
        p += length;
        return true;
    }

    // Moves past the next occurrence of the literal; false when there is none.
    bool skipPast (const char* literal)
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (literal));
        if (found < 0)
            return false;
        p += found + (int) std::strlen (literal);
        return true;
    }

    void skipBlanks()
    {
        while (isXmlBlank (*p))
            ++p;
    }

    bool skipName()
    {
        if (! isNameCharacter (*p))
            return false;
        while (isNameCharacter (*p))
            ++p;
        return true;
    }

    // name (blanks name blanks? "=" blanks? quoted value)* blanks? (">" | "/>")
    bool skipStartTagAfterLessThan (bool& isEmptyElement)
    {
        if (! skipName())
            return false;

        for (;;)
        {
            const bool blanksBefore = isXmlBlank (*p);
            skipBlanks();

            if (skipIf ("/>"))
            {
                isEmptyElement = true;
                return true;
            }
            if (skipIf (">"))
                return true;
            if (! blanksBefore || ! skipName())
                return false;

            skipBlanks();
            if (p.getAndAdvance() != '=')
                return false;
            skipBlanks();

            const auto quote = p.getAndAdvance();
            if (quote != '"' && quote != '\'')
                return false;
            for (;;)
            {
                const auto c = p.getAndAdvance();
                if (c == 0)
                    return false;
                if (c == quote)
                    break;
                if (c == '&' && ! isWellFormedReference (p))
                    return false;
            }
        }
    }

    juce::CharPointer_UTF8 p;
};

bool looksSafeToParse (const juce::String& text)
{
    return MarkupScanner (text).isSafe();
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
