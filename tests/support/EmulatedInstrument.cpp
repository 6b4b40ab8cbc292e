/*
 * Plays the MIDI device on a virtual back end, so that code under test can exchange System
 * Exclusive messages with it. An incoming message reaches handleMessage, which classifies it,
 * stores the data of a valid dump, logs it, runs the hook and lets answer build the reply. Replies
 * go through schedule into a queue ordered by due time, and run emits them on a separate thread.
 * Two locks split the shared data: stateMutex covers memory contents, settings, faults and log,
 * while queueMutex covers the queue and the flags that steer the thread. No function here holds
 * both at once.
 */
#include "support/EmulatedInstrument.h"

namespace testsupport
{
namespace
{
using Bytes = std::vector<std::uint8_t>;


// Takes the message by value, so the caller's bytes stay unchanged and the result is a complete
// message.
Bytes withF7 (Bytes message)
{
    message.push_back (0xf7);
    return message;
}
} // namespace

EmulatedInstrument::EmulatedInstrument (platform::VirtualMidiBackend& backendToUse,
                                        const juce::String& deviceNameToUse,
                                        const juce::String& endpointNameToUse)
    : backend (backendToUse),
      deviceName (deviceNameToUse),
      endpointName (endpointNameToUse),
      programs ((size_t) numPrograms, Bytes ((size_t) programSize)),
      global ((size_t) globalSize),
      scales ((size_t) numSlots, Bytes ((size_t) scaleSize)),
      octaves ((size_t) numSlots, Bytes ((size_t) octaveSize)),
      editProgram ((size_t) programSize),
      editScale ((size_t) scaleSize),
      editOctave ((size_t) octaveSize)
{
    // Memory has contents before any message can arrive, and seed 0 makes them the same in each
    // run.
    fillWithPattern (0);
    // The thread may start before the source exists: it finds an empty queue and waits, and reads
    // source only once something has been scheduled.
    thread = std::thread ([this] { run(); });
    source = backend.addSource (deviceName, endpointName);
    // The destination comes last because its handler can lead to a reply, which needs both the
    // source and the running thread.
    destination = backend.addDestination (deviceName, endpointName,
                                          [this] (const std::uint8_t* bytes, int length) { handleMessage (bytes, length); });
}

EmulatedInstrument::~EmulatedInstrument()
{
    // The old handler captures this, so an empty one replaces it before the object is taken apart.
    backend.setDestinationHandler (destination, {});
    {
        // Set under the queue's lock, so run cannot miss it between testing the flag and starting
        // to wait. Replies still queued at this point are dropped, because run tests the flag
        // before it looks at the queue.
        std::lock_guard<std::mutex> lock (queueMutex);
        stopping = true;
    }
    queueChanged.notify_all();
    thread.join();
    // The endpoints go only after the join, since the thread emits through source until it ends.
    backend.removeEndpoint (destination);
    backend.removeEndpoint (source);
}

juce::String EmulatedInstrument::getPortName() const
{
    return deviceName + " - " + endpointName;
}

void EmulatedInstrument::setDeviceId (int byte)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    // The mask keeps the value a legal MIDI data byte, as the identity reply sends it whole. With
    // 0x35 the identity reply carries 0x35 and the channel is 5.
    deviceIdByte = byte & 0x7f;
}

int EmulatedInstrument::getChannel() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return deviceIdByte & 0x0f;
}

void EmulatedInstrument::setMember (int memberToUse)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    member = memberToUse;
}

void EmulatedInstrument::setVersion (std::array<std::uint8_t, 4> versionToUse)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    version = versionToUse;
}

// Replaces the whole fault of that kind. handleMessage copies the fault when a message arrives, so
// a later change leaves replies already scheduled as they were. A fault set for Request::other has
// no effect, because such messages get no answer.
void EmulatedInstrument::setFault (Request kind, const Fault& fault)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    faults[(size_t) kind] = fault;
}

void EmulatedInstrument::clearFaults()
{
    std::lock_guard<std::mutex> lock (stateMutex);
    faults.fill (Fault {});
}

