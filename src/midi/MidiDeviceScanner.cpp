/*
 * Finds the instrument by opening all the ports it can, sending a request through each output and
 * listening on the inputs. The request carries the index of its output, so one matching reply
 * reveals both ports: the input it arrived on and the output index it echoes. startScan opens the
 * ports and starts the thread, run sends and waits, sysExReceived records the match, and
 * handleAsyncUpdate closes the ports and tells the listeners. resultLock guards the result and the
 * search criteria shared by these threads.
 */
#include "midi/MidiDeviceScanner.h"

namespace midi
{
MidiDeviceScanner::MidiDeviceScanner()
    : juce::Thread ("MidiDeviceScannerThread")
{
}

MidiDeviceScanner::~MidiDeviceScanner()
{
    // The exit request precedes the signal, so the woken thread sees it and posts no update. The
    // pending update is cancelled only after the thread has ended, since until then it could still
    // post one.
    signalThreadShouldExit();
    replyArrived.signal();
    stopThread (-1);
    cancelPendingUpdate();
    // The inputs are deleted while the lock and event that their callback uses still exist.
    for (auto* list : { &openedInputs, &openedOutputs })
        while (! list->empty())
            list->pop_back();
}

void MidiDeviceScanner::clearResult()
{
    const juce::ScopedLock sl (resultLock);
    found = false;
    inputIndex = -1;
    outputIndex = -1;
}

void MidiDeviceScanner::startScan (int family, int member, int timeoutMilliseconds)
{
    // A second start during a search is ignored, and the criteria of the running search stay in
    // force.
    if (active)
        return;
    active = true;
    clearResult();
    {
        const juce::ScopedLock sl (resultLock);
        familyId = family;
        memberId = member;
    }
    timeout = timeoutMilliseconds;

    if (openAllPorts())
    {
        juce::Thread::sleep (settleMilliseconds);
        startThread();
    }
    else
    {
        // Without any input or output the search ends by the usual route, so listeners still hear
        // of it, with nothing found.
        triggerAsyncUpdate();
    }
}

bool MidiDeviceScanner::openAllPorts()
{
    if (! openedInputs.empty() && ! openedOutputs.empty())
        return true;

    juce::Thread::sleep (settleMilliseconds);
    inputNames.clear();
    outputNames.clear();
    for (int i = 0; i < CHBWMidi::getNumberOfSources(); ++i)
        inputNames.add (CHBWMidi::getSourceName (i));
    for (int i = 0; i < CHBWMidi::getNumberOfDestinations(); ++i)
        outputNames.add (CHBWMidi::getDestinationName (i));
    if (inputNames.isEmpty() || outputNames.isEmpty())
        return false;

    for (int i = 0; i < inputNames.size(); ++i)
    {
        auto input = std::make_unique<CHBWMidi>();
        // The listener is in place before the input opens, so no early message is missed. A port
        // that cannot be opened is simply left out of the search.
        input->addListener (this);
        if (input->createClient ("MidiDeviceScanner") && input->openInput (i))
            openedInputs.push_back (std::move (input));
    }
    for (int i = 0; i < outputNames.size(); ++i)
    {
        auto output = std::make_unique<CHBWMidi>();
        if (output->createClient ("MidiDeviceScanner") && output->openOutput (i))
            openedOutputs.push_back (std::move (output));
    }
    return true;
}

void MidiDeviceScanner::closeAllPorts()
{
    juce::Thread::sleep (settleMilliseconds);
    // Deleting an input waits for a reply being handled on the input thread.
    while (! openedInputs.empty())
        openedInputs.pop_back();
    while (! openedOutputs.empty())
        openedOutputs.pop_back();
}

void MidiDeviceScanner::sendSearchDeviceRequest (CHBWMidi& output, int echoByte)
{
    // Data bytes of a System Exclusive message must stay below 0x80, hence the mask. Output 3 is
    // sent as F0 42 50 00 03 F7.
    const std::uint8_t request[requestLength] = { 0xF0, 0x42, 0x50, 0x00, (std::uint8_t) (echoByte & 0x7F), 0xF7 };
    output.sendSysEx (requestLength, request);
}

void MidiDeviceScanner::run()
{
    // Clears a signal left by an earlier search, which would end the wait at once. It must come
    // before listening is set, or a fresh reply's signal could be lost.
    replyArrived.reset();
    {
        const juce::ScopedLock sl (resultLock);
        found = false;
        inputIndex = -1;
        outputIndex = -1;
        listening = true;
    }
    for (auto& output : openedOutputs)
    {
        if (threadShouldExit())
            break;
        sendSearchDeviceRequest (*output, output->getOutputIndex());
    }
    // Returns on the first matching reply or after the time-out, whichever comes first.
    if (! threadShouldExit())
        replyArrived.wait (timeout);
    {
        const juce::ScopedLock sl (resultLock);
        // From here late replies are refused, so the result stays fixed until the next search.
        listening = false;
    }
    if (! threadShouldExit())
        triggerAsyncUpdate();
}

void MidiDeviceScanner::sysExReceived (CHBWMidi& input, const CHBWMidiMessage& message)
{
    // The length is tested first because bytes up to index 9 are read below.
    if (message.getLength() != replyLength)
        return;
    const auto* bytes = message.getRawData();
    // Byte 3 tells a reply, 0x01, from a request, 0x00, that a looped port sends back.
    if (bytes[0] != 0xF0 || bytes[1] != 0x42 || bytes[2] != 0x50 || bytes[3] != 0x01)
        return;
    // The high byte is shifted by 8, so bit 7 stays clear: bytes 0x34 and 0x01 give 0x0134, or
    // 308. The family ID given to startScan must use the same form.
    const int family = ((bytes[7] << 8) & 0x7FFF) | (bytes[6] & 0x7F);
    const int member = ((bytes[9] << 8) & 0x7FFF) | (bytes[8] & 0x7F);

    {
        const juce::ScopedLock sl (resultLock);
        // The first match wins, and a member ID of -1 accepts every member. The test and the three
        // assignments share one lock, so readers never see half a result.
        if (! listening || found || family != familyId || (memberId != -1 && member != memberId))
            return;
        inputIndex = input.getInputIndex();
        outputIndex = bytes[5] & 0x7F;
        found = true;
    }
    replyArrived.signal();
}

void MidiDeviceScanner::handleAsyncUpdate()
{
    // The thread must be gone before active is cleared, as startThread does nothing while it still
    // runs.
    waitForThreadToExit (-1); // it has nothing left to do but return
    if (! openedInputs.empty() || ! openedOutputs.empty())
        closeAllPorts();
    // The search's ports are gone: a listener may start the next one.
    active = false;
    callListeners ([] (MidiDeviceScannerListener& listener) { listener.scanFinished(); });
}

bool MidiDeviceScanner::isDeviceFound() const
{
    const juce::ScopedLock sl (resultLock);
    return found;
}

int MidiDeviceScanner::getInputIndex() const
{
    const juce::ScopedLock sl (resultLock);
    return inputIndex;
}

int MidiDeviceScanner::getOutputIndex() const
{
    const juce::ScopedLock sl (resultLock);
    return outputIndex;
}
} // namespace midi
