#pragma once

#include "data/ListenerHolder.h"
#include "midi/CHBWMidi.h"
#include "ui/shared/KbdGuidDisplayComponentListener.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace r58417_midi
{
// Notes played on the instrument, for the tuning editor's keyboard guides. The MIDI input thread
// records note-ons and note-offs in a ring without blocking; the message thread drains it, sets
// or clears the notes in the guides' tables and tells the listeners.
//
// The ring has one writer (the input thread) and one reader (the message thread) and no lock:
// each side publishes its index with release ordering after touching the entry, and reads the
// other's with acquire ordering. When the ring is full the newest event is dropped.
//
// The port object calls a member listener rather than this object: a subclass's constructor and
// destructor rewrite this object's dispatch table while notes may be arriving on the input thread.
class MidiNoteReceiveTask : public juce::AsyncUpdater,
                            public CHBWMidiListener,
                            public ListenerHolder<KbdGuidDisplayComponentListener>
{
public:
    static constexpr int ringSize = 512;
    static constexpr std::uint16_t noteOnEntry = 0x9000;
    static constexpr std::uint16_t noteOffEntry = 0x8000;

    MidiNoteReceiveTask();  // listens to the device manager's port object
    ~MidiNoteReceiveTask() override;

    void handleAsyncUpdate() override;
    void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage& message) override;
    void sysExReceived (CHBWMidi&, const CHBWMidiMessage&) override {}

private:
    struct NoteRecorder : public CHBWMidiListener
    {
        explicit NoteRecorder (MidiNoteReceiveTask& t) : task (t) {}
        void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage& message) override { task.record (message); }
        MidiNoteReceiveTask& task;
    };

    void record (const CHBWMidiMessage& message);

    NoteRecorder recorder { *this };

    // Shared by all instances; there is one at a time.
    static std::array<std::uint16_t, ringSize> entries;
    static std::atomic<std::uint16_t> writeIndex, readIndex;
};

// The receiver the tuning editor creates.
class NoteOnOffReceiver : public MidiNoteReceiveTask
{
public:
    void start() {}
};
} // namespace r58417_midi
