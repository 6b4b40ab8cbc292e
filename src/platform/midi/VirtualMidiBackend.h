#pragma once

#include "platform/midi/MidiBackend.h"
#include "platform/midi/MidiCompletionWorker.h"
#include "platform/midi/MidiPortTable.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform
{
// An in-process MIDI system for tests and for the instrument emulator: sources and destinations
// are added and removed at run time, a source emits whatever bytes it is given in whatever
// packets it is told, and a destination hands every message sent to it to its handler.
//
// A test attaches a virtual device before anything creates the device manager:
//
//     auto backend = std::make_shared<platform::VirtualMidiBackend>();
//     platform::MidiBackend::setCurrent (backend);
//     auto fromDevice = backend->addSource ("Synth", "Port 1");          // shown as "Synth - Port 1"
//     auto toDevice = backend->addDestination ("Synth", "Port 1",
//                         [] (const std::uint8_t* bytes, int length) { /* the device got a message */ });
//     ... open the ports (CHBWMidi::openInputByName ("Synth - Port 1") or the device manager) ...
//     backend->emit (fromDevice, reply);          // the device answers (one packet)
//     backend->emit (fromDevice, reply, 1);       // the same, one byte per packet
//     backend->waitUntilDelivered();              // every emitted packet has reached the ports
//
// Threads: emitted packets are delivered in order on one input thread; a destination handler is
// called on the sending thread before the send returns (one call at a time per destination);
// System Exclusive completions run on a completion thread, at once, after a delay or never
// (setSysExCompletion); setup-change notifications are delivered on the thread that adds or
// removes the endpoint.
class VirtualMidiBackend : public MidiBackend
{
public:
    using DestinationHandler = std::function<void (const std::uint8_t* bytes, int length)>;

    enum class Completion
    {
        immediate,
        delayed,
        never
    };

    VirtualMidiBackend();
    ~VirtualMidiBackend() override;

    // Endpoints appear at the end of the source (destination) list; a removal shifts the later
    // indices down. Both tell every client that the setup changed.
    MidiEndpointRef addSource (const juce::String& deviceName, const juce::String& endpointName);
    MidiEndpointRef addDestination (const juce::String& deviceName, const juce::String& endpointName,
                                    DestinationHandler handler = {});
    void setDestinationHandler (MidiEndpointRef destination, DestinationHandler handler);
    bool removeEndpoint (MidiEndpointRef endpoint);

    // Queues bytes from a source: as one packet, or split into packets of at most maxPacketSize
    // bytes, each delivered by its own read call. emitPackets delivers several packets in one
    // read call. False when the source does not exist.
    bool emit (MidiEndpointRef source, const std::vector<std::uint8_t>& bytes, int maxPacketSize = 0);
    bool emitPackets (MidiEndpointRef source, const std::vector<std::vector<std::uint8_t>>& packets);

    // Blocks until every packet emitted so far has been handed to the ports (or dropped because
    // nobody listens); false when that takes longer than the limit.
    bool waitUntilDelivered (int limitMilliseconds = 5000);

    // How System Exclusive sends complete from now on (the default is immediate).
    void setSysExCompletion (Completion mode, int delayMilliseconds = 0);

    int getNumberOfClients();
    int getNumberOfConnections (MidiEndpointRef source); // input ports connected to the source

    // MidiBackend
    MidiClientRef clientCreate (const juce::String& name, MidiNotifyCallback notify) override;
    bool clientDispose (MidiClientRef client) override;
    MidiPortRef inputPortCreate (MidiClientRef client, const juce::String& name, MidiReadCallback read) override;
    MidiPortRef outputPortCreate (MidiClientRef client, const juce::String& name) override;
    bool portConnectSource (MidiPortRef inputPort, MidiEndpointRef source) override;
    bool portDisconnectSource (MidiPortRef inputPort, MidiEndpointRef source) override;
    bool portDispose (MidiPortRef port) override;
    int getNumberOfSources() override;
    MidiEndpointRef getSource (int index) override;
    int getNumberOfDestinations() override;
    MidiEndpointRef getDestination (int index) override;
    juce::String getEndpointName (MidiEndpointRef endpoint) override;
    juce::String getEndpointDeviceName (MidiEndpointRef endpoint) override;
    bool send (MidiPortRef outputPort, MidiEndpointRef destination, const MidiPacket& packet) override;
    bool sendSysex (MidiPortRef outputPort, MidiEndpointRef destination, std::vector<std::uint8_t> bytes,
                    MidiCompletionCallback completion) override;

private:
    struct Client
    {
        MidiNotifyCallback notify;
        juce::CriticalSection lock; // held while notifying; disposal waits for it
        bool disposed = false;
    };

    struct Port
    {
        MidiClientRef client = 0;
        bool isInput = false;
        MidiReadCallback read;
        juce::CriticalSection callbackLock; // held while reading; disconnect and dispose wait for it
        std::vector<MidiEndpointRef> connected;
        bool disposed = false;
    };

    struct Endpoint
    {
        MidiEndpointRef ref = 0;
        juce::String deviceName, name;
        std::mutex handlerMutex;
        DestinationHandler handler;
    };

    struct Emission
    {
        MidiEndpointRef source;
        std::vector<std::vector<std::uint8_t>> packets;
    };

    std::shared_ptr<Endpoint> findEndpoint (MidiEndpointRef ref) const;    // caller holds tableMutex
    std::shared_ptr<Endpoint> findDestination (MidiEndpointRef ref) const; // caller holds tableMutex
    void notifySetupChanged();
    void deliverTo (const std::shared_ptr<Endpoint>& destination, const std::uint8_t* bytes, int length);
    void deliveryLoop();

    MidiPortTable<Client, Port> table;

    mutable std::mutex tableMutex; // endpoints and the completion mode
    std::uint32_t nextRef = 1;
    std::vector<std::shared_ptr<Endpoint>> sources, destinations;
    Completion completionMode = Completion::immediate;
    int completionDelay = 0;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Emission> queue;
    bool delivering = false;
    bool stopping = false;

    MidiCompletionWorker completions;
    std::thread deliveryThread;
};
} // namespace platform
