#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// Whether XML 1.0 allows the character in a document: tab, line feed, carriage return and the
// characters from U+0020 on, but for the surrogates, U+FFFE and U+FFFF. A character outside this
// set is not well-formed even as a character reference ("&#1;"), so other programs refuse the file.
bool isXmlCharacter (juce::juce_wchar c) noexcept;

// The text without the characters that XML 1.0 does not allow. They are dropped rather than
// replaced: they are invisible control characters or non-characters, and a stand-in would put
// something visible into a name or comment that the user never typed.
juce::String removeCharactersXmlForbids (const juce::String& text);

// The whole document of the element in the given format, with those characters dropped from every
// text and attribute value. Every XML document the program writes is made here, so each one is
// well-formed XML 1.0 whatever its texts held (a DataID or comment read from a pack, say).
juce::String createXmlDocumentText (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format);
} // namespace data
