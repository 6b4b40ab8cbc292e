/*
 * Connects a MIDI client with one input and one output port to a platform backend and passes what
 * arrives to listeners. createClient has to succeed before a port can be opened. Incoming packets
 * go through readPackets to parsePacket, which delivers short messages at once and gathers System
 * Exclusive bytes in sysExBuffer until F7. Outgoing messages go through send, which picks the
 * short path or the System Exclusive path that waits for completion. portLock guards the port and
 * endpoint members; listenerLock guards the listener list and stays held during callbacks.
 */
#include "midi/CHBWMidi.h"

namespace
{
const char* const inputPortName = "HBWMidiInPort";
const char* const outputPortName = "HBWMidiOutPort";

bool isRealTime (std::uint8_t byte) { return byte >= 0xF8; }
bool isDataByte (std::uint8_t byte) { return byte < 0x80; }
} // namespace

// What a System Exclusive completion reaches. The completion may arrive after the port object
// is gone; the object detaches itself here first, and a late completion then touches nothing.
struct CHBWMidi::CompletionTarget
{
    juce::CriticalSection lock;
    CHBWMidi* owner = nullptr;
};

CHBWMidi::CHBWMidi()
    : CHBWMidi (platform::MidiBackend::getCurrent())
{
}

CHBWMidi::CHBWMidi (std::shared_ptr<platform::MidiBackend> backendToUse)
    : backend (std::move (backendToUse)),
      completionTarget (std::make_shared<CompletionTarget>())
{
    completionTarget->owner = this;
}

CHBWMidi::~CHBWMidi()
{
    closeOutput();
    closeInput();
    {
        // Taking this lock waits for a completion that is already calling listeners, so afterwards
        // none is still inside this object.
        const juce::ScopedLock sl (completionTarget->lock);
        completionTarget->owner = nullptr;
    }
    disposeClient();
}

//==============================================================================
bool CHBWMidi::createClient (const char* name)
{
    // One client at a time. The name is checked because fromUTF8 expects valid UTF-8; the huge
    // limit means that the terminating zero ends the check.
    if (client != 0 || name == nullptr || ! juce::CharPointer_UTF8::isValidString (name, std::numeric_limits<int>::max()))
        return false;
    client = backend->clientCreate (juce::String::fromUTF8 (name), [this] (int id) { handleNotification (id); });
    return client != 0;
}

bool CHBWMidi::disposeClient()
{
    if (client == 0)
        return true;
    // On refusal the client reference is kept, so the call can be repeated.
    if (! backend->clientDispose (client))
        return false;
    client = 0;
    return true;
}

void CHBWMidi::handleNotification (int notificationId)
{
    if (notificationId != platform::midiSetupChanged)
        return;
    const juce::ScopedLock sl (listenerLock);
    // The lock is re-entrant, so a callback may add or remove listeners on this thread. An index
    // compared with the current size stays in range then, where an iterator could be left
    // dangling. The other delivery loops work the same way.
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->midiSetupChanged (*this);
}

//==============================================================================
void CHBWMidi::addListener (CHBWMidiListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    // Duplicates are kept: a listener added twice is called twice per event and needs two
    // removeListener calls, as each erases one match.
    listeners.push_back (listener);
}

void CHBWMidi::removeListener (CHBWMidiListener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    const auto it = std::find (listeners.begin(), listeners.end(), listener);
    if (it != listeners.end())
        listeners.erase (it);
}

void CHBWMidi::removeAllListeners()
{
    const juce::ScopedLock sl (listenerLock);
    listeners.clear();
}

//==============================================================================
bool CHBWMidi::openInput (int sourceIndex)
{
    if (inputPort != 0 || client == 0)
        return false;
    if (sourceIndex < 0 || sourceIndex >= backend->getNumberOfSources())
        return false;

    const auto port = backend->inputPortCreate (client, inputPortName, [this] (const platform::MidiPacket* packets, int count) {
        readPackets (packets, count);
    });
    if (port == 0)
        return false;

    // The parser starts fresh before the first packet can arrive.
    sysExBuffer.reset();
    const auto endpoint = backend->getSource (sourceIndex);
    // A failed connection disposes of the new port and leaves inputPort at 0, so opening can be
    // tried again. The members are set only once the connection holds.
    if (endpoint == 0 || ! backend->portConnectSource (port, endpoint))
    {
        backend->portDispose (port);
        return false;
    }

    const juce::ScopedLock sl (portLock);
    inputPort = port;
    source = endpoint;
    inputIndex = sourceIndex;
    return true;
}

bool CHBWMidi::openInputByName (const juce::String& name)
{
    // The name must equal the whole display text, device name, " - " and endpoint name. If two
    // sources share it, the lower index wins.
    const int count = backend->getNumberOfSources();
    for (int i = 0; i < count; ++i)
        if (displayName (*backend, backend->getSource (i)) == name)
            return openInput (i);
    return false;
}

