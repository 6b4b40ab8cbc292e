/*
 * Simulates a MIDI system in memory, with sources and destinations added by the caller. Input
 * takes the queue: emit and emitPackets append emissions, and deliveryLoop hands them one at a
 * time, on its own thread, to each port connected to the source. Output skips the queue: send and
 * sendSysex run the destination's handler on the calling thread, and only the System Exclusive
 * completion goes through the completion worker. tableMutex guards the endpoint lists and
 * completion settings, queueMutex the queue, and each port's callbackLock its connections;
 * callbacks and handlers run with neither tableMutex nor queueMutex held, so they may call back
 * in.
 */
#include "platform/midi/VirtualMidiBackend.h"

#include <algorithm>

namespace platform
{
VirtualMidiBackend::VirtualMidiBackend()
    : deliveryThread ([this] { deliveryLoop(); })
{
}

VirtualMidiBackend::~VirtualMidiBackend()
{
    {
        const std::lock_guard<std::mutex> lock (queueMutex);
        // The delivery loop tests this before the queue, so emissions still waiting are dropped
        // and the join waits at most for the one being delivered.
        stopping = true;
    }
    queueChanged.notify_all();
    deliveryThread.join();
}

//==============================================================================
MidiEndpointRef VirtualMidiBackend::addSource (const juce::String& deviceName, const juce::String& endpointName)
{
    MidiEndpointRef ref = 0;
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        auto endpoint = std::make_shared<Endpoint>();
        endpoint->ref = ref = nextRef++;
        endpoint->deviceName = deviceName;
        endpoint->name = endpointName;
        sources.push_back (std::move (endpoint));
    }
    // Called after tableMutex is released, because a notified client is likely to list the
    // endpoints again, which takes that mutex.
    notifySetupChanged();
    return ref;
}

MidiEndpointRef VirtualMidiBackend::addDestination (const juce::String& deviceName, const juce::String& endpointName,
                                                    DestinationHandler handler)
{
    MidiEndpointRef ref = 0;
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        auto endpoint = std::make_shared<Endpoint>();
        endpoint->ref = ref = nextRef++;
        endpoint->deviceName = deviceName;
        endpoint->name = endpointName;
        endpoint->handler = std::move (handler);
        destinations.push_back (std::move (endpoint));
    }
    notifySetupChanged();
    return ref;
}

// Finds the endpoint under tableMutex but swaps the handler under handlerMutex, so it waits for a
// handler call in progress. A handler must therefore not call this for its own endpoint.
void VirtualMidiBackend::setDestinationHandler (MidiEndpointRef destination, DestinationHandler handler)
{
    std::shared_ptr<Endpoint> endpoint;
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        endpoint = findEndpoint (destination);
    }
    if (endpoint != nullptr)
    {
        const std::lock_guard<std::mutex> lock (endpoint->handlerMutex);
        endpoint->handler = std::move (handler);
    }
}

bool VirtualMidiBackend::removeEndpoint (MidiEndpointRef ref)
{
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        const auto matches = [ref] (const std::shared_ptr<Endpoint>& e) { return e->ref == ref; };
        // Both lists are searched, and an unchanged total means the number was unknown, in which
        // case no client is notified.
        const auto sizeBefore = sources.size() + destinations.size();
        sources.erase (std::remove_if (sources.begin(), sources.end(), matches), sources.end());
        destinations.erase (std::remove_if (destinations.begin(), destinations.end(), matches), destinations.end());
        if (sources.size() + destinations.size() == sizeBefore)
            return false;
    }
    // Ports keep the removed number among their connections; deliveryLoop looks the source up
    // again, so emissions still queued for it reach nobody.
    notifySetupChanged();
    return true;
}

// The caller must hold tableMutex. Sources and destinations share one counter, so a number matches
// at most one endpoint in the two lists.
std::shared_ptr<VirtualMidiBackend::Endpoint> VirtualMidiBackend::findEndpoint (MidiEndpointRef ref) const
{
    for (const auto* list : { &sources, &destinations })
        for (const auto& endpoint : *list)
            if (endpoint->ref == ref)
                return endpoint;
    return {};
}

