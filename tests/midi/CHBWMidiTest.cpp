/*
 * Tests the port wrapper over the virtual back end: parsing of incoming packets, listener order
 * and removal, opening by index and by name, and sending. Incoming bytes are emitted from a
 * virtual source, parsed by the port and noted by the recording listener as one line of text per
 * message, which a test takes and compares. Outgoing bytes reach a virtual destination, whose
 * callback notes them as hex text. Delivery is asynchronous, so a test waits until it is done
 * before it reads the listener.
 */
#include "MidiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using miditest::bytes;
using miditest::RecordingListener;

namespace
{
// A port object with its input connected to a virtual source and its output to a virtual
// destination that records what it receives.
struct PortFixture : public ::testing::Test
{
    // Both endpoints are added before the listener is registered, so their setup changes do not
    // show up in its record. Neither the input nor the output is opened here; each test opens what
    // it needs.
    PortFixture()
    {
        source = midi.backend->addSource ("Synth", "Port 1");
        // The callback takes the mutex because it may append while the test thread reads the list.
        destination = midi.backend->addDestination ("Synth", "Port 1", [this] (const std::uint8_t* d, int n) {
            const std::lock_guard<std::mutex> lock (receivedMutex);
            received.add (miditest::toHex (d, n));
        });
        port = std::make_unique<CHBWMidi>();
        EXPECT_TRUE (port->createClient ("Test"));
        port->addListener (&listener);
    }

    ~PortFixture() override
    {
        // Members are destroyed in reverse order, which would take received and its mutex away
        // before the port. Resetting the port here ends it while everything it could reach still
        // exists.
        port.reset();
    }

    // Emits each packet as a delivery of its own, waits, and returns what the listener noted. With
    // an empty list it emits nothing and only collects the result of earlier emit calls.
    juce::StringArray receive (const std::vector<std::vector<std::uint8_t>>& packets)
    {
        for (const auto& packet : packets)
            midi.backend->emit (source, packet);
        EXPECT_TRUE (midi.backend->waitUntilDelivered());
        return listener.take();
    }

    juce::StringArray takeReceived()
    {
        // Copying and clearing under one lock means that a line added in between cannot be lost.
        const std::lock_guard<std::mutex> lock (receivedMutex);
        auto result = received;
        received.clear();
        return result;
    }

    miditest::VirtualMidi midi;
    platform::MidiEndpointRef source = 0, destination = 0;
    RecordingListener listener;
    std::unique_ptr<CHBWMidi> port;
    std::mutex receivedMutex;
    juce::StringArray received;
};

juce::StringArray lines (std::initializer_list<const char*> items)
{
    juce::StringArray result;
    for (auto* item : items)
        result.add (item);
    return result;
}
} // namespace

struct ParserCase
{
    // Each string in packets is one packet in hex, so the split between strings matters; expected
    // holds the listener's lines in order of arrival.
    const char* name;
    std::vector<const char*> packets;
    std::vector<const char*> expected;
};