void EmulatedInstrument::setPacedAtDinRate (bool shouldPace)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    paced = shouldPace;
}

// handleMessage calls a copy of the hook after releasing stateMutex, so a hook may use the setters
// and getters of this object, this one included.
void EmulatedInstrument::setHook (Hook hookToUse)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    hook = std::move (hookToUse);
}

void EmulatedInstrument::fillWithPattern (int seed)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    // The same seed gives the same contents. All records draw from this one sequence, so changing
    // the order or number of draws below changes what each seed produces.
    juce::Random random ((juce::int64) seed * 7919 + 17);
    auto fill = [&random] (Bytes& record, int mask) {
        for (auto& b : record)
            b = (std::uint8_t) (random.nextInt (256) & mask);
    };
    for (auto& p : programs)
    {
        // The whole record is filled first and the four letters then overwrite its start; the
        // other way round they would be lost.
        fill (p, 0xff);
        p[0] = 'P', p[1] = 'R', p[2] = 'O', p[3] = 'G';
    }
    fill (global, 0xff);
    // Bytes 64 to 71 of the global block are drawn again, to keep them within 0 to 199.
    for (int k = 0; k < 8; ++k)
        global[(size_t) (64 + k)] = (std::uint8_t) random.nextInt (200);
    // Scales and octaves travel unpacked in their dumps, so their bytes must stay below 0x80.
    // Programs and the global block are packed and can use all 8 bits.
    for (auto& s : scales)
        fill (s, 0x7f);
    for (auto& o : octaves)
        fill (o, 0x7f);
    fill (editProgram, 0xff);
    fill (editScale, 0x7f);
    fill (editOctave, 0x7f);
}

std::vector<std::uint8_t> EmulatedInstrument::getProgram (int number) const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return programs.at ((size_t) number);
}

// The record must hold exactly programSize bytes, which the assertion checks in debug builds. A
// number outside 0 to 199 makes at() throw std::out_of_range.
void EmulatedInstrument::setProgram (int number, const Bytes& record)
{
    jassert (record.size() == (size_t) programSize);
    std::lock_guard<std::mutex> lock (stateMutex);
    programs.at ((size_t) number) = record;
}

std::vector<std::uint8_t> EmulatedInstrument::getGlobal() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return global;
}

void EmulatedInstrument::setGlobal (const Bytes& block)
{
    jassert (block.size() == (size_t) globalSize);
    std::lock_guard<std::mutex> lock (stateMutex);
    global = block;
}

std::vector<std::uint8_t> EmulatedInstrument::getScale (int slot) const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return scales.at ((size_t) slot);
}

// The record is sent as it stands, so it needs scaleSize bytes, each below 0x80; a larger value
// would be a status byte inside the System Exclusive message.
void EmulatedInstrument::setScale (int slot, const Bytes& record)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    scales.at ((size_t) slot) = record;
}

std::vector<std::uint8_t> EmulatedInstrument::getOctave (int slot) const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return octaves.at ((size_t) slot);
}

void EmulatedInstrument::setOctave (int slot, const Bytes& record)
{
    std::lock_guard<std::mutex> lock (stateMutex);
    octaves.at ((size_t) slot) = record;
}

std::vector<std::uint8_t> EmulatedInstrument::getEditProgram() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return editProgram;
}

std::vector<std::uint8_t> EmulatedInstrument::getEditScale() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return editScale;
}

std::vector<std::uint8_t> EmulatedInstrument::getEditOctave() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return editOctave;
}

std::vector<EmulatedInstrument::LoggedMessage> EmulatedInstrument::getLog() const
{
    std::lock_guard<std::mutex> lock (stateMutex);
    return log;
}

std::vector<EmulatedInstrument::Request> EmulatedInstrument::getLoggedKinds() const
{
    std::vector<Request> kinds;
    // getLog takes the lock and returns a copy, so this loop needs no lock of its own and must not
    // hold stateMutex, which is not recursive.
    for (auto& entry : getLog())
        kinds.push_back (entry.kind);
    return kinds;
}

void EmulatedInstrument::clearLog()
{
    std::lock_guard<std::mutex> lock (stateMutex);
    log.clear();
}

