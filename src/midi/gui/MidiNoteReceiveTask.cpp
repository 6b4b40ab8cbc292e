/*
 * Each ring entry packs the kind of event into its top four bits and the note number into its low
 * seven. record() filters and packs messages, then triggers handleAsyncUpdate(), which unpacks
 * them, updates both guide tables and then calls the listeners. The ring and its indices are
 * static, so constructing a task empties them.
 */
#include "midi/gui/MidiNoteReceiveTask.h"

#include "midi/MidiDeviceManager.h"
#include "ui/shared/GuideNoteTables.h"

namespace r58417_midi
{
std::array<std::uint16_t, MidiNoteReceiveTask::ringSize> MidiNoteReceiveTask::entries {};
std::atomic<std::uint16_t> MidiNoteReceiveTask::writeIndex { 0 };
std::atomic<std::uint16_t> MidiNoteReceiveTask::readIndex { 0 };

namespace
{
std::uint16_t nextIndex (std::uint16_t index) { return (std::uint16_t) ((index + 1) % MidiNoteReceiveTask::ringSize); }
} // namespace

MidiNoteReceiveTask::MidiNoteReceiveTask()
{
    // Reset before the recorder is registered, since notes can arrive from then on.
    writeIndex.store (0);
    readIndex.store (0);
    midi::MidiDeviceManager::getInstance()->getMidi().addListener (&recorder);
}

MidiNoteReceiveTask::~MidiNoteReceiveTask()
{
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->getMidi().removeListener (&recorder); // waits for a message being recorded
    // Comes after the removal, because a message still being recorded could trigger another
    // update.
    cancelPendingUpdate();
}

void MidiNoteReceiveTask::midiMessageReceived (CHBWMidi&, const CHBWMidiMessage& message) { record (message); }

void MidiNoteReceiveTask::record (const CHBWMidiMessage& message)
{
    const auto status = message.getStatusByte() & 0xF0;
    const auto note = (std::uint16_t) (message.getDataByte1() & 0x7F);
    std::uint16_t entry;
    // A note-on with velocity 0 is a note-off in MIDI: 90 3C 40 becomes 0x903C, but 90 3C 00
    // becomes 0x803C.
    if (status == 0x90 && message.getLength() >= 3)
        entry = (std::uint16_t) ((message.getDataByte2() != 0 ? noteOnEntry : noteOffEntry) | note);
    else if (status == 0x80 && message.getLength() >= 3)
        entry = (std::uint16_t) (noteOffEntry | note);
    else
        return;

    const auto write = writeIndex.load (std::memory_order_relaxed);
    const auto next = nextIndex (write);
    // Equal indices mean empty, so one slot stays unused and the ring holds at most 511 events.
    if (next == readIndex.load (std::memory_order_acquire))
        return; // full: the events already waiting are kept
    entries[write] = entry;
    writeIndex.store (next, std::memory_order_release);
    triggerAsyncUpdate();
}

void MidiNoteReceiveTask::handleAsyncUpdate()
{
    auto read = readIndex.load (std::memory_order_relaxed);
    // Several triggers may merge into one call, so everything waiting is drained here.
    while (read != writeIndex.load (std::memory_order_acquire))
    {
        const auto entry = entries[read];
        read = nextIndex (read);
        // Published only after the entry is copied out, as the writer may then reuse the slot.
        readIndex.store (read, std::memory_order_release);

        const int note = entry & 0x7F;
        if ((entry & 0xF000) == noteOnEntry)
        {
            OctGuidNoteTable::setNoteOn (note);
            KbdGuidNoteTable::setNoteOn (note);
        }
        else
        {
            OctGuidNoteTable::setNoteOff (note);
            KbdGuidNoteTable::setNoteOff (note);
        }
        callListeners ([note] (KbdGuidDisplayComponentListener& listener) { listener.noteStateChanged (note); });
    }
}
} // namespace r58417_midi