TEST_F (PortFixture, ParsesPacketsIntoMessages)
{
    // System Exclusive may run over several packets, but a short message may not. Real-time bytes
    // are reported at once and left out of the message around them: F0 42 F8 30 F7 gives F8 first,
    // then F0 42 30 F7. Any other status byte drops an open System Exclusive: in F0 42 30 90 3C 40
    // F7 the 90 discards the first three bytes, the note passes, and F7 has nothing left to close,
    // so it arrives as a short message.
    const ParserCase cases[] = {
        { "two short messages", { "90 3C 40 80 3C 00" }, { "short 90 3C 40", "short 80 3C 00" } },
        { "data without status", { "3C 40" }, {} },
        { "incomplete short message", { "90 3C" }, {} },
        { "short message does not span packets", { "90 3C", "40" }, {} },
        { "two-byte messages and a lone tune request", { "C0 05 D0 7F F1 20 F6" },
          { "short C0 05", "short D0 7F", "short F1 20", "short F6" } },
        { "lone real-time byte and stray F7", { "FE F7" }, { "short FE", "short F7" } },
        { "System Exclusive in three packets", { "F0 42 30", "00 01", "02 F7" }, { "sysex F0 42 30 00 01 02 F7" } },
        { "timing clock inside System Exclusive", { "F0 42 F8 30 F7" }, { "short F8", "sysex F0 42 30 F7" } },
        { "every real-time byte inside System Exclusive", { "F0 42 FE 30", "FA FC FF 31 F7" },
          { "short FE", "short FA", "short FC", "short FF", "sysex F0 42 30 31 F7" } },
        { "status byte ends an unfinished System Exclusive", { "F0 42 30 90 3C 40 F7" }, { "short 90 3C 40", "short F7" } },
        { "F0 restarts within a packet", { "F0 01 F0 02 F7" }, { "sysex F0 02 F7" } },
        { "F0 at the start of a packet restarts", { "F0 01 02", "F0 03 F7" }, { "sysex F0 03 F7" } },
        { "real-time byte inside a short message", { "90 F8 3C 40" }, { "short F8", "short 90 3C 40" } },
        { "status byte ends an unfinished short message", { "90 3C 80 3C 00" }, { "short 80 3C 00" } },
        { "System Exclusive then a note in one packet", { "F0 7E 7F 06 01 F7 90 3C 40" },
          { "sysex F0 7E 7F 06 01 F7", "short 90 3C 40" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        port->closeInput(); // a fresh parser for every case
        ASSERT_TRUE (port->openInput (0));
        std::vector<std::vector<std::uint8_t>> packets;
        for (auto* p : c.packets)
            packets.push_back (bytes (p));
        juce::StringArray expected;
        for (auto* e : c.expected)
            expected.add (e);
        EXPECT_EQ (receive (packets), expected);
    }
}

TEST_F (PortFixture, SeveralPacketsInOneDelivery)
{
    ASSERT_TRUE (port->openInput (0));
    // All three packets go out in one call, yet their boundaries must still count. The System
    // Exclusive runs across the first boundary, and B0 is cut from its data bytes by the second.
    midi.backend->emitPackets (source, { bytes ("F0 42"), bytes ("30 F7 B0"), bytes ("07 64") });
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_EQ (listener.take(), lines ({ "sysex F0 42 30 F7" })); // B0 07 64 was split: dropped
}

TEST_F (PortFixture, DumpInOneBytePackets)
{
    ASSERT_TRUE (port->openInput (0));
    std::vector<std::uint8_t> dump { 0xF0, 0x42, 0x30, 0x00, 0x01, 0x50, 0x40 };
    // The mask keeps the filler below 0x80, so no byte can pass for a status byte; at size 128 the
    // value wraps to 0. Seven header bytes, 514 filler bytes and the closing F7 make 522.
    while (dump.size() < 521)
        dump.push_back ((std::uint8_t) (dump.size() & 0x7F));
    dump.push_back (0xF7);

    // A packet size of 1 makes 522 packets, from which exactly one message must be assembled.
    midi.backend->emit (source, dump, 1);
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_EQ (listener.take().size(), 1);
    EXPECT_EQ (listener.lastSysEx(), dump);
}

TEST_F (PortFixture, OverlongSystemExclusiveIsDropped)
{
    ASSERT_TRUE (port->openInput (0));
    // The length includes F0 and F7: a length of 5 gives F0 11 11 11 F7.
    const auto message = [] (int length) {
        std::vector<std::uint8_t> m (1, 0xF0);
        m.resize ((std::size_t) length - 1, 0x11);
        m.push_back (0xF7);
        return m;
    };

    // A message of exactly the buffer's size still has to arrive whole.
    midi.backend->emit (source, message (CSysExBuffer::maxSize), 4096);
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_EQ (listener.take().size(), 1);
    EXPECT_EQ ((int) listener.lastSysEx().size(), CSysExBuffer::maxSize);

    // One byte more and nothing of the message may be reported, not even a shortened form. The
    // small message after it shows that the parser recovers.
    midi.backend->emit (source, message (CSysExBuffer::maxSize + 1), 4096);
    midi.backend->emit (source, bytes ("F0 42 F7"));
    EXPECT_EQ (receive ({}), lines ({ "sysex F0 42 F7" }));
}

TEST (CHBWMidiStatic, MessageLengths)
{
    // The channel ranges are checked at their first and last bytes. Values below 0x80 are data
    // bytes, not statuses, and have length 0.
    const std::pair<int, int> table[] = {
        { 0x80, 3 }, { 0x9F, 3 }, { 0xA0, 3 }, { 0xBF, 3 }, { 0xC0, 2 }, { 0xCF, 2 }, { 0xD0, 2 }, { 0xDF, 2 },
        { 0xE0, 3 }, { 0xEF, 3 }, { 0xF0, 3 }, { 0xF1, 2 }, { 0xF2, 3 }, { 0xF3, 2 }, { 0xF4, 3 }, { 0xF5, 3 },
        { 0xF6, 1 }, { 0xF7, 1 }, { 0xF8, 1 }, { 0xFE, 1 }, { 0xFF, 1 }, { 0x00, 0 }, { 0x7F, 0 },
    };
    for (const auto& [status, length] : table)
        EXPECT_EQ (CHBWMidi::getMessageLength ((std::uint8_t) status), length) << std::hex << status;
}

TEST (CHBWMidiStatic, Message)
{
    // The vector made by bytes is gone after this statement, so the reads below need the message
    // to hold its own copy.
    const CHBWMidiMessage note (bytes ("90 3C 40").data(), 3);
    EXPECT_FALSE (note.isSysEx());
    EXPECT_EQ (note.getStatusByte(), 0x90);
    EXPECT_EQ (note.getDataByte1(), 0x3C);
    EXPECT_EQ (note.getDataByte2(), 0x40);

    // Data bytes that a message does not have read as 0.
    const CHBWMidiMessage clock ((std::uint8_t) 0xF8);
    EXPECT_EQ (clock.getLength(), 1);
    EXPECT_EQ (clock.getDataByte1(), 0);
    EXPECT_EQ (clock.getDataByte2(), 0);

    // A null pointer with length 0 is a valid empty message, whose status reads as 0.
    const CHBWMidiMessage empty (nullptr, 0);
    EXPECT_FALSE (empty.isSysEx());
    EXPECT_EQ (empty.getStatusByte(), 0);

    const auto sysExBytes = bytes ("F0 42 F7");
    CHBWMidiMessage copy (sysExBytes.data(), 3);
    // Taken before copy is overwritten: if the two shared their bytes, the assignment below would
    // turn original into the note as well.
    const CHBWMidiMessage original = copy;
    copy = note;
    EXPECT_TRUE (original.isSysEx());
    EXPECT_EQ (*original.getRawData (2), 0xF7);
}

TEST_F (PortFixture, ListenersInOrderWithDuplicates)
{
    ASSERT_TRUE (port->openInput (0));
    // The fixture's listener is taken out so that only the sinks below are registered.
    port->removeListener (&listener);
    RecordingListener a ("A"), b ("B");
    // This list has no lock. It is read only after receive has waited for the delivery, when no
    // sink is running.
    juce::StringArray calls;
    struct Sink : CHBWMidiListener
    {
        Sink (juce::StringArray& s, const char* n) : out (s), name (n) {}
        void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage&) override { out.add (name); }
        juce::StringArray& out;
        const char* name;
    } sinkA (calls, "A"), sinkB (calls, "B");

    port->addListener (&sinkA);
    port->addListener (&sinkB);
    // A second registration is kept as an entry of its own, so sinkA is called twice, each time at
    // its place in the order.
    port->addListener (&sinkA);
    receive ({ bytes ("F8") });
    EXPECT_EQ (calls, lines ({ "A", "B", "A" }));

    calls.clear();
    port->removeListener (&sinkA); // the first registration only
    // Removing the first entry of A, B, A leaves B, A.
    receive ({ bytes ("F8") });
    EXPECT_EQ (calls, lines ({ "B", "A" }));

    calls.clear();
    port->removeListener (&a); // not registered: nothing changes
    port->removeAllListeners();
    receive ({ bytes ("F8") });
    EXPECT_TRUE (calls.isEmpty());
}

TEST_F (PortFixture, RemovalWaitsForACallInProgress)
{
    ASSERT_TRUE (port->openInput (0));
    struct Blocking : CHBWMidiListener
    {
        // Signals that the call has begun, then stays inside it until the test lets go; the wait
        // is bounded so that a failure cannot hang the test.
        void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage&) override
        {
            entered.signal();
            release.wait (5000);
            // Still false here only if removeListener had not returned while this call was
            // running.
            removedWhileInCall = removed.load();
            calls++;
        }
        juce::WaitableEvent entered, release;
        // removedWhileInCall starts as true, so the check cannot pass if the call never came.
        std::atomic<bool> removed { false }, removedWhileInCall { true };
        std::atomic<int> calls { 0 };
    } blocking;
    port->addListener (&blocking);

    midi.backend->emit (source, bytes ("F8"));
    ASSERT_TRUE (blocking.entered.wait (5000));
    juce::WaitableEvent removalReturned;
    // The removal runs on its own thread because it has to block, while this thread must stay free
    // to release the listener.
    std::thread remover ([&] {
        port->removeListener (&blocking);
        blocking.removed = true;
        removalReturned.signal();
    });
    // The removal must not return while the call is in progress.
    EXPECT_FALSE (removalReturned.wait (50));
    blocking.release.signal();
    remover.join();
    EXPECT_FALSE (blocking.removedWhileInCall.load());

    // Once removed, the listener must not see this byte, so the count stays at 1.
    midi.backend->emit (source, bytes ("F8"));
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_EQ (blocking.calls.load(), 1);
}