// Like findEndpoint, needs tableMutex held; a source's number gives null here, which is how send
// refuses it.
std::shared_ptr<VirtualMidiBackend::Endpoint> VirtualMidiBackend::findDestination (MidiEndpointRef ref) const
{
    for (const auto& endpoint : destinations)
        if (endpoint->ref == ref)
            return endpoint;
    return {};
}

void VirtualMidiBackend::notifySetupChanged()
{
    for (const auto& client : table.getClients())
    {
        // The lock is held through the callback so that clientDispose waits for it. The disposed
        // test covers a client removed after the list was copied.
        const juce::ScopedLock sl (client->lock);
        if (! client->disposed && client->notify)
            client->notify (midiSetupChanged);
    }
}

//==============================================================================
bool VirtualMidiBackend::emit (MidiEndpointRef source, const std::vector<std::uint8_t>& bytes, int maxPacketSize)
{
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        if (findEndpoint (source) == nullptr)
            return false;
    }
    // Ten bytes with a maximum of 4 become three emissions of 4, 4 and 2 bytes, each reaching the
    // port in its own read call. A maximum of 0 or less sends all ten as one. Empty bytes queue
    // nothing, yet the result is still true.
    const std::size_t step = maxPacketSize > 0 ? (std::size_t) maxPacketSize : std::max<std::size_t> (bytes.size(), 1);
    {
        const std::lock_guard<std::mutex> lock (queueMutex);
        for (std::size_t start = 0; start < bytes.size(); start += step)
        {
            const auto end = std::min (bytes.size(), start + step);
            queue.push_back ({ source, { std::vector<std::uint8_t> (bytes.begin() + (std::ptrdiff_t) start,
                                                                    bytes.begin() + (std::ptrdiff_t) end) } });
        }
    }
    queueChanged.notify_all();
    return true;
}

bool VirtualMidiBackend::emitPackets (MidiEndpointRef source, const std::vector<std::vector<std::uint8_t>>& packets)
{
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        if (findEndpoint (source) == nullptr)
            return false;
    }
    {
        const std::lock_guard<std::mutex> lock (queueMutex);
        // One emission holds all the packets, so a port gets them together in a single read call,
        // unlike the pieces made by emit.
        queue.push_back ({ source, packets });
    }
    queueChanged.notify_all();
    return true;
}

bool VirtualMidiBackend::waitUntilDelivered (int limitMilliseconds)
{
    std::unique_lock<std::mutex> lock (queueMutex);
    // An emission leaves the queue before its callbacks run, so an empty queue alone would not
    // mean delivered; delivering covers that gap. The result is false when the limit passes first,
    // as it would if a read callback called this, since delivering is true then.
    return queueChanged.wait_for (lock, std::chrono::milliseconds (limitMilliseconds),
                                  [this] { return queue.empty() && ! delivering; });
}

void VirtualMidiBackend::deliveryLoop()
{
    std::unique_lock<std::mutex> lock (queueMutex);
    for (;;)
    {
        queueChanged.wait (lock, [this] { return stopping || ! queue.empty(); });
        if (stopping)
            return;

        auto emission = std::move (queue.front());
        queue.pop_front();
        delivering = true;
        // Released during delivery so that a read callback can emit more without blocking; what it
        // adds is delivered after the current emission.
        lock.unlock();

        bool sourceExists;
        {
            const std::lock_guard<std::mutex> tableLock (tableMutex);
            sourceExists = findEndpoint (emission.source) != nullptr;
        }
        // A copy of the port list, whose shared pointers keep each port alive even if it is
        // disposed during the loop.
        const auto listening = sourceExists ? table.getPorts() : std::vector<std::shared_ptr<Port>>();

        // These packets only point into emission, which lives until the end of this pass.
        std::vector<MidiPacket> packets;
        for (const auto& bytes : emission.packets)
            packets.push_back ({ bytes.data(), (int) bytes.size() });

        for (const auto& port : listening)
        {
            // Held through read, so disconnecting or disposing from another thread waits for the
            // callback, and the tests below see the state left by any that finished earlier. The
            // JUCE lock is re-entrant, so a callback may also dispose its own port.
            const juce::ScopedLock sl (port->callbackLock);
            const bool connected = std::find (port->connected.begin(), port->connected.end(), emission.source)
                                   != port->connected.end();
            if (port->isInput && ! port->disposed && connected && port->read)
                port->read (packets.data(), (int) packets.size());
        }

        lock.lock();
        delivering = false;
        // Wakes waitUntilDelivered, which shares this condition variable with the loop's own wait
        // for work.
        queueChanged.notify_all();
    }
}

