#pragma once

#include <juce_core/juce_core.h>

namespace r58417_file
{
// The message key of a read result code (0 to 33) or a write result code (0 to 3); empty for any
// other code.
juce::String getReadErrorMessageKey (int code);
juce::String getWriteErrorMessageKey (int code);

// The localized message of a result code; an unknown code gives an empty text.
juce::String getReadErrorMessage (int code);
juce::String getWriteErrorMessage (int code);
} // namespace r58417_file
