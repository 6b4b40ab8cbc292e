/*
 * Checks where the program folder lies and how the user's language is read from locale variables.
 * The rules are tested with plain arguments; one test of each subject then goes through the real
 * process environment.
 */
#include "platform/Language.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

TEST (ProgramFolder, ComesFromTheConfigHomeOrTheHomeFolder)
{
    struct Case
    {
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    };
    // Only an absolute config home counts; an empty or relative one falls back to .config in the
    // home folder. With neither, the path is empty.
    const Case cases[] = {
        { "/x/config", "/home/u", "/x/config/ZARN quillotan Tonvarium" },
        { "", "/home/u", "/home/u/.config/ZARN quillotan Tonvarium" },
        { "relative/config", "/home/u", "/home/u/.config/ZARN quillotan Tonvarium" },
        { "", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (platform::getProgramFolderPath (c.xdgConfigHome, c.home).getFullPathName(), c.expected)
            << c.xdgConfigHome << " | " << c.home;
}

TEST (ProgramFolder, IsCreatedWhenMissing)
{
    // XDG_CONFIG_HOME must name a place the tests may change: the program folder in it is deleted
    // here, so that getProgramFolder() has to create it.
    const auto expected = juce::File (std::getenv ("XDG_CONFIG_HOME")).getChildFile ("ZARN quillotan Tonvarium");
    expected.deleteRecursively();
    EXPECT_EQ (platform::getProgramFolder(), expected);
    EXPECT_TRUE (expected.isDirectory());
}

TEST (Language, JapaneseFromTheFirstNonEmptyLocaleVariable)
{
    struct Case
    {
        const char *lcAll, *lcMessages, *lang;
        bool japanese;
    };
    // "ja" must be the whole language part, followed by the end, "_", "." or "@", and in lower
    // case.
    const Case cases[] = {
        { "", "", "ja_JP.UTF-8", true },
        { "", "", "ja", true },
        { "", "", "ja.eucJP", true },
        { "", "", "ja@cjk", true },
        { "", "", "jam_JM", false },
        { "", "", "en_US.UTF-8", false },
        { "", "", "", false },
        { "C", "", "ja_JP.UTF-8", false }, // LC_ALL wins
        { "", "ja_JP", "en_GB", true },
        { "", "de_DE", "ja_JP", false },
        { "JA_JP", "", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (platform::isJapaneseLocale (c.lcAll, c.lcMessages, c.lang), c.japanese)
            << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
}

TEST (Language, ReadingTheEnvironmentLeavesTheNumericLocaleAlone)
{
    setenv ("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_TRUE (platform::isUserLanguageJapanese());
    // A null locale only queries. Another numeric locale could turn the decimal point into a
    // comma.
    EXPECT_STREQ (std::setlocale (LC_NUMERIC, nullptr), "C");
    EXPECT_EQ (juce::String (1.5), "1.5");
    unsetenv ("LC_ALL");
}
