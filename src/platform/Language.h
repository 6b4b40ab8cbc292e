#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// Whether the user's locale is Japanese: the first non-empty of LC_ALL, LC_MESSAGES and LANG is
// "ja", or begins with "ja" followed by "_", "." or "@" ("ja_JP.UTF-8", "ja.eucJP", "ja@latin").
// Only reads the values; the process's locale is left alone, so numbers keep their dot.
bool isJapaneseLocale (const juce::String& lcAll, const juce::String& lcMessages, const juce::String& lang);

// The same for this process's environment.
bool isUserLanguageJapanese();
} // namespace platform
