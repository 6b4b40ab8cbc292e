/*
 * Supplies a translation table as text and installs it as JUCE's current mapping.
 */
#include "app/FrameworkTranslation.h"

namespace r58417_application
{
const char* getJapaneseFrameworkWords() noexcept
{
    // The quoted left side is the lookup key and must match JUCE's English text exactly; a text
    // without an entry stays in English. The right sides are UTF-8 bytes written as escapes.
    return "language: Japanese\r\n"
           "countries: ja\r\n"
           "\r\n"
           "\"Cut\" = \"\xe3\x82\xab\xe3\x83\x83\xe3\x83\x88\"\r\n"
           "\"Copy\" = \"\xe3\x82\xb3\xe3\x83\x94\xe3\x83\xbc\"\r\n"
           "\"Paste\" = \"\xe3\x83\x9a\xe3\x83\xbc\xe3\x82\xb9\xe3\x83\x88\"\r\n"
           "\"Delete\" = \"\xe3\x82\xaf\xe3\x83\xaa\xe3\x82\xa2\"\r\n"
           "\"Select All\" = \"\xe3\x81\x99\xe3\x81\xb9\xe3\x81\xa6\xe3\x82\x92\xe9\x81\xb8\xe6\x8a\x9e\"\r\n"
           "\"Undo\" = \"\xe5\x85\x83\xe3\x81\xab\xe6\x88\xbb\xe3\x81\x99\"\r\n"
           "\"Redo\" = \"\xe3\x82\x84\xe3\x82\x8a\xe7\x9b\xb4\xe3\x81\x99\"\r\n"
           "\"OK\" = \"OK\"\r\n"
           "\"Cancel\" = \"\xe3\x82\xad\xe3\x83\xa3\xe3\x83\xb3\xe3\x82\xbb\xe3\x83\xab\"\r\n"
           "\"Yes\" = \"\xe3\x81\xaf\xe3\x81\x84\"\r\n"
           "\"No\" = \"\xe3\x81\x84\xe3\x81\x84\xe3\x81\x88\"\r\n";
}

void installJapaneseFrameworkWords()
{
    // setCurrentMappings takes ownership of the new object, so it is not deleted here. fromUTF8 is
    // needed because the table holds non-ASCII bytes, and false keeps the key lookup
    // case-sensitive.
    juce::LocalisedStrings::setCurrentMappings (
        new juce::LocalisedStrings (juce::String::fromUTF8 (getJapaneseFrameworkWords()), false));
}
} // namespace r58417_application
