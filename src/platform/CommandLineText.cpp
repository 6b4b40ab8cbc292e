#include "platform/CommandLineText.h"

#include <string>

namespace platform
{
// Both work on the UTF-8 bytes: the quote and the blank are ASCII, and no byte of a multi-byte
// character equals an ASCII byte, so splitting bytes splits characters.
juce::StringArray splitCommandLine (const juce::String& commandLine)
{
    juce::StringArray tokens;
    std::string token;
    const auto finishToken = [&] {
        tokens.add (juce::String::fromUTF8 (token.data(), (int) token.size()));
        token.clear();
    };

    bool quoting = false;
    for (const char* p = commandLine.toRawUTF8(); *p != 0; ++p)
    {
        if (*p == '"')
        {
            if (quoting)
                finishToken();
            quoting = ! quoting;
        }
        else if (*p == ' ' && ! quoting)
        {
            finishToken();
        }
        else
        {
            token += *p;
        }
    }
    if (! token.empty())
        finishToken();
    return tokens;
}

bool canBeWrittenInCommandLine (const juce::String& token)
{
    return ! token.containsChar ('"');
}

juce::String joinCommandLine (const juce::StringArray& tokens)
{
    std::string text;
    bool needsBlank = false;
    for (const auto& token : tokens)
    {
        if (! canBeWrittenInCommandLine (token))
            continue;
        if (needsBlank)
            text += ' ';
        if (token.isEmpty() || token.containsChar (' '))
        {
            text += '"';
            text += token.toStdString();
            text += '"';
            needsBlank = false;
        }
        else
        {
            text += token.toStdString();
            needsBlank = true;
        }
    }
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace platform
