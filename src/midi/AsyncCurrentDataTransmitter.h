#pragma once

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationProcess.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace r58417_midi
{
// A thread that sends the program, user scale or user octave being edited to the instrument's
// edit buffer, always the latest copy handed to it: while one send is in progress any number of
// posts leave only the last item, which is sent next. Failures are dropped silently.
//
// All senders share one port and every transaction sees every reply, so at most one background
// transaction runs at a time: a sender waits for the wire before it takes its item.
//
// post and stop are called on the message thread.
class AsyncCurrentDataTransmitter : private juce::Thread,
                                    private juce::AsyncUpdater
{
public:
    ~AsyncCurrentDataTransmitter() override;

    // Drops the pending item and lets the thread end after the send in progress, if any.
    void stop();
    // Blocks until the thread has ended (after stop, an item being sent completes first).
    void waitUntilStopped();

    using juce::Thread::isThreadRunning;

protected:
    explicit AsyncCurrentDataTransmitter (const juce::String& nameOfThread);

    // Called with the pending copy already stored under getPendingLock().
    void postStoredItem (bool& mustStart);
    void startIfNeeded (bool mustStart);
    juce::CriticalSection& getPendingLock() noexcept { return pendingLock; }

    // Stops and waits; the derived class calls it first in its destructor, before its copies go.
    void shutDown();

    // Under the pending lock: working copy := pending copy.
    virtual void takePendingCopy() = 0;
    // The edit-buffer process for the working copy.
    virtual std::unique_ptr<midi::MidiCommunicationProcess> createProcess() = 0;

private:
    void run() override;
    void handleAsyncUpdate() override {}

    juce::CriticalSection pendingLock;
    bool pending = false;       // guarded by pendingLock
    bool stopRequested = false; // guarded by pendingLock
    // True from the post that starts the thread until the loop has decided, under the lock, to
    // end; an item posted after that decision starts the thread again.
    bool loopActive = false;    // guarded by pendingLock

    JUCE_DECLARE_NON_COPYABLE (AsyncCurrentDataTransmitter)
};

// The sender of one kind of record.
template <class Data>
class AsyncCurrentTransmitterOf : public AsyncCurrentDataTransmitter
{
public:
    using ProcessCreator = std::unique_ptr<midi::MidiCommunicationProcess> (*) (Data&);

    AsyncCurrentTransmitterOf (const juce::String& nameOfThread, ProcessCreator creator)
        : AsyncCurrentDataTransmitter (nameOfThread), processCreator (creator) {}

    ~AsyncCurrentTransmitterOf() override { shutDown(); }

    // Copies the item as the one to send next and starts the thread when it is not running.
    void post (const Data& item)
    {
        bool mustStart = false;
        {
            const juce::ScopedLock lock (getPendingLock());
            pendingCopy = item;
            postStoredItem (mustStart);
        }
        startIfNeeded (mustStart);
    }

private:
    void takePendingCopy() override { workingCopy = pendingCopy; }
    std::unique_ptr<midi::MidiCommunicationProcess> createProcess() override { return processCreator (workingCopy); }

    ProcessCreator processCreator;
    Data pendingCopy, workingCopy;
};

class AsyncCurrentProgramTransmitter : public AsyncCurrentTransmitterOf<r58417_data::ProgramData>
{
public:
    AsyncCurrentProgramTransmitter();
};

class AsyncCurrentTuneScaleTransmitter : public AsyncCurrentTransmitterOf<r58417_data::TuneScaleData>
{
public:
    AsyncCurrentTuneScaleTransmitter();
};

class AsyncCurrentTuneOctTransmitter : public AsyncCurrentTransmitterOf<r58417_data::TuneOctData>
{
public:
    AsyncCurrentTuneOctTransmitter();
};
} // namespace r58417_midi
