/*
 * Turns hex text into MIDI bytes and back, logs what a port reports, and swaps in the virtual
 * backend for the lifetime of a VirtualMidi object. Callbacks end in addLine, which appends under
 * the mutex; take hands the lines to the test and empties the log.
 */
#include "MidiTestSupport.h"

namespace miditest
{
std::vector<std::uint8_t> bytes (const char* hex)
{
    std::vector<std::uint8_t> result;
    // Repeated spaces give empty tokens, which are skipped and produce no zero bytes.
    for (const auto& token : juce::StringArray::fromTokens (hex, " ", ""))
        if (token.isNotEmpty())
            result.push_back ((std::uint8_t) token.getHexValue32());
    return result;
}

juce::String toHex (const std::uint8_t* data, int length)
{
    return juce::String::toHexString (data, length, 1).toUpperCase();
}

juce::StringArray RecordingListener::take()
{
    const std::lock_guard<std::mutex> lock (mutex);
    auto result = lines;
    lines.clear();
    return result;
}

std::vector<std::uint8_t> RecordingListener::lastSysEx()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return last;
}

void RecordingListener::addLine (const juce::String& line)
{
    const std::lock_guard<std::mutex> lock (mutex);
    lines.add (prefix.isEmpty() ? line : prefix + " " + line);
}

void RecordingListener::add (const char* kind, const CHBWMidiMessage& m)
{
    // This lock must end before addLine takes the same non-recursive mutex, or the thread would
    // deadlock.
    if (m.isSysEx())
    {
        const std::lock_guard<std::mutex> lock (mutex);
        last.assign (m.getRawData(), m.getRawData() + m.getLength());
    }
    addLine (juce::String (kind) + " " + toHex (m.getRawData(), m.getLength()));
}

VirtualMidi::VirtualMidi()
    : backend (std::make_shared<platform::VirtualMidiBackend>())
{
    platform::MidiBackend::setCurrent (backend);
}

VirtualMidi::~VirtualMidi() { platform::MidiBackend::setCurrent (nullptr); }
} // namespace miditest