// The instrument's codec: a stream of bits. Byte i of the data sits in group i / 7 at position
// i % 7; its top bit goes to bit (i % 7) of the group's first byte.
std::vector<std::uint8_t> EmulatedInstrument::pack (const Bytes& bytes)
{
    Bytes packed;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const size_t position = i % 7;
        if (position == 0)
            packed.push_back (0);
        // Until this byte is appended, the group holds its leader and position data bytes, so
        // stepping back by position from the last element lands on the leader. The bytes 81 02 FF
        // pack to 05 01 02 7F: leader bits 0 and 2 are set for the first and third byte.
        const size_t leader = packed.size() - 1 - position;
        if (bytes[i] >= 0x80)
            packed[leader] = (std::uint8_t) (packed[leader] + (1 << position));
        packed.push_back ((std::uint8_t) (bytes[i] >= 0x80 ? bytes[i] - 0x80 : bytes[i]));
    }
    return packed;
}

// Reverses pack for a known output length. That length is needed because the last group may be
// short: 96 bytes take 14 groups but only 110 packed bytes, not 112.
std::vector<std::uint8_t> EmulatedInstrument::unpack (const std::uint8_t* packed, size_t packedLength, size_t outputLength)
{
    Bytes output;
    for (size_t i = 0; i < outputLength; ++i)
    {
        const size_t group = i / 7, position = i % 7;
        const size_t leader = group * 8, at = leader + 1 + position;
        // Input that is too short gives an empty result rather than a partial record.
        if (at >= packedLength)
            return {};
        // Dividing by the power of two and testing for oddness reads one bit of the leader. With
        // leader 05 and position 2, 5 / 4 is 1, which is odd, so the byte gets its top bit back.
        const bool top = (packed[leader] / (1 << position)) % 2 == 1;
        output.push_back ((std::uint8_t) (packed[at] % 0x80 + (top ? 0x80 : 0)));
    }
    return output;
}

// Gives the seven bytes before the payload, without the closing F7. It reads deviceIdByte without
// locking, because makeReply reaches it with stateMutex already held.
std::vector<std::uint8_t> EmulatedInstrument::makeHeader (std::uint8_t function) const
{
    return { 0xf0, 0x42, (std::uint8_t) (0x30 | (deviceIdByte & 0x0f)), 0x00, 0x01, 0x2c, function };
}

std::vector<std::uint8_t> EmulatedInstrument::makeAck (int channel)
{
    return { 0xf0, 0x42, (std::uint8_t) (0x30 | (channel & 0x0f)), 0x00, 0x01, 0x2c, 0x23, 0xf7 };
}

std::vector<std::uint8_t> EmulatedInstrument::makeNak (int channel)
{
    return { 0xf0, 0x42, (std::uint8_t) (0x30 | (channel & 0x0f)), 0x00, 0x01, 0x2c, 0x24, 0xf7 };
}

// The number goes out as two 7-bit bytes, low part first: 199 becomes 71 and 1. The 448 data bytes
// pack to 512, so the message is 9 + 512 + 1 = 522 bytes, the length handleMessage expects for a
// program dump.
std::vector<std::uint8_t> EmulatedInstrument::makeProgramDump (int number) const
{
    auto message = makeHeader (0x4c);
    message.push_back ((std::uint8_t) (number % 128));
    message.push_back ((std::uint8_t) (number / 128));
    const auto packed = pack (programs.at ((size_t) number));
    message.insert (message.end(), packed.begin(), packed.end());
    return withF7 (message);
}

std::vector<std::uint8_t> EmulatedInstrument::makeGlobalDump() const
{
    auto message = makeHeader (0x51);
    const auto packed = pack (global);
    message.insert (message.end(), packed.begin(), packed.end());
    return withF7 (message);
}

std::vector<std::uint8_t> EmulatedInstrument::makeScaleDump (int slot) const
{
    auto message = makeHeader (0x44);
    message.push_back ((std::uint8_t) slot);
    // Slot 0x7f selects the edit buffer. Any other slot must be 0 to 5, or at() throws.
    const auto& record = slot == 0x7f ? editScale : scales.at ((size_t) slot);
    message.insert (message.end(), record.begin(), record.end());
    return withF7 (message);
}

