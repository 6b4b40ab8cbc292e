// Feeds arbitrary bytes through the port wrapper's parser, over the virtual MIDI back end, and
// every System Exclusive message it assembles through the analyser: no crash, no read past a
// message's end. The first byte chooses the packet size, the rest is the byte stream.
#include "midi/CHBWMidi.h"
#include "midi/MidiMessageAnalyzer.h"
#include "platform/midi/VirtualMidiBackend.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
class AnalysingListener : public CHBWMidiListener
{
public:
    void sysExReceived (CHBWMidi&, const CHBWMidiMessage& message) override
    {
        const auto length = (size_t) message.getLength();
        if (length == 0 || message.getStatusByte() != 0xf0 || *message.getRawData (message.getLength() - 1) != 0xf7)
            __builtin_trap();

        // An exact-size copy, so that the address sanitizer sees any read beyond it.
        auto exact = std::make_unique<std::uint8_t[]> (length);
        std::memcpy (exact.get(), message.getRawData (0), length);
        const auto information = r58417_midi::MidiMessageAnalyzer().analyze (exact.get(), length, 300);
        const auto dataSize = information.getData().getSize();
        if (dataSize != 0 && dataSize != 448 && dataSize != 96 && dataSize != 384 && dataSize != 36 && dataSize != 15)
            __builtin_trap();
    }
};

struct Rig
{
    Rig()
    {
        backend = std::make_shared<platform::VirtualMidiBackend>();
        source = backend->addSource ("Fuzz", "Port");
        port = std::make_unique<CHBWMidi> (backend);
        port->createClient ("FuzzSysExParser");
        port->addListener (&listener);
        if (! port->openInputByName ("Fuzz - Port"))
            __builtin_trap();
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    platform::MidiEndpointRef source = 0;
    AnalysingListener listener;
    std::unique_ptr<CHBWMidi> port;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Rig rig;
    if (size < 2)
        return 0;

    const int packetSize = data[0] % 32; // 0: the whole rest as one packet
    const std::vector<std::uint8_t> bytes (data + 1, data + size);
    rig.backend->emit (rig.source, bytes, packetSize);
    rig.backend->waitUntilDelivered();
    return 0;
}
