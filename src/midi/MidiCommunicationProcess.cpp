#include "midi/MidiCommunicationProcess.h"

namespace midi
{
MidiCommunicationProcess::MidiCommunicationProcess() = default;

MidiCommunicationProcess::~MidiCommunicationProcess()
{
    cancelPendingUpdate();
}

void MidiCommunicationProcess::setProgress (float newProgress)
{
    progress.store (newProgress);
    postUpdate();
}

void MidiCommunicationProcess::setStatusMessage (const juce::String& message)
{
    {
        const juce::ScopedLock sl (lock);
        statusMessage = message;
    }
    postUpdate();
}

void MidiCommunicationProcess::setDetailMessage (const juce::String& message)
{
    {
        const juce::ScopedLock sl (lock);
        detailMessage = message;
    }
    postUpdate();
}

juce::String MidiCommunicationProcess::getStatusMessage() const
{
    const juce::ScopedLock sl (lock);
    return statusMessage;
}

juce::String MidiCommunicationProcess::getDetailMessage() const
{
    const juce::ScopedLock sl (lock);
    return detailMessage;
}

bool MidiCommunicationProcess::isCancelled() const
{
    auto* thread = ownerThread.load();
    return thread != nullptr && thread->threadShouldExit();
}

void MidiCommunicationProcess::postUpdate()
{
    // Observers are added on the message thread before the process starts and removed after it
    // has ended, so the worker reads a list that nobody changes meanwhile.
    if (getNumListeners() > 0)
        triggerAsyncUpdate();
}

void MidiCommunicationProcess::handleAsyncUpdate()
{
    callListeners ([] (MidiCommunicationProcessObserver& observer) { observer.processStatusChanged(); });
}
} // namespace midi
