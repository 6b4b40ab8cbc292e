/*
 * Turns a communication result code into its message or detail, either as a resource key or as
 * localized text. Two key tables run parallel to the result codes, and a range check before each
 * lookup gives an empty string for an unknown code.
 */
#include "midi/MidiCommunicationMessages.h"

#include "data/CHBWResource.h"
#include "midi/CommunicationResult.h"

namespace r58417_midi
{
namespace
{
// The position is the code: entry 3 is the time-out key because communicationTimeout is 3. A code
// added without its key still compiles, but leaves a null pointer at the end of the table.
const char* const messageKeys[numCommunicationResults] = {
    "MidiCommunicationNoError",
    "MidiCommunicationCanceled",
    "MidiCommunicationErrorFailedToOpenDialog",
    "MidiCommunicationErrorTimeout",
    "MidiCommunicationErrorTargetDevice",
    "MidiCommunicationErrorReceiveNakOnReceive",
    "MidiCommunicationErrorReceiveNakOnWrite",
    "MidiCommunicationErrorReceiveWriteError",
    "MidiCommunicationErrorMessageBroken",
};

// Cancelling has no detail of its own: its detail key is its message key.
const char* const detailKeys[numCommunicationResults] = {
    "MidiCommunicationNoErrorDetail",
    "MidiCommunicationCanceled",
    "MidiCommunicationErrorFailedToOpenDialogDetail",
    "MidiCommunicationErrorTimeoutDetail",
    "MidiCommunicationErrorTargetDeviceDetail",
    "MidiCommunicationErrorReceiveNakOnReceiveDetail",
    "MidiCommunicationErrorReceiveNakOnWriteDetail",
    "MidiCommunicationErrorReceiveWriteErrorDetail",
    "MidiCommunicationErrorMessageBrokenDetail",
};

// Codes arrive as plain int, so both ends are checked before indexing: 0 to 8 pass, -1 and 9 do
// not.
bool isKnownCode (int resultCode)
{
    return resultCode >= 0 && resultCode < numCommunicationResults;
}
} // namespace

juce::String getCommunicationMessageKey (int resultCode)
{
    return isKnownCode (resultCode) ? juce::String (messageKeys[resultCode]) : juce::String();
}

juce::String getCommunicationDetailMessageKey (int resultCode)
{
    return isKnownCode (resultCode) ? juce::String (detailKeys[resultCode]) : juce::String();
}

juce::String getCommunicationMessage (int resultCode)
{
    return isKnownCode (resultCode) ? getLocalizedText (messageKeys[resultCode]) : juce::String();
}

juce::String getCommunicationDetailMessage (int resultCode)
{
    return isKnownCode (resultCode) ? getLocalizedText (detailKeys[resultCode]) : juce::String();
}
} // namespace r58417_midi
