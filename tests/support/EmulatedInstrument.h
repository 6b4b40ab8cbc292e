#pragma once

#include "platform/midi/VirtualMidiBackend.h"

#include <juce_core/juce_core.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport
{
// A quillotan as the tests see it: a device on the virtual MIDI back end with one source and one
// destination, holding 200 programs, the 96-byte global block, 6 user scales, 6 user octaves and
// the three edit buffers. It answers the device-search request, the Device Inquiry and every dump
// request with its dump, and acknowledges every dump it receives. Faults can be set per request
// kind. Its 7-in-8 packing is its own, so a fault in the system's packing cannot hide in both.
//
// Replies are emitted from the instrument's own thread, in order of their due time; requests are
// handled on the thread that sends them (the back end calls the destination on the sender's
// thread), where the hook runs too.
class EmulatedInstrument
{
public:
    enum class Request
    {
        deviceSearch,
        identity,
        programRequest,
        globalRequest,
        scaleRequest,
        octaveRequest,
        programDump,
        globalDump,
        scaleDump,
        octaveDump,
        currentProgramDump,
        currentScaleDump,
        currentOctDump,
        other // anything else: logged, never answered
    };
    static constexpr int numRequestKinds = (int) Request::other + 1;

    enum Noise
    {
        noNoise = 0,
        unrelatedAck = 1,   // an acknowledgement nobody asked for
        otherMaker = 2,     // another maker's System Exclusive message
        activeSensing = 4,  // FE bytes
        note = 8            // a note-on
    };

    struct Fault
    {
        bool silent = false;       // no reply at all
        bool nak = false;          // a negative acknowledgement instead of the reply
        bool broken = false;       // a dump cut short (but ending in F7) instead of the reply
        int brokenLength = 300;    // length of that dump, F7 included
        bool wrongMaker = false;   // identity reply from maker 41
        bool wrongFamily = false;  // identity reply of family 2D 01
        int numberOffset = 0;      // the dump answers for number (or slot) + offset
        int delayMilliseconds = 0; // the reply comes this much later
        bool duplicate = false;    // the reply comes twice
        int packetSize = 0;        // replies split into packets of at most this many bytes (0: one)
        int noise = noNoise;       // what comes before the reply
        int onlyForNumber = -1;    // applies only to this program number or slot (-1: every one)
    };

    struct LoggedMessage
    {
        Request kind;
        int number; // program number or slot, -1 when the kind has none
        std::vector<std::uint8_t> bytes;
    };

    using Hook = std::function<void (Request kind, int number, const std::vector<std::uint8_t>& message)>;

    static constexpr int numPrograms = 200;
    static constexpr int programSize = 448;
    static constexpr int globalSize = 96;
    static constexpr int numSlots = 6;
    static constexpr int scaleSize = 384;
    static constexpr int octaveSize = 36;
    static constexpr int familyId = 300;
    static constexpr double dinMicrosecondsPerByte = 320.0;

    explicit EmulatedInstrument (platform::VirtualMidiBackend& backend,
                                 const juce::String& deviceName = "quillotan",
                                 const juce::String& endpointName = "Port 1");
    ~EmulatedInstrument();

    // How the port wrapper lists the instrument's source and destination.
    juce::String getPortName() const;
    platform::MidiEndpointRef getSource() const { return source; }
    platform::MidiEndpointRef getDestination() const { return destination; }

    // The identity reply's device byte; the channel the instrument listens on is its low nibble.
    void setDeviceId (int deviceIdByte);
    int getChannel() const;
    void setMember (int member);
    void setVersion (std::array<std::uint8_t, 4> version);

    void setFault (Request kind, const Fault& fault);
    void clearFaults();
    // Every reply paced at the DIN MIDI rate, after the request's own time on the wire.
    void setPacedAtDinRate (bool paced);
    void setHook (Hook hook);

    // Emits bytes from the instrument's source after every reply already due.
    void emitRaw (const std::vector<std::uint8_t>& bytes, int packetSize = 0);

    // Fills every record with distinct bytes made from the seed (program bytes use all 8 bits).
    void fillWithPattern (int seed);

    std::vector<std::uint8_t> getProgram (int number) const;
    void setProgram (int number, const std::vector<std::uint8_t>& record);
    std::vector<std::uint8_t> getGlobal() const;
    void setGlobal (const std::vector<std::uint8_t>& block);
    std::vector<std::uint8_t> getScale (int slot) const;
    void setScale (int slot, const std::vector<std::uint8_t>& record);
    std::vector<std::uint8_t> getOctave (int slot) const;
    void setOctave (int slot, const std::vector<std::uint8_t>& record);
    std::vector<std::uint8_t> getEditProgram() const;
    std::vector<std::uint8_t> getEditScale() const;
    std::vector<std::uint8_t> getEditOctave() const;

    std::vector<LoggedMessage> getLog() const;
    std::vector<Request> getLoggedKinds() const;
    void clearLog();

    // Blocks until every reply due so far has been emitted and delivered to the ports.
    bool waitUntilIdle (int limitMilliseconds = 10000);

    // The instrument's own codec (bit by bit, not the system's group arithmetic).
    static std::vector<std::uint8_t> pack (const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> unpack (const std::uint8_t* packed, size_t packedLength, size_t outputLength);

    static std::vector<std::uint8_t> makeAck (int channel);
    static std::vector<std::uint8_t> makeNak (int channel);
    std::vector<std::uint8_t> makeProgramDump (int number) const;
    std::vector<std::uint8_t> makeGlobalDump() const;
    std::vector<std::uint8_t> makeScaleDump (int slot) const;
    std::vector<std::uint8_t> makeOctaveDump (int slot) const;

private:
    using Clock = std::chrono::steady_clock;

    struct Emission
    {
        std::vector<std::uint8_t> bytes;
        int packetSize = 0;
        bool paced = false;
    };

    void handleMessage (const std::uint8_t* bytes, int length);
    void answer (Request kind, int number, const std::vector<std::uint8_t>& request, const Fault& fault, bool paced);
    std::vector<std::uint8_t> makeReply (Request kind, int number, const Fault& fault) const; // caller holds stateMutex
    std::vector<std::uint8_t> makeHeader (std::uint8_t function) const;
    void schedule (Clock::time_point due, Emission emission);
    void run();

    platform::VirtualMidiBackend& backend;
    juce::String deviceName, endpointName;
    platform::MidiEndpointRef source = 0, destination = 0;

    mutable std::mutex stateMutex;
    int deviceIdByte = 0;
    int member = 0;
    std::array<std::uint8_t, 4> version { 1, 0, 0, 0 };
    std::vector<std::vector<std::uint8_t>> programs;
    std::vector<std::uint8_t> global;
    std::vector<std::vector<std::uint8_t>> scales, octaves;
    std::vector<std::uint8_t> editProgram, editScale, editOctave;
    std::array<Fault, numRequestKinds> faults {};
    bool paced = false;
    Hook hook;
    std::vector<LoggedMessage> log;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::multimap<Clock::time_point, Emission> queue;
    Clock::time_point wireFreeAt {};
    bool emitting = false;
    bool stopping = false;
    std::thread thread;
};
} // namespace testsupport
