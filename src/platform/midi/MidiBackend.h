#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform
{
// Handles of the MIDI system; 0 means "none".
using MidiClientRef = std::uint32_t;
using MidiPortRef = std::uint32_t;
using MidiEndpointRef = std::uint32_t;

// Notification message IDs a client receives.
enum MidiNotificationId
{
    midiSetupChanged = 1
};

// One packet of bytes as the MIDI system delivered or is to send it.
struct MidiPacket
{
    const std::uint8_t* data = nullptr;
    int length = 0;
};

using MidiNotifyCallback = std::function<void (int notificationId)>;
// Receives the packets of one delivery, in order, on the back end's single input thread.
using MidiReadCallback = std::function<void (const MidiPacket* packets, int numPackets)>;
// Called once on the back end's completion thread when a System Exclusive send is done.
using MidiCompletionCallback = std::function<void()>;

// The MIDI system as the port wrapper needs it: clients, ports, endpoints and sending, one call
// for each operation of the platform's MIDI services. The application uses the ALSA back end;
// tests and the instrument emulator use VirtualMidiBackend (see its header for how a test
// attaches a virtual device).
//
// Guarantees every back end gives:
// - a read callback receives every packet from its source in order, on one input thread;
// - portDisconnectSource and portDispose return only after a read callback in progress on that
//   port has returned, and no call follows;
// - clientDispose disposes the client's ports, stops its notifications and returns only after
//   every pending completion of its sends has been called (or dropped, for a back end told never
//   to complete);
// - endpoint indices are stable while the setup does not change.
class MidiBackend
{
public:
    virtual ~MidiBackend();

    virtual MidiClientRef clientCreate (const juce::String& name, MidiNotifyCallback notify) = 0;
    virtual bool clientDispose (MidiClientRef client) = 0;

    virtual MidiPortRef inputPortCreate (MidiClientRef client, const juce::String& name, MidiReadCallback read) = 0;
    virtual MidiPortRef outputPortCreate (MidiClientRef client, const juce::String& name) = 0;
    virtual bool portConnectSource (MidiPortRef inputPort, MidiEndpointRef source) = 0;
    virtual bool portDisconnectSource (MidiPortRef inputPort, MidiEndpointRef source) = 0;
    virtual bool portDispose (MidiPortRef port) = 0;

    virtual int getNumberOfSources() = 0;
    virtual MidiEndpointRef getSource (int index) = 0;
    virtual int getNumberOfDestinations() = 0;
    virtual MidiEndpointRef getDestination (int index) = 0;

    // The endpoint's own name, and the name of the device that owns it; empty when unknown.
    virtual juce::String getEndpointName (MidiEndpointRef endpoint) = 0;
    virtual juce::String getEndpointDeviceName (MidiEndpointRef endpoint) = 0;

    // Sends one packet to the destination through the output port.
    virtual bool send (MidiPortRef outputPort, MidiEndpointRef destination, const MidiPacket& packet) = 0;
    // Hands a System Exclusive message over for sending; false when refused, in which case the
    // completion is never called.
    virtual bool sendSysex (MidiPortRef outputPort, MidiEndpointRef destination, std::vector<std::uint8_t> bytes,
                            MidiCompletionCallback completion) = 0;

    // The back end every new port object uses. It is chosen once, before the device manager is
    // created; when nobody chose, the first call creates the system's own (ALSA) back end.
    static std::shared_ptr<MidiBackend> getCurrent();
    static void setCurrent (std::shared_ptr<MidiBackend> backend);
};
} // namespace platform
