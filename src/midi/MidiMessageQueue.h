#pragma once

#include "midi/CHBWMidiMessage.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace midi
{
// First-in first-out queue of received messages between the MIDI input thread, which pushes,
// and one waiting transaction, which pops. A push wakes the waiter, so waiting costs no CPU.
class MidiMessageQueue
{
public:
    MidiMessageQueue();
    virtual ~MidiMessageQueue(); // pending messages are dropped

    void push (const CHBWMidiMessage& message);
    std::optional<CHBWMidiMessage> pop();
    bool hasMessage() const;

    // Blocks until a message is waiting or the time has passed; true when one is waiting.
    bool waitForMessage (unsigned int milliseconds) const;

private:
    mutable std::mutex mutex;
    mutable std::condition_variable messageArrived;
    std::deque<CHBWMidiMessage> messages;
};
} // namespace midi