//==============================================================================
void VirtualMidiBackend::setSysExCompletion (Completion mode, int delayMilliseconds)
{
    // sendSysex reads both settings once for each message, so a change affects later sends and not
    // completions already posted.
    const std::lock_guard<std::mutex> lock (tableMutex);
    completionMode = mode;
    completionDelay = delayMilliseconds;
}

int VirtualMidiBackend::getNumberOfClients() { return table.getNumberOfClients(); }

int VirtualMidiBackend::getNumberOfConnections (MidiEndpointRef source)
{
    int count = 0;
    for (const auto& port : table.getPorts())
    {
        const juce::ScopedLock sl (port->callbackLock);
        // portConnectSource never stores a source twice, so each port adds 0 or 1 to the count.
        if (! port->disposed)
            count += (int) std::count (port->connected.begin(), port->connected.end(), source);
    }
    return count;
}

//==============================================================================
MidiClientRef VirtualMidiBackend::clientCreate (const juce::String&, MidiNotifyCallback notify)
{
    auto client = std::make_shared<Client>();
    client->notify = std::move (notify);
    return table.addClient (std::move (client));
}

bool VirtualMidiBackend::clientDispose (MidiClientRef ref)
{
    std::vector<std::shared_ptr<Port>> ownPorts;
    const auto client = table.takeClient (ref, ownPorts);
    if (client == nullptr)
        return false;
    {
        const juce::ScopedLock sl (client->lock);
        // Taking the lock waits for a notification in progress, and the flag stops any later one.
        client->disposed = true;
    }
    for (const auto& port : ownPorts)
    {
        const juce::ScopedLock sl (port->callbackLock);
        port->disposed = true;
        port->connected.clear();
    }
    // Left to the end, when no port can take new input. In delayed mode this waits out the
    // remaining delay; in never mode nothing was posted, so there is nothing to wait for.
    completions.waitForOwner (ref);
    return true;
}

MidiPortRef VirtualMidiBackend::inputPortCreate (MidiClientRef client, const juce::String&, MidiReadCallback read)
{
    return table.addPort (client, true, std::move (read));
}

MidiPortRef VirtualMidiBackend::outputPortCreate (MidiClientRef client, const juce::String&)
{
    return table.addPort (client, false, {});
}

bool VirtualMidiBackend::portConnectSource (MidiPortRef inputPort, MidiEndpointRef source)
{
    const auto port = table.findPort (inputPort);
    if (port == nullptr || ! port->isInput)
        return false;
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        const auto endpoint = findEndpoint (source);
        // findEndpoint accepts either direction, so the second test is what turns a destination's
        // number away.
        if (endpoint == nullptr || findDestination (source) != nullptr)
            return false;
    }
    const juce::ScopedLock sl (port->callbackLock);
    // Connecting the same source again succeeds without a second entry, so one disconnect is
    // enough to undo it. A port may hold several different sources.
    if (std::find (port->connected.begin(), port->connected.end(), source) == port->connected.end())
        port->connected.push_back (source);
    return true;
}

bool VirtualMidiBackend::portDisconnectSource (MidiPortRef inputPort, MidiEndpointRef source)
{
    const auto port = table.findPort (inputPort);
    if (port == nullptr || ! port->isInput)
        return false;
    // Waits for a read callback in progress on another thread, so none runs for this source once
    // this has returned.
    const juce::ScopedLock sl (port->callbackLock);
    const auto it = std::find (port->connected.begin(), port->connected.end(), source);
    if (it == port->connected.end())
        return false;
    port->connected.erase (it);
    return true;
}

