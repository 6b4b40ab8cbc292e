#pragma once

#include "midi/CHBWMidiListener.h"
#include "midi/CHBWMidiMessage.h"
#include "midi/CSysExBuffer.h"
#include "platform/midi/MidiBackend.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// The port object: one MIDI client with at most one input connected to one source and at most
// one output addressing one destination. Incoming bytes are parsed into short messages and whole
// System Exclusive messages for the listeners; short and System Exclusive messages are sent.
//
// It works over platform::MidiBackend::getCurrent() (or the back end it is given); a test puts a
// platform::VirtualMidiBackend in place first (see VirtualMidiBackend.h). Ports are named
// "HBWMidiInPort" and "HBWMidiOutPort"; an endpoint is listed as "device - endpoint".
class CHBWMidi
{
public:
    static constexpr int sysExCompletionWaitMilliseconds = 500;

    CHBWMidi();
    explicit CHBWMidi (std::shared_ptr<platform::MidiBackend> backend);
    virtual ~CHBWMidi();

    virtual bool createClient (const char* name);
    virtual bool disposeClient();

    void addListener (CHBWMidiListener* listener);
    void removeListener (CHBWMidiListener* listener); // waits for a listener call in progress
    void removeAllListeners();

    bool openInput (int sourceIndex);
    bool openInputByName (const juce::String& displayName);
    void closeInput();
    bool openOutput (int destinationIndex);
    bool openOutputByName (const juce::String& displayName);
    void closeOutput();

    int getInputIndex() const { return inputIndex.load(); }   // -1 when closed
    int getOutputIndex() const { return outputIndex.load(); } // -1 when closed

    static int getNumberOfSources();
    static int getNumberOfDestinations();
    static juce::String getSourceName (int index);
    static juce::String getDestinationName (int index);
    static juce::String getEndpointDeviceName (platform::MidiEndpointRef endpoint);

    bool send (const CHBWMidiMessage& message);
    // Waits up to 500 ms for the send to complete and reports success even when it did not
    // complete in time: the caller's reply time-out covers a message that never arrived.
    bool sendSysEx (int length, const std::uint8_t* bytes);
    bool sendShortMessage (std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    // Length of the short message that starts with this status byte; 0 for a data byte.
    static int getMessageLength (std::uint8_t status);

private:
    struct CompletionTarget;

    static juce::String displayName (platform::MidiBackend& backend, platform::MidiEndpointRef endpoint);
    void readPackets (const platform::MidiPacket* packets, int numPackets);
    void parsePacket (const std::uint8_t* data, int length);
    void handleNotification (int notificationId);
    void deliverShortMessage (const std::uint8_t* bytes, int length);
    void deliverSysExData (const std::uint8_t* bytes, int length);
    void deliverSysEx();
    void deliverSysExSent (int length);

    std::shared_ptr<platform::MidiBackend> backend;
    platform::MidiClientRef client = 0;
    platform::MidiPortRef inputPort = 0;
    platform::MidiEndpointRef source = 0;
    std::atomic<int> inputIndex { -1 };
    platform::MidiPortRef outputPort = 0;
    platform::MidiEndpointRef destination = 0;
    std::atomic<int> outputIndex { -1 };
    juce::CriticalSection portLock; // the handles, read by sending threads

    CSysExBuffer sysExBuffer; // input thread, and openInput before the source is connected

    std::vector<CHBWMidiListener*> listeners;
    juce::CriticalSection listenerLock;

    std::shared_ptr<CompletionTarget> completionTarget;

    JUCE_DECLARE_NON_COPYABLE (CHBWMidi)
};