void CHBWMidi::closeInput()
{
    platform::MidiPortRef port;
    platform::MidiEndpointRef endpoint;
    {
        // The members are cleared under the lock, so a second close finds 0 and returns. The
        // backend calls follow after its release: they wait for a packet being handled, and a
        // listener that sends from its callback needs portLock, so holding it here could deadlock.
        const juce::ScopedLock sl (portLock);
        if (inputPort == 0)
            return;
        inputIndex = -1;
        port = inputPort;
        endpoint = source;
        inputPort = 0;
        source = 0;
    }
    // Both return only after a packet being parsed has been handled.
    backend->portDisconnectSource (port, endpoint);
    backend->portDispose (port);
}

bool CHBWMidi::openOutput (int destinationIndex)
{
    if (outputPort != 0 || client == 0)
        return false;
    if (destinationIndex < 0 || destinationIndex >= backend->getNumberOfDestinations())
        return false;

    const auto port = backend->outputPortCreate (client, outputPortName);
    if (port == 0)
        return false;

    const juce::ScopedLock sl (portLock);
    outputPort = port;
    destination = backend->getDestination (destinationIndex);
    outputIndex = destinationIndex;
    return true;
}

bool CHBWMidi::openOutputByName (const juce::String& name)
{
    const int count = backend->getNumberOfDestinations();
    for (int i = 0; i < count; ++i)
        if (displayName (*backend, backend->getDestination (i)) == name)
            return openOutput (i);
    return false;
}

void CHBWMidi::closeOutput()
{
    platform::MidiPortRef port;
    {
        const juce::ScopedLock sl (portLock);
        if (outputPort == 0)
            return;
        outputIndex = -1;
        port = outputPort;
        outputPort = 0;
        destination = 0;
    }
    backend->portDispose (port);
}

//==============================================================================
juce::String CHBWMidi::displayName (platform::MidiBackend& midiBackend, platform::MidiEndpointRef endpoint)
{
    if (endpoint == 0)
        return {};
    return midiBackend.getEndpointDeviceName (endpoint) + " - " + midiBackend.getEndpointName (endpoint);
}

// These queries ask the current backend. An object constructed with another backend resolves its
// open indices against that one instead.
int CHBWMidi::getNumberOfSources() { return platform::MidiBackend::getCurrent()->getNumberOfSources(); }

int CHBWMidi::getNumberOfDestinations() { return platform::MidiBackend::getCurrent()->getNumberOfDestinations(); }

juce::String CHBWMidi::getSourceName (int index)
{
    auto current = platform::MidiBackend::getCurrent();
    return displayName (*current, current->getSource (index));
}

juce::String CHBWMidi::getDestinationName (int index)
{
    auto current = platform::MidiBackend::getCurrent();
    return displayName (*current, current->getDestination (index));
}

juce::String CHBWMidi::getEndpointDeviceName (platform::MidiEndpointRef endpoint)
{
    return platform::MidiBackend::getCurrent()->getEndpointDeviceName (endpoint);
}

int CHBWMidi::getMessageLength (std::uint8_t status)
{
    // The length counts the status byte, and 0 marks a byte that is no status. For example 0x90 is
    // below 0xC0 and gives 3, 0xC5 falls through to the next test and gives 2, and 0xE0 gives 3
    // again.
    if (isDataByte (status))
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0))
        return 3;
    if (status < 0xE0)
        return 2;
    switch (status)
    {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF0:
        case 0xF2:
        case 0xF4:
        case 0xF5:
            return 3;
        default:
            return 1;
    }
}

//==============================================================================
bool CHBWMidi::send (const CHBWMidiMessage& message)
{
    if (message.isSysEx())
        return sendSysEx (message.getLength(), message.getRawData());
    return sendShortMessage (message.getStatusByte(), message.getDataByte1(), message.getDataByte2());
}

bool CHBWMidi::sendShortMessage (std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    platform::MidiPortRef port;
    platform::MidiEndpointRef endpoint;
    {
        // Port and endpoint are copied together, so they belong to the same opening even if
        // another thread closes the output meanwhile.
        const juce::ScopedLock sl (portLock);
        port = outputPort;
        endpoint = destination;
    }
    if (port == 0)
        return false;
    const int length = getMessageLength (status);
    if (length == 0)
        return false; // no status byte, nothing a receiver could read

    // The array is filled in full, but length decides what goes out: status 0xC0 sends two bytes
    // and data2 is ignored.
    const std::uint8_t bytes[3] = { status, data1, data2 };
    backend->send (port, endpoint, { bytes, length });
    return true;
}

bool CHBWMidi::sendSysEx (int length, const std::uint8_t* bytes)
{
    platform::MidiPortRef port;
    platform::MidiEndpointRef endpoint;
    {
        const juce::ScopedLock sl (portLock);
        port = outputPort;
        endpoint = destination;
    }
    if (port == 0 || bytes == nullptr || length <= 0)
        return false;

    // Shared with the completion because the wait below can run out first; a late completion then
    // still signals a live event.
    auto sent = std::make_shared<juce::WaitableEvent>();
    auto target = completionTarget;
    auto completion = [target, sent, length] {
        {
            const juce::ScopedLock sl (target->lock);
            if (target->owner != nullptr)
                target->owner->deliverSysExSent (length);
        }
        sent->signal();
    };
    if (! backend->sendSysex (port, endpoint, std::vector<std::uint8_t> (bytes, bytes + length), std::move (completion)))
        return false;

    // The outcome of the wait is not examined, so true means that the backend accepted the
    // message, not that sending has finished.
    sent->wait (sysExCompletionWaitMilliseconds);
    return true;
}

