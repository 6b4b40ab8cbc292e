#pragma once

#include "midi/AnalyzedInformation.h"
#include "midi/CHBWMidiListener.h"
#include "midi/CommunicationResult.h"
#include "midi/MidiMessageQueue.h"

#include <juce_core/juce_core.h>

#include <vector>

class CHBWMidi;

namespace r58417_midi
{
// One request to the instrument and the wait for its reply. From construction to destruction
// the task listens to the port and queues every System Exclusive message it receives, so a reply
// that comes after a wait has ended is examined by the next wait of the same task.
//
// The listener registered with the port is a member, complete before it is registered and until
// it is removed: registering the task itself from its base constructor would let the input
// thread call into an object whose derived parts are still being built or already torn down.
class MidiCommunicationTask
{
public:
    static constexpr unsigned int writeTimeoutMilliseconds = 3000;
    static constexpr unsigned int inquiryTimeoutMilliseconds = 3000;
    static constexpr unsigned int dumpRequestTimeoutMilliseconds = 5000;
    static constexpr unsigned int editBufferTimeoutMilliseconds = 5000;
    static constexpr int anyValue = -1;

    MidiCommunicationTask (CHBWMidi& port, int channel);
    virtual ~MidiCommunicationTask();

    // The analysis of the first queued message whose kind is awaited, or the None constant when
    // more than the time-out passes first. Messages of other kinds are dropped. When a value is
    // expected, a program, scale or octave dump for another number or slot is dropped as well
    // (a late answer to an earlier request).
    AnalyzedInformation waitForReply (const std::vector<int>& awaitedKinds, unsigned int timeoutMilliseconds,
                                      int expectedValue = anyValue);

    int getChannel() const noexcept { return channel; }

protected:
    // Sends one request; a message that cannot be sent shows up as a time-out.
    void send (const juce::MemoryBlock& message);

    // Maps the reply of a dump request or of a dump to the result code.
    static int getReceiveResult (const AnalyzedInformation& reply, int dumpKind);
    static int getTransmitResult (const AnalyzedInformation& reply);

    // Sends a dump request and waits for the dump of the kind (for that number or slot, unless
    // anyValue); returns the receive result, handing the dump's payload to keep on success.
    template <class Keep>
    int requestDump (const juce::MemoryBlock& request, int dumpKind, int value, Keep&& keep)
    {
        send (request);
        const auto reply = waitForReply ({ AnalyzedInformation::Broken, dumpKind, AnalyzedInformation::Nak },
                                         dumpRequestTimeoutMilliseconds, value);
        const auto result = getReceiveResult (reply, dumpKind);
        if (result == communicationNoError)
            keep (reply.getData());
        return result;
    }

    // Sends a dump and waits for its acknowledgement; returns the transmit result.
    int sendDump (const juce::MemoryBlock& dump, unsigned int timeoutMilliseconds);

    CHBWMidi& port;
    const int channel;

private:
    // Short messages are ignored; every System Exclusive message is queued.
    class ReplyCollector final : public CHBWMidiListener
    {
    public:
        explicit ReplyCollector (midi::MidiMessageQueue& queueToFill) : queue (queueToFill) {}
        void sysExReceived (CHBWMidi&, const CHBWMidiMessage& message) override { queue.push (message); }

    private:
        midi::MidiMessageQueue& queue;
    };

    midi::MidiMessageQueue queue;
    ReplyCollector collector { queue };

    JUCE_DECLARE_NON_COPYABLE (MidiCommunicationTask)
};
} // namespace r58417_midi
