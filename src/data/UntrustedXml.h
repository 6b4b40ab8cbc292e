#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace data
{
// Parses an XML document that came from outside (a file, a zip entry, a container section), which
// may be damaged or hostile. The framework's parser is safe only on well-behaved text, so the text
// is checked first and refused when it holds:
//  - a document type: its entities are expanded recursively without a limit;
//  - a processing instruction after the XML declaration: inside an element the parser rolls back
//    over it and loops forever;
//  - a character or entity reference other than the predefined ones, each ended by ';': the
//    parser steps past the end of the text on an unterminated numeric reference;
//  - nesting deeper than any real document, as the parser recurses per level; the levels are
//    counted by the element tags, so a "/>" in text, a comment, CDATA or an attribute value
//    counts for nothing;
//  - markup the check cannot follow: an unfinished comment, CDATA section or quoted value, a
//    malformed tag or an end tag without its start.
// The program's own documents never have any of these. Returns nullptr for anything refused or
// not well-formed. keepBlankTexts keeps text elements made only of blanks (texts kept as written).
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text, bool keepBlankTexts = false);

// The same for bytes from outside: the text up to the first NUL (or the end), which must be valid
// UTF-8; the framework's string type would otherwise read past the end of malformed sequences.
std::unique_ptr<juce::XmlElement> parseUntrustedXmlBytes (const void* utf8Bytes, size_t size, bool keepBlankTexts = false);

// Decodes bytes from outside as UTF-8 text up to the first NUL (or the end); false, with the text
// left empty, when they are not valid UTF-8.
bool decodeUntrustedUtf8 (const void* bytes, size_t size, juce::String& text);
} // namespace data