TEST_F (PortFixture, DisplayNamesAndOpeningByName)
{
    const auto second = midi.backend->addSource ("quillotan", "MIDI 1");
    midi.backend->addDestination ("", "Bare");
    EXPECT_EQ (CHBWMidi::getNumberOfSources(), 2);
    // A display name is the device name, " - " and the port name, and the separator stays when the
    // device name is empty. An index out of range gives an empty string.
    EXPECT_EQ (CHBWMidi::getSourceName (0), "Synth - Port 1");
    EXPECT_EQ (CHBWMidi::getSourceName (1), "quillotan - MIDI 1");
    EXPECT_EQ (CHBWMidi::getSourceName (2), "");
    EXPECT_EQ (CHBWMidi::getSourceName (-1), "");
    EXPECT_EQ (CHBWMidi::getDestinationName (1), " - Bare");
    EXPECT_EQ (CHBWMidi::getEndpointDeviceName (second), "quillotan");

    // A name must match in full and in case; the device name alone is not enough.
    EXPECT_FALSE (port->openInputByName ("QUILLOTAN - MIDI 1"));
    EXPECT_FALSE (port->openInputByName ("quillotan"));
    EXPECT_TRUE (port->openInputByName ("quillotan - MIDI 1"));
    EXPECT_EQ (port->getInputIndex(), 1);
    EXPECT_FALSE (port->openOutputByName ("Nothing - Here"));
    EXPECT_TRUE (port->openOutputByName (" - Bare"));
    EXPECT_EQ (port->getOutputIndex(), 1);

    listener.take(); // the setup changes
    // Only the second source is connected, so the F8 from the first must not arrive.
    midi.backend->emit (source, bytes ("F8"));
    midi.backend->emit (second, bytes ("FE"));
    EXPECT_EQ (receive ({}), lines ({ "short FE" }));
}

