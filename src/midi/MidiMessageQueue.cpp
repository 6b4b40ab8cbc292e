/*
 * Guards a deque with one mutex and pairs it with a condition variable, so a consumer can sleep in
 * waitForMessage and then take the message with pop.
 */
#include "midi/MidiMessageQueue.h"

#include <chrono>

namespace midi
{
MidiMessageQueue::MidiMessageQueue() = default;
MidiMessageQueue::~MidiMessageQueue() = default;

void MidiMessageQueue::push (const CHBWMidiMessage& message)
{
    {
        std::lock_guard<std::mutex> lock (mutex);
        messages.push_back (message);
    }
    // Notified after the lock is released, so a woken waiter need not block on the mutex.
    messageArrived.notify_all();
}

std::optional<CHBWMidiMessage> MidiMessageQueue::pop()
{
    std::lock_guard<std::mutex> lock (mutex);
    if (messages.empty())
        return std::nullopt;

    std::optional<CHBWMidiMessage> front (std::move (messages.front()));
    messages.pop_front();
    return front;
}

bool MidiMessageQueue::hasMessage() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return ! messages.empty();
}

bool MidiMessageQueue::waitForMessage (unsigned int milliseconds) const
{
    std::unique_lock<std::mutex> lock (mutex);
    // The predicate covers messages pushed before the wait and spurious wake-ups.
    return messageArrived.wait_for (lock, std::chrono::milliseconds (milliseconds),
                                    [this] { return ! messages.empty(); });
}
} // namespace midi