std::vector<std::uint8_t> EmulatedInstrument::makeOctaveDump (int slot) const
{
    auto message = makeHeader (0x45);
    message.push_back ((std::uint8_t) slot);
    const auto& record = slot == 0x7f ? editOctave : octaves.at ((size_t) slot);
    message.insert (message.end(), record.begin(), record.end());
    return withF7 (message);
}

std::vector<std::uint8_t> EmulatedInstrument::makeReply (Request kind, int number, const Fault& fault) const
{
    const int channel = deviceIdByte & 0x0f;
    // The nak fault takes precedence over broken. Identity and device search are exempt and still
    // get their normal replies.
    if (fault.nak && kind != Request::identity && kind != Request::deviceSearch)
        return makeNak (channel);

    // The dump that a broken reply cuts short: the requested one, or for a write the dump that
    // was written.
    auto dumpFor = [this, number, &fault] (Request dumpKind) -> Bytes {
        using R = Request;
        switch (dumpKind)
        {
            case R::programRequest: case R::programDump: case R::currentProgramDump:
                // Clamping keeps an offset number valid, so program 199 with offset 1 still gives
                // 199. A current program dump has number -1, so with no offset its cut-short reply
                // is taken from program 0.
                return makeProgramDump (juce::jlimit (0, numPrograms - 1, number + fault.numberOffset));
            case R::globalRequest: case R::globalDump:
                return makeGlobalDump();
            case R::scaleRequest: case R::scaleDump: case R::currentScaleDump:
                // A negative number stands for the edit buffer here, and the offset does not apply
                // to it.
                return makeScaleDump (number < 0 ? 0x7f : juce::jlimit (0, numSlots - 1, number + fault.numberOffset));
            case R::octaveRequest: case R::octaveDump: case R::currentOctDump:
                return makeOctaveDump (number < 0 ? 0x7f : juce::jlimit (0, numSlots - 1, number + fault.numberOffset));
            case R::deviceSearch: case R::identity: case R::other:
                break;
        }
        return {};
    };

    switch (kind)
    {
        case Request::deviceSearch:
            return {}; // answered by handleMessage, which knows the echo byte
        case Request::identity:
        {
            // The member number is split into two 7-bit halves, low half first: 200 is sent as 72
            // and 1.
            Bytes reply { 0xf0, 0x7e, (std::uint8_t) deviceIdByte, 0x06, 0x02,
                          (std::uint8_t) (fault.wrongMaker ? 0x41 : 0x42),
                          (std::uint8_t) (fault.wrongFamily ? 0x2d : 0x2c), 0x01,
                          (std::uint8_t) (member & 0x7f), (std::uint8_t) ((member >> 7) & 0x7f),
                          version[0], version[1], version[2], version[3], 0xf7 };
            if (fault.broken)
                reply.erase (reply.begin() + 13); // 14 bytes: not an identity reply
            return reply;
        }
        case Request::programRequest:
        case Request::globalRequest:
        case Request::scaleRequest:
        case Request::octaveRequest:
        {
            auto dump = dumpFor (kind);
            if (fault.broken)
            {
                // Cuts to one byte less than the wanted length, then closes with F7. The limits
                // keep the seven header bytes and ensure that the result is shorter than the real
                // dump: the default 300 gives 300 bytes of a 522-byte program dump, but 117 of a
                // 118-byte global dump.
                dump.resize ((size_t) juce::jlimit (8, (int) dump.size() - 1, fault.brokenLength) - 1);
                dump.push_back (0xf7);
            }
            return dump;
        }
        case Request::programDump:
        case Request::globalDump:
        case Request::scaleDump:
        case Request::octaveDump:
        case Request::currentProgramDump:
        case Request::currentScaleDump:
        case Request::currentOctDump:
        {
            // A write normally earns only an acknowledgement; with this fault a shortened dump
            // comes back in its place. The data was already stored by handleMessage.
            if (fault.broken)
            {
                auto dump = dumpFor (kind);
                dump.resize ((size_t) juce::jlimit (8, (int) dump.size() - 1, fault.brokenLength) - 1);
                dump.push_back (0xf7);
                return dump;
            }
            return makeAck (channel);
        }
        case Request::other:
            break;
    }
    return {};
}