TEST_F (PortFixture, OpenAndCloseRules)
{
    EXPECT_FALSE (port->openInput (-1));
    EXPECT_FALSE (port->openInput (1));
    ASSERT_TRUE (port->openInput (0));
    const auto other = midi.backend->addSource ("Other", "Port");
    listener.take(); // the setup change
    EXPECT_FALSE (port->openInput (1)); // already open: the first connection stays
    EXPECT_EQ (port->getInputIndex(), 0);
    // Sent from the source that was refused, so FE must be missing from the result.
    midi.backend->emit (other, bytes ("FE"));
    EXPECT_EQ (receive ({ bytes ("F8") }), lines ({ "short F8" }));

    // A message cut short by closing does not continue on the next connection.
    midi.backend->emit (source, bytes ("F0 42"));
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    port->closeInput();
    EXPECT_EQ (port->getInputIndex(), -1);
    EXPECT_EQ (midi.backend->getNumberOfConnections (source), 0);
    EXPECT_EQ (receive ({ bytes ("F8") }), juce::StringArray());
    port->closeInput(); // closing twice is harmless
    ASSERT_TRUE (port->openInput (1));
    // The new parser drops 30 as data without a status and reports F7 alone. Had F0 42 survived
    // the close, the result would be the message F0 42 30 F7.
    midi.backend->emit (other, bytes ("30 F7 FE"));
    EXPECT_EQ (receive ({}), lines ({ "short F7", "short FE" }));

    EXPECT_FALSE (port->openOutput (1));
    ASSERT_TRUE (port->openOutput (0));
    EXPECT_FALSE (port->openOutput (0));
    port->closeOutput();
    EXPECT_EQ (port->getOutputIndex(), -1);
    EXPECT_FALSE (port->sendShortMessage (0x90, 0x3C, 0x40));
    ASSERT_TRUE (port->openOutput (0));
    EXPECT_TRUE (port->sendShortMessage (0x90, 0x3C, 0x40));

    // A port that has a client refuses a second one.
    EXPECT_FALSE (port->createClient ("Again"));
    CHBWMidi noClient;
    EXPECT_FALSE (noClient.openInput (0));
    EXPECT_FALSE (noClient.createClient (nullptr));
    // These two bytes are not valid UTF-8, so the name is refused as a null one is.
    EXPECT_FALSE (noClient.createClient ("\xff\xfe"));
    // Disposing succeeds even though no client was ever created.
    EXPECT_TRUE (noClient.disposeClient());
}

