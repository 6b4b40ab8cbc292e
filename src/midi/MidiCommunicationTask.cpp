/*
 * Carries requests to the instrument and turns the replies into result codes. The port's input
 * thread fills the queue through the collector, while the calling thread sends and then drains the
 * queue in waitForReply until an awaited kind turns up or time runs out. The two mapping functions
 * translate that kind into the code for a receive or a transmit.
 */
#include "midi/MidiCommunicationTask.h"

#include "midi/CHBWMidi.h"
#include "midi/CommunicationResult.h"
#include "midi/MidiMessageAnalyzer.h"

#include <algorithm>

namespace r58417_midi
{
MidiCommunicationTask::MidiCommunicationTask (CHBWMidi& portToUse, int channelToUse)
    : port (portToUse), channel (channelToUse)
{
    // Listening begins before the first send, so even an immediate reply finds the queue ready.
    port.addListener (&collector);
}

MidiCommunicationTask::~MidiCommunicationTask()
{
    // Waits for a call into this task in progress on the input thread.
    port.removeListener (&collector);
}

void MidiCommunicationTask::send (const juce::MemoryBlock& message)
{
    port.send (CHBWMidiMessage (static_cast<const std::uint8_t*> (message.getData()), (int) message.getSize()));
}

AnalyzedInformation MidiCommunicationTask::waitForReply (const std::vector<int>& awaitedKinds,
                                                         unsigned int timeoutMilliseconds, int expectedValue)
{
    const MidiMessageAnalyzer analyzer;
    const auto start = juce::Time::getMillisecondCounter();

    for (;;)
    {
        // Unsigned subtraction survives a wrap of the millisecond counter: from 4294967290 to 10
        // it gives 16. The start is never moved, so dropped messages do not extend the limit.
        const auto elapsed = juce::Time::getMillisecondCounter() - start;
        if (elapsed > timeoutMilliseconds)
            return AnalyzedInformation::getNoneInformation();

        auto message = queue.pop();
        if (! message)
        {
            // Sleeps until a message arrives or until just past the limit.
            queue.waitForMessage (timeoutMilliseconds - elapsed + 1);
            // Waking proves neither a message nor the end of the time, so both are tested again.
            // With 3000 allowed and 1200 gone, the sleep was limited to 1801.
            continue;
        }

        auto information = analyzer.analyze (*message);
        if (std::find (awaitedKinds.begin(), awaitedKinds.end(), information.getKind()) == awaitedKinds.end())
            continue;

        const auto kind = information.getKind();
        const bool numberedDump = kind == AnalyzedInformation::ProgramDataDump
                                  || kind == AnalyzedInformation::TuneScaleDataDump
                                  || kind == AnalyzedInformation::TuneOctDataDump;
        // If program 5 was requested and a late dump of program 4 arrives, it is dropped and the
        // wait goes on. Broken, Nak and the global dump are accepted without comparing a number.
        if (numberedDump && expectedValue != anyValue && information.getValue() != expectedValue)
            continue;

        return information;
    }
}

int MidiCommunicationTask::getReceiveResult (const AnalyzedInformation& reply, int dumpKind)
{
    const auto kind = reply.getKind();
    if (kind == dumpKind)
        return communicationNoError;
    if (kind == AnalyzedInformation::Broken)
        return communicationMessageBroken;
    if (kind == AnalyzedInformation::Nak)
        return communicationNakOnReceive;
    // Reached for the None constant, and for any kind that is not the dump, Broken or Nak.
    return communicationTimeout;
}

int MidiCommunicationTask::sendDump (const juce::MemoryBlock& dump, unsigned int timeoutMilliseconds)
{
    send (dump);
    static const std::vector<int> acknowledgementKinds { AnalyzedInformation::Broken, AnalyzedInformation::Ack,
                                                         AnalyzedInformation::Nak };
    return getTransmitResult (waitForReply (acknowledgementKinds, timeoutMilliseconds));
}

// Differs from getReceiveResult in taking Ack as success and in its code for a Nak, so a refused
// write can be told from a refused request.
int MidiCommunicationTask::getTransmitResult (const AnalyzedInformation& reply)
{
    const auto kind = reply.getKind();
    if (kind == AnalyzedInformation::Ack)
        return communicationNoError;
    if (kind == AnalyzedInformation::Broken)
        return communicationMessageBroken;
    if (kind == AnalyzedInformation::Nak)
        return communicationNakOnWrite;
    return communicationTimeout;
}
} // namespace r58417_midi
