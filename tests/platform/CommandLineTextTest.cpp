#include "platform/CommandLineText.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

namespace
{
juce::String show (const juce::StringArray& tokens)
{
    juce::StringArray shown;
    for (const auto& token : tokens)
        shown.add ("[" + token + "]");
    return shown.joinIntoString (" ");
}
} // namespace

TEST (CommandLineText, SplitsAtBlanksWithDoubleQuotesGrouping)
{
    struct Case
    {
        const char* text;
        juce::StringArray tokens;
    };
    const Case cases[] = {
        { "", {} },
        { "a", { "a" } },
        { "-NSDocumentRevisionsDebugMode YES /x/l.qltnlib", { "-NSDocumentRevisionsDebugMode", "YES", "/x/l.qltnlib" } },
        { "a  b", { "a", "", "b" } },         // two blanks give an empty token
        { " a", { "", "a" } },
        { "a ", { "a" } },                    // a blank at the end leaves nothing behind
        { "\"/x y/l.qltnlib\"", { "/x y/l.qltnlib" } },
        { "/x y/l.qltnlib", { "/x", "y/l.qltnlib" } },
        { "ab\"c d\"e", { "abc d", "e" } },    // an opening quote does not end the token; a closing one does
        { "\"a b\" c", { "a b", "", "c" } },  // the blank after a closing quote ends an empty token
        { "\"\"", { "" } },
        { "\"a b", { "a b" } },               // an unclosed quote runs to the end
        { "a\tb", { "a\tb" } },               // only the space character separates
        { "\xe9\x9f\xb3 \"\xe9\x9f\xb3 x\"",
          juce::StringArray (juce::String::fromUTF8 ("\xe9\x9f\xb3"), juce::String::fromUTF8 ("\xe9\x9f\xb3 x")) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (show (platform::splitCommandLine (juce::CharPointer_UTF8 (c.text))), show (c.tokens)) << c.text;
}

TEST (CommandLineText, JoinedTokensSplitBackIntoTheSameTokens)
{
    const juce::StringArray cases[] = {
        {},
        { "/home/u/l.qltnlib" },
        { "/home/u/My Library.qltnlib" },
        { "/a b/one.qltnlib", "/c d/two.qltnprog" },
        { "/a b/one.qltnlib", "plain", "", "/e f/" },
        { "", "" },
        { " leading", "trailing ", "  " },
        { "-NSDocumentRevisionsDebugMode", "YES", "-psn_0_1", "/x/Tom's programs.qltnprog" },
        { "tab\there", "new\nline", juce::String::fromUTF8 ("/\xe9\x9f\xb3\xe8\x89\xb2 \xe3\x83\x86/a.qltnpreset") },
    };
    for (const auto& tokens : cases)
    {
        const auto text = platform::joinCommandLine (tokens);
        EXPECT_EQ (show (platform::splitCommandLine (text)), show (tokens)) << text;
    }
}

TEST (CommandLineText, ATokenWithADoubleQuoteIsLeftOutRatherThanChanged)
{
    // No text splits into a token holding a double quote, so such a path would arrive as another one.
    const juce::StringArray tokens { "/a/say \"hi\".qltnlib", "/b/ok.qltnlib", "x\"y" };
    EXPECT_FALSE (platform::canBeWrittenInCommandLine (tokens[0]));
    EXPECT_EQ (show (platform::splitCommandLine (platform::joinCommandLine (tokens))), "[/b/ok.qltnlib]");
}

TEST (CommandLineText, HandOverMakesRelativePathsAbsoluteAndKeepsOptions)
{
    const juce::File work ("/home/u/work dir");
    struct Case
    {
        juce::StringArray arguments;
        juce::StringArray tokens;
    };
    const Case cases[] = {
        { { "l.qltnlib" }, { "/home/u/work dir/l.qltnlib" } },
        { { "./sub/p.qltnprog", "../up.qltnpreset" }, { "/home/u/work dir/sub/p.qltnprog", "/home/u/up.qltnpreset" } },
        { { "/abs/x y.qltnlib" }, { "/abs/x y.qltnlib" } },
        { { "~name.qltnlib" }, { "/home/u/work dir/~name.qltnlib" } }, // a shell has expanded a "~" meant as home
        { { "-NSDocumentRevisionsDebugMode", "YES", "-psn_0_1", "p.qltnprog" },
          { "-NSDocumentRevisionsDebugMode", "YES", "-psn_0_1", "/home/u/work dir/p.qltnprog" } },
        { { "", "a" }, { "", "/home/u/work dir/a" } },
        { { "say \"hi\".qltnlib", "ok.qltnlib" }, { "/home/u/work dir/ok.qltnlib" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (show (platform::splitCommandLine (platform::makeHandOverCommandLine (c.arguments, work))), show (c.tokens))
            << show (c.arguments);
}
