/*
 * Carries MIDI between the program and JUCE's Linux devices, with ports and endpoints known to the
 * caller only by number. Enumerating with getSource or getDestination gives an endpoint its number
 * through refFor; connecting and sending look that number up and open the device by its stored
 * identifier. Incoming messages pass through Port::handleIncomingMidiMessage to the read callback,
 * while outgoing ones meet in sendThrough, called directly by send and on the completion worker's
 * thread for sendSysex. Where a port's sendMutex and frameworkMutex are both needed, sendMutex is
 * taken first, and no device is deleted with callbackLock held.
 */
#include "platform/midi/AlsaMidiBackend.h"

// The module header brings in the graphics module whenever the program has it, though its MIDI
// classes use none on Linux; this layer sees no GUI module, so the header is read without it.
#pragma push_macro ("JUCE_MODULE_AVAILABLE_juce_graphics")
#undef JUCE_MODULE_AVAILABLE_juce_graphics
#include <juce_audio_devices/juce_audio_devices.h>
#pragma pop_macro ("JUCE_MODULE_AVAILABLE_juce_graphics")

#include <alsa/asoundlib.h>

namespace platform
{
namespace
{
// ALSA prints its own errors (such as a missing sequencer device) to standard error; the program
// reports MIDI failures through its results instead.
void ignoreAlsaError (const char*, int, const char*, int, const char*, ...) {}
} // namespace

// One input or output port. An input holds the framework device of its connected source; an
// output opens the device of the destination it sends to.
struct AlsaMidiBackend::Port : public juce::MidiInputCallback
{
    // MidiPortTable::addPort sets client, isInput and read before the port can be found, and they
    // do not change afterwards, so client and isInput are read without a lock.
    MidiClientRef client = 0;
    bool isInput = false;
    MidiReadCallback read;

    juce::CriticalSection callbackLock; // held while reading; disconnect and dispose wait for it
    MidiEndpointRef connected = 0;
    bool disposed = false;
    std::unique_ptr<juce::MidiInput> input; // framework object: touched under frameworkMutex

    std::mutex sendMutex; // one send at a time through the framework's encoder
    MidiEndpointRef outputDestination = 0;
    std::unique_ptr<juce::MidiOutput> output;

    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const juce::ScopedLock sl (callbackLock);
        // A message can still arrive after disconnect or dispose has cleared these fields but
        // before the device is deleted; it is dropped here.
        if (disposed || connected == 0 || ! read)
            return;
        // The packet points into message, so its bytes are valid only until read returns.
        const MidiPacket packet { message.getRawData(), message.getRawDataSize() };
        read (&packet, 1);
    }
};

AlsaMidiBackend::AlsaMidiBackend()
{
    // ALSA keeps one handler for the whole process, so this also silences ALSA calls made outside
    // this class.
    snd_lib_error_set_handler (ignoreAlsaError);
}

AlsaMidiBackend::~AlsaMidiBackend()
{
    // Closes ports whose clients were never disposed. completions is the last member of the class
    // and so is destroyed first: its thread is joined while the table and endpoints its jobs use
    // still exist.
    for (auto& port : table.takeAllPorts())
        disposePort (port);
    if (sequencer != nullptr)
        snd_seq_close (static_cast<snd_seq_t*> (sequencer));
}

//==============================================================================
MidiClientRef AlsaMidiBackend::clientCreate (const juce::String&, MidiNotifyCallback)
{
    return table.addClient (std::make_shared<Client>());
}

bool AlsaMidiBackend::clientDispose (MidiClientRef client)
{
    std::vector<std::shared_ptr<Port>> own;
    // Once taken from the table, the client can get no new ports and a second dispose returns
    // false.
    if (table.takeClient (client, own) == nullptr)
        return false;
    for (auto& port : own)
        disposePort (port);
    // Comes after the ports are disposed, so sends still queued find their port disposed and give
    // up quickly, yet their completions are called before this returns.
    completions.waitForOwner (client);
    return true;
}

MidiPortRef AlsaMidiBackend::inputPortCreate (MidiClientRef client, const juce::String&, MidiReadCallback read)
{
    return table.addPort (client, true, std::move (read));
}

MidiPortRef AlsaMidiBackend::outputPortCreate (MidiClientRef client, const juce::String&)
{
    return table.addPort (client, false, {});
}

