#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The program's command-line text is split at blanks, and double quotes group: an opening quote
// starts quoting without ending the token it is in, a closing quote ends the token (even an empty
// one), and a blank outside quotes ends the token (so two blanks give an empty token). A double
// quote is never part of a token; only the space character separates, tabs are ordinary.
juce::StringArray splitCommandLine (const juce::String& commandLine);

// The text that splitCommandLine turns back into the given tokens. A token holding a blank, or an
// empty one, is quoted, and nothing follows its closing quote (a blank there would make an extra
// empty token). A token holding a double quote cannot be written at all and is left out; the
// caller decides what to tell whom (see canBeWrittenInCommandLine).
juce::String joinCommandLine (const juce::StringArray& tokens);

bool canBeWrittenInCommandLine (const juce::String& token);
} // namespace platform
