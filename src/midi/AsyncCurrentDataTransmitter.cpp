/*
 * Runs a background loop that sends the newest posted item and ends when nothing is pending or a
 * stop was requested. A post stores its copy and calls postStoredItem under pendingLock, then
 * startIfNeeded outside it; run takes the item over and executes a process for it, one item per
 * pass. The three constructors at the end differ only in thread name and process factory function.
 */
#include "midi/AsyncCurrentDataTransmitter.h"

#include "midi/MidiCommunicationProcessFactory.h"

namespace r58417_midi
{
namespace
{
// Held by a sender from taking its item until its transaction has ended.
juce::CriticalSection& getBackgroundTransactionLock()
{
    static juce::CriticalSection lock;
    return lock;
}
} // namespace

AsyncCurrentDataTransmitter::AsyncCurrentDataTransmitter (const juce::String& nameOfThread)
    : juce::Thread (nameOfThread)
{
}

AsyncCurrentDataTransmitter::~AsyncCurrentDataTransmitter()
{
    jassert (! isThreadRunning()); // the derived class has shut down
    cancelPendingUpdate();
}

void AsyncCurrentDataTransmitter::postStoredItem (bool& mustStart)
{
    // Clearing stopRequested lets a post made after stop revive a loop that has not ended yet;
    // mustStart becomes true only if no loop is active.
    pending = true;
    stopRequested = false;
    mustStart = ! loopActive;
    loopActive = true;
}

void AsyncCurrentDataTransmitter::startIfNeeded (bool mustStart)
{
    if (! mustStart)
        return;

    // The previous loop may still be returning from run; it has already decided to end.
    waitForThreadToExit (-1);
    startThread();
}

void AsyncCurrentDataTransmitter::stop()
{
    const juce::ScopedLock lock (pendingLock);
    pending = false;
    stopRequested = true;
}

void AsyncCurrentDataTransmitter::waitUntilStopped() { waitForThreadToExit (-1); }

void AsyncCurrentDataTransmitter::shutDown()
{
    stop();
    waitUntilStopped();
}

void AsyncCurrentDataTransmitter::run()
{
    for (;;)
    {
        // Taken before pendingLock, not after it; stop needs only pendingLock and so does not wait
        // for a send.
        const juce::ScopedLock wire (getBackgroundTransactionLock());

        {
            const juce::ScopedLock lock (pendingLock);
            if (stopRequested || ! pending)
            {
                loopActive = false;
                return;
            }
            // Cleared before the send, so a post arriving during it sets the flag again and gets
            // the next pass.
            pending = false;
            takePendingCopy();
        }

        auto process = createProcess();
        process->setOwnerThread (this);
        if (! process->isSucceeded (process->execute()))
            triggerAsyncUpdate(); // not reported: the next post sends the then-current item
    }
}

AsyncCurrentProgramTransmitter::AsyncCurrentProgramTransmitter()
    : AsyncCurrentTransmitterOf ("AsyncCurrentProgramTransmitter", &MidiCommunicationProcessFactory::createTransmitCurrentProgramProcess)
{
}

AsyncCurrentTuneScaleTransmitter::AsyncCurrentTuneScaleTransmitter()
    : AsyncCurrentTransmitterOf ("AsyncCurrentTuneScaleTransmitter", &MidiCommunicationProcessFactory::createTransmitCurrentTuneScaleProcess)
{
}

AsyncCurrentTuneOctTransmitter::AsyncCurrentTuneOctTransmitter()
    : AsyncCurrentTransmitterOf ("AsyncCurrentTuneOctTransmitter", &MidiCommunicationProcessFactory::createTransmitCurrentTuneOctProcess)
{
}
} // namespace r58417_midi