bool AlsaMidiBackend::portConnectSource (MidiPortRef inputPort, MidiEndpointRef source)
{
    const auto port = table.findPort (inputPort);
    Endpoint endpoint;
    if (port == nullptr || ! port->isInput || ! findEndpoint (source, endpoint) || ! endpoint.isSource)
        return false;

    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    if (port->input != nullptr)
        return false; // one source per port
    // The device keeps a raw pointer to the port as its callback. The port owns the device, so the
    // pointer cannot outlive its target.
    auto device = juce::MidiInput::openDevice (endpoint.identifier, port.get());
    if (device == nullptr)
        return false;
    {
        const juce::ScopedLock sl (port->callbackLock);
        // Set before start(), because handleIncomingMidiMessage drops messages while connected is
        // 0 and the first ones would be lost.
        port->connected = source;
    }
    port->input = std::move (device);
    port->input->start();
    return true;
}

bool AlsaMidiBackend::portDisconnectSource (MidiPortRef inputPort, MidiEndpointRef source)
{
    const auto port = table.findPort (inputPort);
    if (port == nullptr || ! port->isInput)
        return false;
    {
        const juce::ScopedLock sl (port->callbackLock); // waits for a packet being read
        // An unconnected port has connected == 0, so without the second test a source of 0 would
        // match it and count as a successful disconnect.
        if (port->connected != source || source == 0)
            return false;
        port->connected = 0;
    }
    // Deleting the device waits for the framework's own callback to finish; our lock must not be
    // held then, as that callback takes it.
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    port->input.reset();
    return true;
}

bool AlsaMidiBackend::portDispose (MidiPortRef ref)
{
    const auto port = table.takePort (ref);
    if (port == nullptr)
        return false;
    disposePort (port);
    return true;
}

// Works in two steps: the flags are changed under callbackLock, which stops reading and makes
// later sends fail, and that lock is released before the devices are deleted. Taking sendMutex
// then waits for a send in progress, so the output is not deleted under it.
void AlsaMidiBackend::disposePort (const std::shared_ptr<Port>& port)
{
    {
        const juce::ScopedLock sl (port->callbackLock);
        port->disposed = true;
        port->connected = 0;
    }
    const std::lock_guard<std::mutex> sendLock (port->sendMutex);
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    port->input.reset();
    port->output.reset();
}

//==============================================================================
std::vector<AlsaMidiBackend::Endpoint> AlsaMidiBackend::listEndpoints (bool sources)
{
    const auto devices = sources ? juce::MidiInput::getAvailableDevices() : juce::MidiOutput::getAvailableDevices();
    std::vector<Endpoint> result;
    for (const auto& device : devices)
        result.push_back ({ sources, device.identifier, device.name });
    return result;
}

// Gives the same device the same number at each listing by matching direction and identifier. If
// "20-0" named A was given 1, it stays 1 while the name is A; once "20-0" is named B, entry 1 is
// erased and B gets a new number, so a caller still holding 1 gets a failed lookup rather than the
// wrong device.
MidiEndpointRef AlsaMidiBackend::refFor (const Endpoint& endpoint)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    for (const auto& entry : endpoints)
        if (entry.second.isSource == endpoint.isSource && entry.second.identifier == endpoint.identifier)
        {
            if (entry.second.name == endpoint.name)
                return entry.first;
            endpoints.erase (entry.first); // the same ALSA address now holds another port
            // The loop must end here, since the erase has invalidated its iterator.
            break;
        }
    const auto ref = nextRef++;
    endpoints[ref] = endpoint;
    return ref;
}

bool AlsaMidiBackend::findEndpoint (MidiEndpointRef ref, Endpoint& result)
{
    const std::lock_guard<std::mutex> lock (tableMutex);
    const auto it = endpoints.find (ref);
    if (it == endpoints.end())
        return false;
    result = it->second;
    return true;
}

int AlsaMidiBackend::getNumberOfSources()
{
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    return (int) listEndpoints (true).size();
}

MidiEndpointRef AlsaMidiBackend::getSource (int index)
{
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    // The devices are listed anew at each call, so an index counts in the list as it is now; one
    // outside it gives 0.
    const auto list = listEndpoints (true);
    return juce::isPositiveAndBelow (index, (int) list.size()) ? refFor (list[(std::size_t) index]) : 0;
}

