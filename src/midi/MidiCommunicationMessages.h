#pragma once

#include <juce_core/juce_core.h>

namespace r58417_midi
{
// The localized message and detail texts of a communication result code (0 to 8). A code
// outside that range has empty texts.
juce::String getCommunicationMessage (int resultCode);
juce::String getCommunicationDetailMessage (int resultCode);

// The keys behind them.
juce::String getCommunicationMessageKey (int resultCode);
juce::String getCommunicationDetailMessageKey (int resultCode);
} // namespace r58417_midi
