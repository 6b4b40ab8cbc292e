/*
 * Feeds raw MIDI bytes into a virtual input and checks which notes reach the guide tables and the
 * listener. Emitted bytes are delivered away from the message loop and wait there until the test
 * runs the loop, which triggers the receiver's asynchronous update. The update changes the tables
 * and calls noteStateChanged, which the fixture records. The tables and the device manager are
 * global, so the fixture resets them around each test.
 */
#include "MidiTestSupport.h"
#include "data/TuningEditorState.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiNoteReceiveTask.h"
#include "support/TestSupport.h"
#include "ui/shared/GuideNoteTables.h"

#include <gtest/gtest.h>

#include <thread>

using miditest::bytes;

namespace
{
// The receiver, counting its updates so that a test can tell what one update handled.
struct CountingReceiver : public r58417_midi::NoteOnOffReceiver
{
    void handleAsyncUpdate() override
    {
        updates++;
        NoteOnOffReceiver::handleAsyncUpdate();
    }
    int updates = 0;
};

struct NoteReceptionFixture : public ::testing::Test, public KbdGuidDisplayComponentListener
{
    NoteReceptionFixture()
    {
        // The endpoints must exist before openPorts looks them up. The port names set below are
        // the two strings given here, joined with " - ".
        source = midi.backend->addSource ("quillotan", "MIDI 1");
        midi.backend->addDestination ("quillotan", "MIDI 1");
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setAutoScan (false);
        manager->setInputPortName ("quillotan - MIDI 1");
        manager->setOutputPortName ("quillotan - MIDI 1");
        EXPECT_TRUE (manager->openPorts());

        TuningEditorState::setSelectedSlot (6); // user scale 1, page 5: notes 60 to 71
        TuningEditorState::setSelectedOctavePage (5);
        // The tables are static and could still hold notes from an earlier test.
        KbdGuidNoteTable::clearAllNotes();
        OctGuidNoteTable::clearAllNotes();

        receiver = std::make_unique<CountingReceiver>();
        receiver->addListener (this);
        receiver->start();
    }

    ~NoteReceptionFixture() override
    {
        // The receiver goes before the manager whose port it listens to. The midi member is
        // destroyed after this body, so the virtual backend is still in place while the manager is
        // deleted.
        receiver.reset();
        delete midi::MidiDeviceManager::getInstanceWithoutCreating();
    }

    void noteStateChanged (int note) override { notes.push_back (note); }

    // Emits the bytes without running the message loop, then lets the updates run until the
    // listener has heard of `expected` notes.
    void receive (const char* hex, std::size_t expected)
    {
        // The expected count is a total since the start of the test, because notes is never
        // emptied. A failed ASSERT here leaves this helper only, and the calling test goes on.
        midi.backend->emit (source, bytes (hex));
        ASSERT_TRUE (midi.backend->waitUntilDelivered());
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return notes.size() >= expected; }));
    }

    miditest::VirtualMidi midi;
    platform::MidiEndpointRef source = 0;
    std::unique_ptr<CountingReceiver> receiver;
    std::vector<int> notes;
};
} // namespace

TEST_F (NoteReceptionFixture, NoteOnAndOffSetAndClearTheGuides)
{
    receive ("90 3C 64", 1);
    EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (60));
    // Note 60 is pitch class 0, as 60 % 12 = 0.
    EXPECT_TRUE (OctGuidNoteTable::isPitchClassOn (0));

    receive ("80 3C 40", 2);
    EXPECT_FALSE (KbdGuidNoteTable::isNoteOn (60));
    EXPECT_FALSE (OctGuidNoteTable::isPitchClassOn (0));
    EXPECT_EQ (notes, (std::vector<int> { 60, 60 }));

    receive ("95 3E 10", 3); // any channel
    EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (62));
    receive ("9F 3E 00", 4); // velocity 0 releases
    EXPECT_FALSE (KbdGuidNoteTable::isNoteOn (62));
}

TEST_F (NoteReceptionFixture, OtherMessagesAreIgnored)
{
    midi.backend->emit (source, bytes ("B0 07 64 C0 05 E0 00 40 A0 3C 10 F8"));
    midi.backend->emit (source, bytes ("F0 42 30 00 01 50 41 3C F7"));
    // Messages keep their order, so once note 64 has been heard, everything emitted before it has
    // been handled too. Waiting for silence is not needed.
    receive ("90 40 64", 1); // the only note that arrives
    EXPECT_EQ (notes, (std::vector<int> { 64 }));
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (KbdGuidNoteTable::isNoteOn (note), note == 64) << note;
}

TEST_F (NoteReceptionFixture, EventsWaitingForOneUpdateAreAppliedInOrder)
{
    receive ("90 3C 64 90 3E 64 80 3C 00", 3);
    EXPECT_EQ (notes, (std::vector<int> { 60, 62, 60 }));
    // All three events were queued before the loop ran, so a single update must have drained them.
    EXPECT_EQ (receiver->updates, 1);
    EXPECT_FALSE (KbdGuidNoteTable::isNoteOn (60));
    EXPECT_TRUE (KbdGuidNoteTable::isNoteOn (62));
}

TEST_F (NoteReceptionFixture, FullRingKeepsTheOldestEvents)
{
    // 600 events are sent and 511 are kept, so the newest 89 are dropped. Had the oldest been
    // overwritten instead, the first recorded note would be 89 and not 0.
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 600; ++i)
        flood.insert (flood.end(), { 0x90, (std::uint8_t) (i % 128), 0x40 });
    midi.backend->emit (source, flood);
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return notes.size() >= 511; }));
    // The wait above ends as soon as 511 notes are there; this extra time would let a surplus note
    // show up.
    testsupport::runMessageLoopFor (50);
    ASSERT_EQ (notes.size(), 511u);
    for (std::size_t i = 0; i < notes.size(); ++i)
        ASSERT_EQ (notes[i], (int) (i % 128)) << i;

    // The ring works on afterwards.
    receive ("80 05 00", 512);
    EXPECT_EQ (notes.back(), 5);
}

TEST_F (NoteReceptionFixture, ClosingThePortsStopsTheReception)
{
    // Opening the ports again does not bring the reception back: the receiver was started on the
    // earlier connection and is not started again here.
    midi::MidiDeviceManager::getInstance()->closePorts();
    midi::MidiDeviceManager::getInstance()->openPorts();
    midi.backend->emit (source, bytes ("90 3C 64"));
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    testsupport::runMessageLoopFor (50);
    EXPECT_TRUE (notes.empty());
}

TEST_F (NoteReceptionFixture, ReceiversComeAndGoWhileNotesArrive)
{
    receiver.reset();
    std::atomic<bool> stop { false };
    std::thread player ([&] {
        while (! stop)
        {
            midi.backend->emit (source, bytes ("90 3C 64 80 3C 00"));
            midi.backend->waitUntilDelivered();
        }
    });
    for (int i = 0; i < 20; ++i)
    {
        auto temporary = std::make_unique<CountingReceiver>();
        testsupport::runMessageLoopFor (2);
    }
    // The player loops until it sees this flag, so it must be set before the join, or the join
    // would never return.
    stop = true;
    player.join();
}
