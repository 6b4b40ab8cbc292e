#pragma once

#include "data/ScopedObservation.h"
#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

namespace r58417_application
{
// The end of start-up: shows the preset window when it was open at the last quit, finds the
// instrument, opens the MIDI ports and receives the instrument's library once, unless a library or
// program was opened from the command line. It stays registered for the whole run, so every later
// device search reopens the ports; it never receives again.
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, public juce::AsyncUpdater
{
public:
    ApplicationStartupProcess() = default;
    ~ApplicationStartupProcess() override;

    // A library or program file was opened from a command line: no automatic receive.
    void setFileOpened() noexcept { fileOpened = true; }
    bool isFileOpened() const noexcept { return fileOpened; }
    bool isScanFinished() const noexcept { return scanFinished; }
    bool isStarted() const noexcept { return started; }

    // Called once, last in the application's start-up.
    void start();

    void midiDeviceScanFinished() override;
    void handleAsyncUpdate() override;

private:
    bool fileOpened = false;
    bool scanFinished = false;
    bool started = false;

    // Makes the device manager, the first process-wide object of the program.
    data::ScopedObservation<midi::MidiDeviceManager> deviceObservation { this };
};
} // namespace r58417_application
