#pragma once

#include "data/ListenerHolder.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace midi
{
class MidiCommunicationProcess;

// Told on the message thread that the thread's process has returned.
class MidiCommunicationThreadListener
{
public:
    virtual ~MidiCommunicationThreadListener() = default;
    virtual void communicationThreadFinished() = 0;
};

// The worker thread that runs one process for the progress dialog; signalThreadShouldExit
// cancels the process at its next check.
class MidiCommunicationThread : public juce::Thread,
                                public ListenerHolder<MidiCommunicationThreadListener>,
                                private juce::AsyncUpdater
{
public:
    explicit MidiCommunicationThread (MidiCommunicationProcess& process);
    ~MidiCommunicationThread() override;

    // Listeners of this thread's finish, not juce::Thread's own listeners.
    using ListenerHolder<MidiCommunicationThreadListener>::addListener;
    using ListenerHolder<MidiCommunicationThreadListener>::removeListener;

    // The process's result code, readable once the finish notification has come.
    int getResultCode() const noexcept { return resultCode.load(); }

    void run() override;

private:
    void handleAsyncUpdate() override;

    MidiCommunicationProcess& process;
    std::atomic<int> resultCode { 0 };

    JUCE_DECLARE_NON_COPYABLE (MidiCommunicationThread)
};
} // namespace midi
