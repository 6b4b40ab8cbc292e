/*
 * Judges locale names by their text alone; isUserLanguageJapanese() only supplies the
 * environment's values.
 */
#include "platform/Language.h"

#include <cstdlib>

namespace platform
{
bool isJapaneseLocale (const juce::String& lcAll, const juce::String& lcMessages, const juce::String& lang)
{
    for (const auto* value : { &lcAll, &lcMessages, &lang })
    {
        // The first non-empty value decides: LC_ALL "C" gives false even when LANG is "ja_JP".
        if (value->isEmpty())
            continue;
        if (! value->startsWith ("ja"))
            return false;
        // The character is 0 when the text ends after "ja".
        const auto next = (*value)[2];
        return next == 0 || next == '_' || next == '.' || next == '@';
    }
    return false;
}

bool isUserLanguageJapanese()
{
    const auto read = [] (const char* name) { return juce::String::fromUTF8 (std::getenv (name)); };
    return isJapaneseLocale (read ("LC_ALL"), read ("LC_MESSAGES"), read ("LANG"));
}
} // namespace platform