TEST_F (PortFixture, SetupChangeIsReported)
{
    const auto extra = midi.backend->addDestination ("New", "Port");
    midi.backend->removeEndpoint (extra);
    // One report for the added endpoint and one for its removal.
    EXPECT_EQ (listener.take(), lines ({ "setup", "setup" }));
}

TEST_F (PortFixture, SendsShortMessagesOfTheirLength)
{
    ASSERT_TRUE (port->openOutput (0));
    // Status C0 has one data byte, so 0x77 must not be sent.
    EXPECT_TRUE (port->sendShortMessage (0xC0, 0x05, 0x77));
    EXPECT_TRUE (port->send (CHBWMidiMessage (bytes ("90 3C 40").data(), 3)));
    EXPECT_TRUE (port->sendShortMessage (0xFE, 0, 0));
    // 0x3C is a data byte and cannot begin a message.
    EXPECT_FALSE (port->sendShortMessage (0x3C, 0, 0));
    EXPECT_EQ (takeReceived(), lines ({ "C0 05", "90 3C 40", "FE" }));
}

TEST_F (PortFixture, SysExSendWaitsForItsCompletion)
{
    const auto message = bytes ("F0 42 30 00 01 50 10 F7");
    EXPECT_FALSE (port->sendSysEx ((int) message.size(), message.data())); // no output
    ASSERT_TRUE (port->openOutput (0));
    EXPECT_FALSE (port->sendSysEx (0, message.data()));

    auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (port->send (CHBWMidiMessage (message.data(), (int) message.size())));
    // 400 ms lies below the shortest time-out accepted further down, so passing means that the
    // completion ended the wait.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 400.0);
    EXPECT_EQ (takeReceived(), lines ({ "F0 42 30 00 01 50 10 F7" }));
    EXPECT_EQ (listener.take(), lines ({ "sent 8" }));

    // Without a completion the call gives up after a limit, here between 450 and 2000 ms. It still
    // returns true because the bytes went out, but no "sent" line is reported.
    midi.backend->setSysExCompletion (platform::VirtualMidiBackend::Completion::never);
    started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (port->sendSysEx ((int) message.size(), message.data()));
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    EXPECT_GE (waited, 450.0);
    EXPECT_LT (waited, 2000.0);
    EXPECT_TRUE (listener.take().isEmpty());

    midi.backend->removeEndpoint (destination);
    // Throws away the setup line that removing the endpoint caused.
    listener.take();
    EXPECT_FALSE (port->sendSysEx ((int) message.size(), message.data())); // refused: nothing was sent
}

TEST_F (PortFixture, LateCompletionDoesNotTouchAGonePort)
{
    ASSERT_TRUE (port->openOutput (0));
    midi.backend->setSysExCompletion (platform::VirtualMidiBackend::Completion::delayed, 800);
    const auto message = bytes ("F0 42 F7");
    EXPECT_TRUE (port->sendSysEx (3, message.data()));
    port.reset(); // the completion arrives while or after the port object goes away
    EXPECT_TRUE (listener.take().isEmpty());
    // Destroying the port must also have given up its client.
    EXPECT_EQ (midi.backend->getNumberOfClients(), 0);
}