int AlsaMidiBackend::getNumberOfDestinations()
{
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    return (int) listEndpoints (false).size();
}

MidiEndpointRef AlsaMidiBackend::getDestination (int index)
{
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    const auto list = listEndpoints (false);
    return juce::isPositiveAndBelow (index, (int) list.size()) ? refFor (list[(std::size_t) index]) : 0;
}

juce::String AlsaMidiBackend::getEndpointName (MidiEndpointRef ref)
{
    Endpoint endpoint;
    return findEndpoint (ref, endpoint) ? endpoint.name : juce::String();
}

juce::String AlsaMidiBackend::getEndpointDeviceName (MidiEndpointRef ref)
{
    Endpoint endpoint;
    if (! findEndpoint (ref, endpoint))
        return {};
    // findEndpoint has copied the entry and released tableMutex, so the two locks are not nested
    // here.
    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    return clientNameOf (endpoint.identifier);
}

// The framework names a device "client-port" by its ALSA address.
juce::String AlsaMidiBackend::clientNameOf (const juce::String& identifier)
{
    if (! identifier.containsChar ('-'))
        return {};
    // Opened at the first name lookup and kept until the destructor; a failed open leaves it null,
    // so the next lookup tries again.
    if (sequencer == nullptr)
    {
        snd_seq_t* handle = nullptr;
        if (snd_seq_open (&handle, "default", SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0 || handle == nullptr)
            return {};
        sequencer = handle;
    }
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_alloca (&info);
    // The number before the dash is the ALSA client: "128-0" gives 128. The info block lives on
    // this function's stack, so the name is copied into a String before returning.
    if (snd_seq_get_any_client_info (static_cast<snd_seq_t*> (sequencer),
                                     identifier.upToFirstOccurrenceOf ("-", false, false).getIntValue(), info) < 0)
        return {};
    return juce::String::fromUTF8 (snd_seq_client_info_get_name (info));
}

//==============================================================================
bool AlsaMidiBackend::sendThrough (Port& port, MidiEndpointRef destination, const std::uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0)
        return false;
    // Held to the end of the send, so disposePort cannot delete the output between the disposed
    // test and sendMessageNow.
    const std::lock_guard<std::mutex> sendLock (port.sendMutex);
    {
        const juce::ScopedLock sl (port.callbackLock);
        if (port.disposed)
            return false;
    }
    Endpoint endpoint;
    if (! findEndpoint (destination, endpoint) || endpoint.isSource)
        return false;

    const std::lock_guard<std::recursive_mutex> lock (frameworkMutex);
    // The open device is kept for further sends to the same destination. Another destination
    // replaces it, and after a failed open output stays null, so the next send tries to open it
    // again.
    if (port.output == nullptr || port.outputDestination != destination)
    {
        port.output.reset();
        port.output = juce::MidiOutput::openDevice (endpoint.identifier);
        port.outputDestination = destination;
        if (port.output == nullptr)
            return false;
    }
    port.output->sendMessageNow (juce::MidiMessage (bytes, length));
    return true;
}

bool AlsaMidiBackend::send (MidiPortRef outputPort, MidiEndpointRef destination, const MidiPacket& packet)
{
    const auto port = table.findPort (outputPort);
    if (port == nullptr || port->isInput)
        return false;
    return sendThrough (*port, destination, packet.data, packet.length);
}

bool AlsaMidiBackend::sendSysex (MidiPortRef outputPort, MidiEndpointRef destination, std::vector<std::uint8_t> bytes,
                                 MidiCompletionCallback completion)
{
    const auto port = table.findPort (outputPort);
    Endpoint endpoint;
    if (port == nullptr || port->isInput || bytes.empty() || ! findEndpoint (destination, endpoint) || endpoint.isSource)
        return false;
    // The job holds the port by shared pointer, so it survives a portDispose before the job runs.
    // It is posted under the client's number, which is what clientDispose waits for.
    completions.post (port->client, 0, [this, port, destination, data = std::move (bytes), done = std::move (completion)] {
        // The result is not used: sendSysex has already returned true, and the completion is
        // called whether or not the bytes went out.
        sendThrough (*port, destination, data.data(), (int) data.size());
        if (done)
            done();
    });
    return true;
}
} // namespace platform