void EmulatedInstrument::handleMessage (const std::uint8_t* bytes, int length)
{
    const Bytes message (bytes, bytes + length);
    // Anything that is not System Exclusive is only logged; it neither runs the hook nor gets a
    // reply.
    if (message.empty() || message.front() != 0xf0)
    {
        std::lock_guard<std::mutex> lock (stateMutex);
        log.push_back ({ Request::other, -1, message });
        return;
    }

    Request kind = Request::other;
    int number = -1;
    bool accepted = false; // a dump stored (acknowledged) or a request the instrument can answer
    Hook hookToCall;
    Fault fault;
    bool pacedNow = false;

    {
        // Classifying, storing, logging and copying the settings happen under one lock, so other
        // threads see the stored data and its log entry together.
        std::lock_guard<std::mutex> lock (stateMutex);
        const int channel = deviceIdByte & 0x0f;
        // Reading past the end gives 0, so a short message can be tested by position before its
        // size is checked.
        auto at = [&message] (size_t i) { return i < message.size() ? message[i] : (std::uint8_t) 0; };
        const bool makerHeader = message.size() >= 8 && at (1) == 0x42 && at (2) == (0x30 | channel)
                                 && at (3) == 0x00 && at (4) == 0x01 && at (5) == 0x2c && message.back() == 0xf7;

        // Only this exact inquiry, with device byte 7F, is recognised. One addressed to a specific
        // device byte is logged as other and not answered.
        if (message == Bytes { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 })
        {
            kind = Request::identity;
            accepted = true;
        }
        else if (message.size() == 6 && at (1) == 0x42 && at (2) == 0x50 && at (3) == 0x00 && at (5) == 0xf7)
        {
            kind = Request::deviceSearch;
            // The fifth byte is free for the sender to choose; answer sends it back in the reply.
            number = at (4);
            accepted = true;
        }
        else if (makerHeader)
        {
            const auto function = at (6);
            const size_t size = message.size();
            switch (function)
            {
                case 0x1c:
                    kind = Request::programRequest;
                    // Joins the two 7-bit halves, so 2 and 1 give program 130. The number is
                    // logged even when the size or range test then rejects the request.
                    number = at (7) + 128 * at (8);
                    accepted = size == 10 && number < numPrograms;
                    break;
                case 0x0e:
                    kind = Request::globalRequest;
                    accepted = size == 8;
                    break;
                case 0x14:
                case 0x15:
                    kind = function == 0x14 ? Request::scaleRequest : Request::octaveRequest;
                    number = at (7);
                    accepted = size == 9 && number < numSlots;
                    break;
                case 0x4c:
                    kind = Request::programDump;
                    number = at (7) + 128 * at (8);
                    // Size and number are both checked before the store: the size ensures that
                    // unpack returns a full record, the number keeps the index in range. A
                    // rejected dump leaves memory unchanged.
                    if (size == 522 && number < numPrograms)
                    {
                        programs[(size_t) number] = unpack (message.data() + 9, size - 10, (size_t) programSize);
                        accepted = true;
                    }
                    break;
                case 0x40:
                    kind = Request::currentProgramDump;
                    // Two bytes shorter than a numbered program dump, as this message carries no
                    // program number: 7 + 512 + 1 = 520.
                    if (size == 520)
                    {
                        editProgram = unpack (message.data() + 7, size - 8, (size_t) programSize);
                        accepted = true;
                    }
                    break;
                case 0x51:
                    kind = Request::globalDump;
                    // 96 bytes pack to 110, and 7 + 110 + 1 = 118.
                    if (size == 118)
                    {
                        global = unpack (message.data() + 7, size - 8, (size_t) globalSize);
                        accepted = true;
                    }
                    break;
                case 0x44:
                case 0x45:
                {
                    const bool isScale = function == 0x44;
                    const size_t recordSize = (size_t) (isScale ? scaleSize : octaveSize);
                    const int slot = at (7);
                    kind = slot == 0x7f ? (isScale ? Request::currentScaleDump : Request::currentOctDump)
                                        : (isScale ? Request::scaleDump : Request::octaveDump);
                    number = slot == 0x7f ? -1 : slot;
                    // The nine extra bytes are the seven of the header, the slot and F7: 393 in
                    // all for a scale and 45 for an octave.
                    if (size == recordSize + 9 && (slot == 0x7f || slot < numSlots))
                    {
                        Bytes record (message.begin() + 8, message.end() - 1);
                        auto& target = slot == 0x7f ? (isScale ? editScale : editOctave)
                                                    : (isScale ? scales : octaves)[(size_t) slot];
                        target = record;
                        accepted = true;
                    }
                    break;
                }
                default:
                    break;
            }
        }

        log.push_back ({ kind, number, message });
        hookToCall = hook;
        fault = faults[(size_t) kind];
        // A fault limited to one number is replaced by a default one for any other number. Kinds
        // without a number carry -1, so a limited fault never applies to them.
        if (fault.onlyForNumber >= 0 && fault.onlyForNumber != number)
            fault = Fault {};
        pacedNow = paced;
    }

    // Runs without stateMutex, as the hook may call back into this object. The dump is already
    // stored and logged, but the reply is not yet scheduled. The fault and pacing for this message
    // are already copied, so changes made by the hook affect only later messages.
    if (hookToCall)
        hookToCall (kind, number, message);

    if (kind == Request::other)
        return;

    if (! accepted)
    {
        // A request or dump the instrument cannot take (bad length, number or slot).
        if (kind != Request::identity && kind != Request::deviceSearch && ! fault.silent)
            answer (Request::other, number, message, fault, pacedNow);
        return;
    }

    if (fault.silent)
        return;

    answer (kind, number, message, fault, pacedNow);
}