void CHBWMidi::deliverSysExSent (int length)
{
    const juce::ScopedLock sl (listenerLock);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->sysExSent (*this, length);
}

//==============================================================================
void CHBWMidi::readPackets (const platform::MidiPacket* packets, int numPackets)
{
    for (int i = 0; i < numPackets; ++i)
        parsePacket (packets[i].data, packets[i].length);
}

void CHBWMidi::deliverShortMessage (const std::uint8_t* bytes, int length)
{
    const CHBWMidiMessage message (bytes, length);
    const juce::ScopedLock sl (listenerLock);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->midiMessageReceived (*this, message);
}

void CHBWMidi::deliverSysExData (const std::uint8_t* bytes, int length)
{
    if (length <= 0)
        return;
    const juce::ScopedLock sl (listenerLock);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->sysExDataReceived (*this, length, bytes);
}

void CHBWMidi::deliverSysEx()
{
    // Reads the assembled message from sysExBuffer, so it has to run before the buffer is reset.
    const auto& bytes = sysExBuffer.getBytes();
    const CHBWMidiMessage message (bytes.data(), (int) bytes.size());
    const juce::ScopedLock sl (listenerLock);
    for (std::size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->sysExReceived (*this, message);
}

// Byte rules: no running status (data bytes outside a message are skipped); a short message must
// be complete within its packet, otherwise it is dropped; a System Exclusive message may span
// packets. Real-time bytes (F8-FF) may come anywhere and are delivered alone without disturbing
// the message around them. Any other status byte ends an unfinished message without delivering
// it and is read afresh, so an F0 always starts a new System Exclusive message.
void CHBWMidi::parsePacket (const std::uint8_t* data, int length)
{
    if (data == nullptr || length <= 0)
        return;

    // Stays 0 for a message begun in an earlier packet. With packets F0 7D 01 and 02 F7, the first
    // delivers a part of 3 bytes, the second a part of 2 bytes from its start, followed by the
    // whole message.
    int sysExStart = 0; // where this packet's part of the System Exclusive message begins
    std::uint8_t shortMessage[3] = {};
    int shortLength = 0;
    int shortNeeded = 0;

    for (int i = 0; i < length; ++i)
    {
        const std::uint8_t byte = data[i];

        // Tested before any message state is touched: 90 3C F8 40 delivers F8 first and then 90 3C
        // 40.
        if (isRealTime (byte))
        {
            deliverShortMessage (&byte, 1);
            continue;
        }

        if (sysExBuffer.isInMessage())
        {
            if (isDataByte (byte))
            {
                sysExBuffer.append (byte);
                continue;
            }
            if (byte == 0xF7)
            {
                sysExBuffer.append (byte);
                // An overflowed message is dropped at its end, though parts from earlier packets
                // may already have been delivered. The reset below readies the buffer for the next
                // message.
                if (! sysExBuffer.hasOverflowed())
                {
                    deliverSysExData (data + sysExStart, i + 1 - sysExStart);
                    deliverSysEx();
                }
                sysExBuffer.reset();
                continue;
            }
            sysExBuffer.reset(); // unfinished; the status byte is read afresh below
        }

        if (shortNeeded > 0)
        {
            if (isDataByte (byte))
            {
                shortMessage[shortLength++] = byte;
                if (shortLength == shortNeeded)
                {
                    deliverShortMessage (shortMessage, shortLength);
                    shortNeeded = 0;
                }
                continue;
            }
            shortNeeded = 0; // unfinished; the status byte is read afresh below
        }

        // Reached by data bytes after a complete message too: in 90 3C 40 3E 40 the last two are
        // skipped.
        if (isDataByte (byte))
            continue;

        if (byte == 0xF0)
        {
            sysExBuffer.start();
            sysExStart = i;
            continue;
        }

        // F0 and real-time bytes are handled above, so the result is 1, 2 or 3. A stray F7 gives 1
        // and is delivered alone.
        const int needed = getMessageLength (byte);
        if (needed == 1)
        {
            deliverShortMessage (&byte, 1);
            continue;
        }
        // The status byte counts towards shortNeeded, which is at most 3 and so fits the array.
        shortMessage[0] = byte;
        shortLength = 1;
        shortNeeded = needed;
    }

    // The message goes on in a later packet, so listeners get this packet's part now while
    // sysExBuffer keeps its state for the next call.
    if (sysExBuffer.isInMessage() && ! sysExBuffer.hasOverflowed())
        deliverSysExData (data + sysExStart, length - sysExStart);
}
