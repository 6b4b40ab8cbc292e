#pragma once

#include "platform/midi/MidiBackend.h"
#include "platform/midi/MidiCompletionWorker.h"
#include "platform/midi/MidiPortTable.h"

#include <map>
#include <mutex>

namespace platform
{
// The MIDI system of a Linux desktop: ALSA sequencer ports, reached through juce::MidiInput and
// juce::MidiOutput. Every received message arrives as one packet; a System Exclusive send
// completes once sendMessageNow has returned. An endpoint's device name is its ALSA client's
// name and its own name the port's. Without a MIDI system every list is empty, every open fails
// and nothing is printed.
//
// Setup changes are not reported: the framework offers no notification of device-list changes
// here, and the program reads the lists afresh whenever it needs them.
class AlsaMidiBackend : public MidiBackend
{
public:
    AlsaMidiBackend();
    ~AlsaMidiBackend() override;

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
    };
    struct Port;
    struct Endpoint
    {
        bool isSource = false;
        juce::String identifier, name;
    };

    std::vector<Endpoint> listEndpoints (bool sources);       // caller holds frameworkMutex
    MidiEndpointRef refFor (const Endpoint& endpoint); // caller holds frameworkMutex
    bool findEndpoint (MidiEndpointRef ref, Endpoint& result);
    bool sendThrough (Port& port, MidiEndpointRef destination, const std::uint8_t* bytes, int length);
    juce::String clientNameOf (const juce::String& identifier); // caller holds frameworkMutex
    void disposePort (const std::shared_ptr<Port>& port);

    // The framework's ALSA client is not safe to use from several threads at once: listing,
    // opening, starting, stopping and deleting devices all happen under this lock.
    std::recursive_mutex frameworkMutex;
    void* sequencer = nullptr; // an ALSA sequencer handle of our own, for client names

    MidiPortTable<Client, Port> table;

    std::mutex tableMutex; // the endpoints
    std::uint32_t nextRef = 1;
    std::map<MidiEndpointRef, Endpoint> endpoints;

    MidiCompletionWorker completions;
};
} // namespace platform