void EmulatedInstrument::answer (Request kind, int number, const Bytes& request, const Fault& fault, bool pacedNow)
{
    Bytes reply;
    Bytes noise;
    {
        // The reply is built when the request is handled, not when it is emitted, so memory
        // changes during the delay do not alter it. The lock ends before schedule takes
        // queueMutex.
        std::lock_guard<std::mutex> lock (stateMutex);
        const int channel = deviceIdByte & 0x0f;
        if (kind == Request::other)
            reply = makeNak (channel);
        else if (kind == Request::deviceSearch)
            reply = { 0xf0, 0x42, 0x50, 0x01, (std::uint8_t) channel, (std::uint8_t) (number & 0x7f), 0x2c, 0x01,
                      (std::uint8_t) (member & 0x7f), (std::uint8_t) ((member >> 7) & 0x7f),
                      version[0], version[1], version[2], version[3], 0xf7 };
        else
            reply = makeReply (kind, number, fault);

        if ((fault.noise & unrelatedAck) != 0)
            noise = makeAck (channel);
        if ((fault.noise & otherMaker) != 0)
            noise.insert (noise.end(), { 0xf0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7f, 0x00, 0x41, 0xf7 });
        if ((fault.noise & activeSensing) != 0)
            noise.insert (noise.end(), { 0xfe, 0xfe });
        if ((fault.noise & note) != 0)
            noise.insert (noise.end(), { 0x90, 0x3c, 0x40 });
    }

    auto due = Clock::now() + std::chrono::milliseconds (fault.delayMilliseconds);
    // Allows for the time the request itself needs on the wire: a 10-byte request adds 3.2 ms
    // before the reply can begin.
    if (pacedNow)
        due += std::chrono::microseconds ((long long) ((double) request.size() * dinMicrosecondsPerByte));

    // Noise, reply and duplicate share one due time. The multimap keeps equal keys in insertion
    // order, so they leave in the order scheduled here.
    if (! noise.empty())
        schedule (due, { noise, fault.packetSize, pacedNow });
    schedule (due, { reply, fault.packetSize, pacedNow });
    if (fault.duplicate)
        schedule (due, { reply, fault.packetSize, pacedNow });
}

