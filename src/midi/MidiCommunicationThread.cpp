#include "midi/MidiCommunicationThread.h"

#include "midi/MidiCommunicationProcess.h"

namespace midi
{
namespace
{
// A cancelled process ends after its transaction in progress: at most one time-out.
constexpr int stopLimitMilliseconds = 10000;
} // namespace

MidiCommunicationThread::MidiCommunicationThread (MidiCommunicationProcess& processToRun)
    : juce::Thread ("MidiCommunicationThread"), process (processToRun)
{
}

MidiCommunicationThread::~MidiCommunicationThread()
{
    stopThread (stopLimitMilliseconds);
    cancelPendingUpdate();
}

void MidiCommunicationThread::run()
{
    process.setOwnerThread (this);
    resultCode.store (process.execute());
    process.setOwnerThread (nullptr); // this thread is about to go away
    triggerAsyncUpdate();
}

void MidiCommunicationThread::handleAsyncUpdate()
{
    callListeners ([] (MidiCommunicationThreadListener& listener) { listener.communicationThreadFinished(); });
}
} // namespace midi
