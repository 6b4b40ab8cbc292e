#pragma once

#include "data/ListenerHolder.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace midi
{
// Told on the message thread that a process's progress or texts changed.
class MidiCommunicationProcessObserver
{
public:
    virtual ~MidiCommunicationProcessObserver() = default;
    virtual void processStatusChanged() = 0;
};

// One whole exchange with the instrument, run on a worker thread: a result code, a progress
// value from 0 to 1 and a status and a detail text for whoever shows it.
//
// Updates reach the observers asynchronously on the message thread, and only while there are
// observers: a process run by a background sender has none, posts nothing and may be deleted on
// that sender's thread. The destructor also cancels an update still pending, so none can arrive
// after deletion.
class MidiCommunicationProcess : public ListenerHolder<MidiCommunicationProcessObserver>,
                                 private juce::AsyncUpdater
{
public:
    MidiCommunicationProcess();
    ~MidiCommunicationProcess() override;

    virtual int execute() = 0;
    virtual bool isSucceeded (int resultCode) const = 0;
    virtual juce::String getTitle() const = 0;
    virtual bool isCancelable() const = 0;

    void setProgress (float newProgress);
    float getProgress() const noexcept { return progress.load(); }
    void setStatusMessage (const juce::String& message);
    void setDetailMessage (const juce::String& message);
    juce::String getStatusMessage() const;
    juce::String getDetailMessage() const;

    // The thread whose exit request cancels the process; none means never cancelled.
    void setOwnerThread (juce::Thread* thread) noexcept { ownerThread.store (thread); }
    bool isCancelled() const;

private:
    void postUpdate();
    void handleAsyncUpdate() override;

    std::atomic<float> progress { 0.0f };
    juce::CriticalSection lock;
    juce::String statusMessage, detailMessage;
    std::atomic<juce::Thread*> ownerThread { nullptr };

    JUCE_DECLARE_NON_COPYABLE (MidiCommunicationProcess)
};
} // namespace midi
