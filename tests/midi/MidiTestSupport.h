#pragma once

#include "midi/CHBWMidi.h"
#include "platform/midi/VirtualMidiBackend.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace juce
{
// Readable failure messages for the expectations on recorded lines.
inline void PrintTo (const StringArray& lines, std::ostream* out) { *out << "[" << lines.joinIntoString (" | ") << "]"; }
inline void PrintTo (const String& text, std::ostream* out) { *out << '"' << text << '"'; }
} // namespace juce

namespace miditest
{
// "90 3C 40" -> { 0x90, 0x3C, 0x40 }
std::vector<std::uint8_t> bytes (const char* hex);
juce::String toHex (const std::uint8_t* data, int length);

// Records what a port object reports, as text lines such as "short 90 3C 40" or "sysex F0 42 F7".
class RecordingListener : public CHBWMidiListener
{
public:
    explicit RecordingListener (juce::String name = {}) : prefix (std::move (name)) {}

    void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage& m) override { add ("short", m); }
    void sysExReceived (CHBWMidi&, const CHBWMidiMessage& m) override { add ("sysex", m); }
    void sysExSent (CHBWMidi&, int length) override { addLine ("sent " + juce::String (length)); }
    void midiSetupChanged (CHBWMidi&) override { addLine ("setup"); }

    juce::StringArray take();
    std::vector<std::uint8_t> lastSysEx();
    void addLine (const juce::String& line);

private:
    void add (const char* kind, const CHBWMidiMessage& m);

    juce::String prefix;
    std::mutex mutex;
    juce::StringArray lines;
    std::vector<std::uint8_t> last;
};

// A virtual MIDI system put in place for the test, with helpers for the usual setup.
struct VirtualMidi
{
    VirtualMidi();
    ~VirtualMidi();

    std::shared_ptr<platform::VirtualMidiBackend> backend;
};
} // namespace miditest
