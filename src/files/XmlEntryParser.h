#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace file
{
// Parses an XML document that came from a file, which may be hostile (see data::parseUntrustedXml).
// Returns nullptr for anything that is not a well-formed, plain document.
std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::String& text);

// The bytes of a zip entry taken as UTF-8 text, then parsed as above.
std::unique_ptr<juce::XmlElement> parseXmlFromFile (const juce::MemoryBlock& utf8Bytes);

// The text format of every XML document the program writes: declaration with UTF-8, no document
// type, line width 60, CR LF line ends.
juce::XmlElement::TextFormat getXmlTextFormat();

// A whole document in that format as UTF-8 bytes, without the characters XML 1.0 forbids.
juce::MemoryBlock xmlToUtf8Block (const juce::XmlElement& element);
} // namespace file
