#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"
#include "midi/CHBWMidi.h"
#include "midi/MidiDeviceScanner.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace midi
{
// True except from the start of a device search to its end; quitting waits for it.
extern std::atomic<bool> deviceScanIdle;

class MidiDeviceManagerListener
{
public:
    virtual void midiDeviceManagerChanged() {}
    // A device search has ended (message thread).
    virtual void midiDeviceScanFinished() {}
    virtual ~MidiDeviceManagerListener() = default;
};

// Owner of the connection to the instrument: the single port object of every exchange and of the
// note reception, the instrument's family ID, the choice between the automatic search and fixed
// port names, and the lock an exchange holds while it runs.
//
// The back end is chosen before the first getInstance (platform::MidiBackend::setCurrent); tests
// delete the instance to start afresh.
class MidiDeviceManager : public Singleton<MidiDeviceManager>,
                          public ListenerHolder<MidiDeviceManagerListener>,
                          private MidiDeviceScannerListener,
                          private juce::DeletedAtShutdown
{
public:
    static constexpr int searchTimeoutMilliseconds = 1500;

    MidiDeviceManager();
    ~MidiDeviceManager() override;

    // Opens the input and output of the port object: the ones the search found, or the fixed
    // names. With the automatic search on and no search finished since the last start, starts
    // one instead and returns false; the caller asks again when the search has ended.
    bool openPorts();
    void closePorts(); // also removes every listener of the port object
    bool arePortsOpen() const { return portsOpen; }

    void startScan();
    bool isScanning() const { return scanner.isScanning(); }
    bool waitForSearchThread (int timeoutMilliseconds) { return scanner.waitForSearchThread (timeoutMilliseconds); }
    void setAutoScan (bool automaticSearch) { autoScan = automaticSearch; }
    bool isAutoScan() const { return autoScan; }
    void setInputPortName (const juce::String& name) { inputPortName = name; }
    void setOutputPortName (const juce::String& name) { outputPortName = name; }

    bool isDeviceFound() const;
    int getInputPortIndex() const;
    int getOutputPortIndex() const;

    void setFamilyId (int id) { familyId = id; }
    int getFamilyId() const { return familyId; }

    CHBWMidi& getMidi() { return port; }
    juce::CriticalSection& getLock() { return lock; }

private:
    void scanFinished() override;

    MidiDeviceScanner scanner;
    CHBWMidi port;
    std::atomic<int> familyId { -1 };
    int memberId = -1; // -1: the search accepts any member
    bool portsOpen = false;
    bool autoScan = true;
    bool searchFinished = false;
    juce::String inputPortName, outputPortName;
    juce::CriticalSection lock;
};

// Whether the port at the index belongs to the maker's USB-MIDI driver. Every port counts as
// such, so the warning about other drivers is never shown.
bool isZarnUsbMidiDriverInput (int portIndex);
bool isZarnUsbMidiDriverOutput (int portIndex);
} // namespace midi