bool VirtualMidiBackend::portDispose (MidiPortRef ref)
{
    // Removed from the table first, so it can no longer be looked up; the flag then covers
    // deliveryLoop, which may already hold the port in its copied list.
    const auto port = table.takePort (ref);
    if (port == nullptr)
        return false;
    const juce::ScopedLock sl (port->callbackLock);
    port->disposed = true;
    port->connected.clear();
    return true;
}

int VirtualMidiBackend::getNumberOfSources()
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    return (int) sources.size();
}

MidiEndpointRef VirtualMidiBackend::getSource (int index)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    // An index is a position in the list, so removals shift it while numbers stay: with sources 1,
    // 2 and 3, removing 1 makes index 0 give 2.
    return juce::isPositiveAndBelow (index, (int) sources.size()) ? sources[(std::size_t) index]->ref : 0;
}

int VirtualMidiBackend::getNumberOfDestinations()
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    return (int) destinations.size();
}

MidiEndpointRef VirtualMidiBackend::getDestination (int index)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    return juce::isPositiveAndBelow (index, (int) destinations.size()) ? destinations[(std::size_t) index]->ref : 0;
}

juce::String VirtualMidiBackend::getEndpointName (MidiEndpointRef ref)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    const auto endpoint = findEndpoint (ref);
    return endpoint != nullptr ? endpoint->name : juce::String();
}

juce::String VirtualMidiBackend::getEndpointDeviceName (MidiEndpointRef ref)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    const auto endpoint = findEndpoint (ref);
    return endpoint != nullptr ? endpoint->deviceName : juce::String();
}

//==============================================================================
void VirtualMidiBackend::deliverTo (const std::shared_ptr<Endpoint>& destination, const std::uint8_t* bytes, int length)
{
    // Held while the handler runs, so messages to one destination are handled one at a time even
    // when sent from several threads. The handler must not send to its own destination.
    const std::lock_guard<std::mutex> lock (destination->handlerMutex);
    if (destination->handler)
        destination->handler (bytes, length);
}

bool VirtualMidiBackend::send (MidiPortRef outputPort, MidiEndpointRef destinationRef, const MidiPacket& packet)
{
    const auto port = table.findPort (outputPort);
    if (port == nullptr || port->isInput || packet.length <= 0)
        return false;
    std::shared_ptr<Endpoint> destination;
    {
        const std::lock_guard<std::mutex> lock (tableMutex);
        destination = findDestination (destinationRef);
    }
    if (destination == nullptr)
        return false;
    // The handler has returned by the time send does. A destination without a handler swallows the
    // bytes, and the result is still true.
    deliverTo (destination, packet.data, packet.length);
    return true;
}

bool VirtualMidiBackend::sendSysex (MidiPortRef outputPort, MidiEndpointRef destinationRef,
                                    std::vector<std::uint8_t> bytes, MidiCompletionCallback completion)
{
    const auto port = table.findPort (outputPort);
    if (port == nullptr || port->isInput || bytes.empty())
        return false;
    std::shared_ptr<Endpoint> destination;
    Completion mode;
    int delay;
    {
        // The destination and completion settings are read under one lock, which is released
        // before the handler runs.
        const std::lock_guard<std::mutex> lock (tableMutex);
        destination = findDestination (destinationRef);
        mode = completionMode;
        delay = completionDelay;
    }
    if (destination == nullptr)
        return false;
    const auto client = port->client;
    // The bytes are delivered at once whatever the mode; only the completion is put off. With
    // delayed and 50 ms, the handler runs now and the completion about 50 ms later, on the
    // worker's thread.
    deliverTo (destination, bytes.data(), (int) bytes.size());
    // Posted after the delivery, so the completion cannot run before the handler has seen the
    // message. In never mode it is dropped, though the send still reports success.
    if (mode != Completion::never && completion)
        completions.post (client, mode == Completion::delayed ? delay : 0, std::move (completion));
    return true;
}
} // namespace platform
