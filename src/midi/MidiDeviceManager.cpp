/*
 * Opens and closes the one pair of ports used to reach the instrument, found either by a search or
 * by fixed names. In search mode the first openPorts only starts the scanner; scanFinished then
 * records the end and tells the listeners, and a later openPorts uses the indexes found. The
 * searchFinished flag links these steps, and deviceScanIdle shows the state of the search to the
 * rest of the program.
 */
#include "midi/MidiDeviceManager.h"

namespace midi
{
std::atomic<bool> deviceScanIdle { true };

MidiDeviceManager::MidiDeviceManager()
{
    scanner.addListener (this);
    port.createClient ("MidiDevice");
}

MidiDeviceManager::~MidiDeviceManager()
{
    // Comes first so that a search ending now cannot call back into a half-destroyed manager. No
    // scanFinished will follow, which is why the idle flag is set by hand below.
    scanner.removeListener (this);
    closePorts();
    port.disposeClient();
    if (scanner.isScanning())
        deviceScanIdle = true; // the search dies with us
}

bool MidiDeviceManager::openPorts()
{
    if (portsOpen)
        return true;

    if (autoScan)
    {
        if (! searchFinished)
        {
            startScan();
            return false;
        }
        const int input = scanner.getInputIndex();
        const int output = scanner.getOutputIndex();
        // searchFinished stays true after a failed search, so asking again returns false here
        // until startScan is called.
        if (input == -1 || output == -1)
            return false;
        if (! port.openInput (input))
            return false;
        if (! port.openOutput (output))
        {
            // Undoes the half-open state: portsOpen is still false, so closePorts would return
            // early and leave the input open.
            port.closeInput();
            return false;
        }
    }
    else
    {
        if (! port.openInputByName (inputPortName))
            return false;
        if (! port.openOutputByName (outputPortName))
        {
            port.closeInput();
            return false;
        }
    }
    portsOpen = true;
    return true;
}

void MidiDeviceManager::closePorts()
{
    if (! portsOpen)
        return;
    port.removeAllListeners();
    port.closeInput();
    port.closeOutput();
    portsOpen = false;
}

void MidiDeviceManager::startScan()
{
    // Both flags drop before the scanner starts, so nobody sees an old result or an idle state
    // while the search runs.
    searchFinished = false;
    deviceScanIdle = false;
    scanner.startScan (familyId, memberId, searchTimeoutMilliseconds);
}

void MidiDeviceManager::scanFinished()
{
    // The flags are set before the listeners run, because a listener may call openPorts at once,
    // which would start another search if searchFinished were still false.
    searchFinished = true;
    deviceScanIdle = true;
    callListeners ([] (MidiDeviceManagerListener& listener) { listener.midiDeviceScanFinished(); });
}

bool MidiDeviceManager::isDeviceFound() const
{
    // With fixed names this is true without checking that such ports exist.
    return ! autoScan || scanner.isDeviceFound();
}

namespace
{
// The first of several ports with the same name wins: looking for B among A, B, B gives 1. An
// unknown name gives -1.
int indexOfName (const juce::String& name, int count, juce::String (*nameAt) (int))
{
    for (int i = 0; i < count; ++i)
        if (nameAt (i) == name)
            return i;
    return -1;
}
} // namespace

int MidiDeviceManager::getInputPortIndex() const
{
    if (autoScan)
        return searchFinished ? scanner.getInputIndex() : -1;
    return indexOfName (inputPortName, CHBWMidi::getNumberOfSources(), &CHBWMidi::getSourceName);
}

int MidiDeviceManager::getOutputPortIndex() const
{
    if (autoScan)
        return searchFinished ? scanner.getOutputIndex() : -1;
    return indexOfName (outputPortName, CHBWMidi::getNumberOfDestinations(), &CHBWMidi::getDestinationName);
}

bool isZarnUsbMidiDriverInput (int) { return true; }
bool isZarnUsbMidiDriverOutput (int) { return true; }
} // namespace midi