void EmulatedInstrument::emitRaw (const Bytes& bytes, int packetSize)
{
    bool pacedNow;
    {
        std::lock_guard<std::mutex> lock (stateMutex);
        pacedNow = paced;
    }
    // The bytes are due at once, so a reply whose delay has not yet run out comes after them.
    schedule (Clock::now(), { bytes, packetSize, pacedNow });
}

void EmulatedInstrument::schedule (Clock::time_point due, Emission emission)
{
    {
        std::lock_guard<std::mutex> lock (queueMutex);
        queue.emplace (due, std::move (emission));
    }
    // Both run and waitUntilIdle wait on this condition, so waking just one waiter could wake the
    // wrong one.
    queueChanged.notify_all();
}

// Holds queueMutex except while waiting or emitting. After each wait the loop starts again, so a
// stop request or a newly scheduled earlier entry is noticed.
void EmulatedInstrument::run()
{
    std::unique_lock<std::mutex> lock (queueMutex);
    for (;;)
    {
        if (stopping)
            return;

        if (queue.empty())
        {
            queueChanged.wait (lock);
            continue;
        }

        const auto due = queue.begin()->first;
        if (Clock::now() < due)
        {
            queueChanged.wait_until (lock, due);
            continue;
        }

        auto emission = std::move (queue.begin()->second);
        queue.erase (queue.begin());
        // The entry has left the queue but is not yet sent; this flag keeps waitUntilIdle from
        // reporting idle in between.
        emitting = true;

        if (! emission.paced)
        {
            // The lock is released while emitting, so that other threads can schedule replies
            // meanwhile.
            lock.unlock();
            backend.emit (source, emission.bytes, emission.packetSize);
            lock.lock();
        }
        else
        {
            // One byte every 320 microseconds on a wire that carries one message at a time; a
            // packet is handed over once its last byte has arrived.
            const auto byteTime = std::chrono::microseconds ((long long) dinMicrosecondsPerByte);
            const size_t packet = emission.packetSize > 0 ? (size_t) emission.packetSize : 16;
            // A message starts when the previous paced one has left the wire, or now if the wire
            // is already free.
            auto start = std::max (Clock::now(), wireFreeAt);
            for (size_t offset = 0; offset < emission.bytes.size() && ! stopping; offset += packet)
            {
                const size_t end = std::min (emission.bytes.size(), offset + packet);
                // Arrival times are counted from the start of the message, not from the previous
                // packet, so late wake-ups do not add up. With 16-byte packets the first is handed
                // over after 5.12 ms and the second after 10.24 ms.
                const auto arrival = start + byteTime * (long long) end;
                // Each schedule call also wakes this wait, so the time is tested again before the
                // packet goes out.
                while (! stopping && Clock::now() < arrival)
                    queueChanged.wait_until (lock, arrival);
                lock.unlock();
                backend.emit (source, Bytes (emission.bytes.begin() + (long) offset, emission.bytes.begin() + (long) end));
                lock.lock();
            }
            // Uses the calculated end, not the current time, so back-to-back messages keep the
            // exact wire rate.
            wireFreeAt = start + byteTime * (long long) emission.bytes.size();
        }

        emitting = false;
        queueChanged.notify_all();
    }
}

bool EmulatedInstrument::waitUntilIdle (int limitMilliseconds)
{
    const auto limit = Clock::now() + std::chrono::milliseconds (limitMilliseconds);
    {
        std::unique_lock<std::mutex> lock (queueMutex);
        // Also waits for replies whose delay has not yet run out, since they are still in the
        // queue. Returns false if the limit passes first.
        if (! queueChanged.wait_until (lock, limit, [this] { return queue.empty() && ! emitting; }))
            return false;
    }
    // The wait for delivery gets what is left of the same limit, but at least 1 ms, so a queue
    // that drains at the last moment still gets a short wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (limit - Clock::now()).count();
    return backend.waitUntilDelivered ((int) std::max<long long> (1, left));
}
} // namespace testsupport
