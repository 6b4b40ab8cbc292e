#pragma once

#include "data/ListenerHolder.h"
#include "midi/CHBWMidi.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace midi
{
class MidiDeviceScannerListener
{
public:
    virtual ~MidiDeviceScannerListener() = default;
    // The search has ended (message thread).
    virtual void scanFinished() = 0;
};

// The automatic device search: opens every MIDI input and output (one CHBWMidi per port, so the
// indices are those the device manager opens), sends the maker's search request to every output
// and takes the first matching reply, which names the input and the output the instrument
// answered on.
//
// A search is active from startScan to the end of its finishing step on the message thread; a
// start request meanwhile does nothing, so a search never deletes the ports of another. A new
// search clears the previous result.
class MidiDeviceScanner : public CHBWMidiListener,
                          public ListenerHolder<MidiDeviceScannerListener>,
                          private juce::Thread,
                          private juce::AsyncUpdater
{
public:
    static constexpr int settleMilliseconds = 100; // before listing, before sending, before closing
    static constexpr int requestLength = 6;
    static constexpr int replyLength = 15;

    MidiDeviceScanner();
    ~MidiDeviceScanner() override;

    using ListenerHolder<MidiDeviceScannerListener>::addListener; // not the thread's
    using ListenerHolder<MidiDeviceScannerListener>::removeListener;

    void startScan (int familyId, int memberId, int timeoutMilliseconds);
    bool isScanning() const { return active; } // message thread
    // Waits until the search's own thread has done its work and posted the search's end (which
    // the message thread then finishes); true when it has within the time.
    bool waitForSearchThread (int timeoutMilliseconds) { return waitForThreadToExit (timeoutMilliseconds); }

    bool openAllPorts();
    void closeAllPorts();
    void sendSearchDeviceRequest (CHBWMidi& output, int echoByte);

    // The result of the last search; safe on any thread.
    bool isDeviceFound() const;
    int getInputIndex() const;
    int getOutputIndex() const;

    // An input's System Exclusive message (MIDI input thread).
    void sysExReceived (CHBWMidi& input, const CHBWMidiMessage& message) override;

private:
    void run() override;
    void handleAsyncUpdate() override;
    void clearResult();

    juce::CriticalSection resultLock; // the result and what a reply must carry
    bool found = false;
    int inputIndex = -1, outputIndex = -1;
    int familyId = -1, memberId = -1;
    bool listening = false; // replies count only while the search waits for them
    int timeout = 1500;
    juce::WaitableEvent replyArrived;

    bool active = false;
    std::vector<std::unique_ptr<CHBWMidi>> openedInputs, openedOutputs;
    juce::StringArray inputNames, outputNames;

    JUCE_DECLARE_NON_COPYABLE (MidiDeviceScanner)
};
} // namespace midi
