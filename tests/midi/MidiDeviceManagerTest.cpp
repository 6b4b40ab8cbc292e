#include "MidiTestSupport.h"
#include "midi/MidiDeviceManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using miditest::bytes;

namespace
{
// What an instrument (or a decoy) answers to the search request F0 42 50 00 e F7.
enum class Answer
{
    none,
    instrument,   // F0 42 50 01 00 e 2C 01 ... F7: family 300
    wrongFamily,  // the same with family 301
    wrongLength,  // one byte short
    echo          // the request itself
};

std::vector<std::uint8_t> answerTo (Answer answer, std::uint8_t echoByte)
{
    auto reply = bytes ("F0 42 50 01 00 00 2C 01 05 00 01 00 02 00 F7");
    reply[5] = echoByte;
    switch (answer)
    {
        case Answer::instrument: return reply;
        case Answer::wrongFamily: reply[6] = 0x2D; return reply;
        case Answer::wrongLength: reply.erase (reply.begin() + 13); return reply;
        case Answer::echo: return { 0xF0, 0x42, 0x50, 0x00, echoByte, 0xF7 };
        case Answer::none: break;
    }
    return {};
}

struct DeviceManagerFixture : public ::testing::Test, public midi::MidiDeviceManagerListener
{
    ~DeviceManagerFixture() override
    {
        if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        {
            manager->removeListener (this);
            delete manager;
        }
    }

    // Adds one source and one destination named "<device> - MIDI 1"; the destination answers each
    // search request on the source.
    void addDevice (const juce::String& device, Answer answer)
    {
        const auto source = midi.backend->addSource (device, "MIDI 1");
        sources.push_back (source);
        midi.backend->addDestination (device, "MIDI 1", [this, source, answer] (const std::uint8_t* d, int n) {
            const std::vector<std::uint8_t> message (d, d + n);
            if (n == 6 && message[3] == 0x00)
            {
                requests++;
                if (answer != Answer::none)
                    midi.backend->emit (source, answerTo (answer, message[4]));
            }
        });
    }

    midi::MidiDeviceManager& manager()
    {
        auto* m = midi::MidiDeviceManager::getInstance();
        if (! registered)
        {
            m->setFamilyId (300);
            m->addListener (this);
            registered = true;
        }
        return *m;
    }

    void midiDeviceScanFinished() override { finished++; }

    // Runs the message loop until the search has ended; the time it took in milliseconds.
    double waitForSearchEnd (double started)
    {
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([this] { return finished > 0; }, 10000));
        return juce::Time::getMillisecondCounterHiRes() - started;
    }

    miditest::VirtualMidi midi;
    std::vector<platform::MidiEndpointRef> sources;
    std::atomic<int> requests { 0 };
    int finished = 0;
    bool registered = false;
};
} // namespace

TEST_F (DeviceManagerFixture, FirstOpenPortsSearchesAndOpensExactlyTheFoundPorts)
{
    addDevice ("Decoy A", Answer::echo);
    addDevice ("Decoy B", Answer::wrongFamily);
    addDevice ("Decoy C", Answer::wrongLength);
    addDevice ("quillotan", Answer::instrument);
    midi.backend->removeEndpoint (sources[3]); // the instrument answers on input 2 ...
    sources[3] = midi.backend->addSource ("quillotan", "MIDI 1");
    // ... so rewire its destination (output 3) to answer there.
    midi.backend->setDestinationHandler (midi.backend->getDestination (3), [this] (const std::uint8_t* d, int n) {
        if (n == 6)
        {
            requests++;
            midi.backend->emit (sources[2], answerTo (Answer::instrument, d[4]));
        }
    });
    midi.backend->setDestinationHandler (midi.backend->getDestination (2), {}); // decoy C is silent now

    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (midi::deviceScanIdle.load());
    EXPECT_FALSE (manager().openPorts());
    EXPECT_FALSE (midi::deviceScanIdle.load());
    EXPECT_TRUE (manager().isScanning());
    EXPECT_EQ (manager().getInputPortIndex(), -1); // not finished yet

    EXPECT_LT (waitForSearchEnd (started), 1500.0); // the answer ends the wait early
    EXPECT_TRUE (midi::deviceScanIdle.load());
    EXPECT_EQ (finished, 1);
    EXPECT_TRUE (manager().isDeviceFound());
    EXPECT_EQ (manager().getInputPortIndex(), 2);
    EXPECT_EQ (manager().getOutputPortIndex(), 3);
    EXPECT_EQ (requests.load(), 3); // decoys A and B, and the instrument

    // The search's own ports are closed; openPorts opens just the instrument's.
    for (auto source : sources)
        EXPECT_EQ (midi.backend->getNumberOfConnections (source), 0);
    EXPECT_TRUE (manager().openPorts());
    EXPECT_TRUE (manager().arePortsOpen());
    EXPECT_EQ (manager().getMidi().getInputIndex(), 2);
    EXPECT_EQ (manager().getMidi().getOutputIndex(), 3);
    EXPECT_EQ (midi.backend->getNumberOfConnections (sources[2]), 1);
    EXPECT_TRUE (manager().openPorts()); // already open
}

TEST_F (DeviceManagerFixture, NoAnswerEndsAfterTheTimeOutWithNothingFound)
{
    addDevice ("Synth", Answer::none);
    addDevice ("Other", Answer::wrongFamily);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    manager().startScan();
    const auto took = waitForSearchEnd (started);
    EXPECT_GE (took, 1700.0); // 100 ms pauses before listing, sending and closing, and the 1500 ms wait
    EXPECT_LT (took, 4000.0);
    EXPECT_FALSE (manager().isDeviceFound());
    EXPECT_EQ (manager().getInputPortIndex(), -1);
    EXPECT_EQ (manager().getOutputPortIndex(), -1);

    EXPECT_FALSE (manager().openPorts()); // no new search
    EXPECT_TRUE (midi::deviceScanIdle.load());
    EXPECT_FALSE (manager().isScanning());
    EXPECT_EQ (requests.load(), 2);
}

TEST_F (DeviceManagerFixture, FirstOfTwoAnswersWins)
{
    addDevice ("Decoy", Answer::none);
    addDevice ("quillotan one", Answer::instrument); // asked before the second
    addDevice ("quillotan two", Answer::instrument);

    manager().startScan();
    waitForSearchEnd (juce::Time::getMillisecondCounterHiRes());
    EXPECT_EQ (manager().getInputPortIndex(), 1);
    EXPECT_EQ (manager().getOutputPortIndex(), 1);
}

TEST_F (DeviceManagerFixture, StartWhileASearchIsActiveDoesNothing)
{
    juce::WaitableEvent asked;
    addDevice ("quillotan", Answer::instrument);
    midi.backend->setDestinationHandler (midi.backend->getDestination (0), [&] (const std::uint8_t* d, int n) {
        requests++;
        if (n == 6)
            midi.backend->emit (sources[0], answerTo (Answer::instrument, d[4]));
        asked.signal();
    });

    manager().startScan();
    manager().startScan(); // while searching
    // Without running the message loop, so that the search's end is still pending when asked
    // again: its ports must survive and a second search must not start.
    ASSERT_TRUE (asked.wait (5000));
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    ASSERT_TRUE (manager().waitForSearchThread (5000)); // its end is posted, not yet finished
    manager().startScan();
    EXPECT_FALSE (manager().openPorts());

    waitForSearchEnd (juce::Time::getMillisecondCounterHiRes());
    testsupport::runMessageLoopFor (300); // a second search would end within this
    EXPECT_EQ (finished, 1);
    EXPECT_EQ (requests.load(), 1);
    EXPECT_TRUE (midi::deviceScanIdle.load());
    EXPECT_EQ (manager().getInputPortIndex(), 0);
    EXPECT_EQ (midi.backend->getNumberOfConnections (sources[0]), 0);
    EXPECT_TRUE (manager().openPorts());
}

TEST_F (DeviceManagerFixture, NewSearchForgetsThePreviousResult)
{
    addDevice ("quillotan", Answer::instrument);
    manager().startScan();
    waitForSearchEnd (juce::Time::getMillisecondCounterHiRes());
    ASSERT_TRUE (manager().isDeviceFound());

    // The instrument is unplugged: a search with nothing to open ends at once, finding nothing.
    midi.backend->removeEndpoint (sources[0]);
    midi.backend->removeEndpoint (midi.backend->getDestination (0));
    finished = 0;
    manager().startScan();
    waitForSearchEnd (juce::Time::getMillisecondCounterHiRes());
    EXPECT_FALSE (manager().isDeviceFound());
    EXPECT_EQ (manager().getInputPortIndex(), -1);
    EXPECT_FALSE (manager().openPorts());
}

TEST_F (DeviceManagerFixture, FixedPortNames)
{
    addDevice ("Synth", Answer::none);
    addDevice ("quillotan", Answer::none);
    manager().setAutoScan (false);
    manager().setInputPortName ("quillotan - MIDI 1");
    manager().setOutputPortName ("quillotan - MIDI 9");
    EXPECT_TRUE (manager().isDeviceFound());
    EXPECT_EQ (manager().getInputPortIndex(), 1);
    EXPECT_EQ (manager().getOutputPortIndex(), -1);

    EXPECT_FALSE (manager().openPorts());
    EXPECT_EQ (manager().getMidi().getInputIndex(), -1); // the input was closed again
    EXPECT_TRUE (midi::deviceScanIdle.load());            // and no search was started
    EXPECT_EQ (requests.load(), 0);

    manager().setOutputPortName ("quillotan - MIDI 1");
    EXPECT_TRUE (manager().openPorts());
    EXPECT_EQ (manager().getMidi().getInputIndex(), 1);
    EXPECT_EQ (manager().getMidi().getOutputIndex(), 1);
}

TEST_F (DeviceManagerFixture, ClosePortsRemovesEveryListener)
{
    addDevice ("quillotan", Answer::none);
    manager().setAutoScan (false);
    manager().setInputPortName ("quillotan - MIDI 1");
    manager().setOutputPortName ("quillotan - MIDI 1");
    ASSERT_TRUE (manager().openPorts());

    miditest::RecordingListener first, second;
    manager().getMidi().addListener (&first);
    manager().getMidi().addListener (&second);
    manager().closePorts();
    EXPECT_FALSE (manager().arePortsOpen());
    EXPECT_EQ (manager().getMidi().getInputIndex(), -1);
    EXPECT_EQ (manager().getMidi().getOutputIndex(), -1);

    ASSERT_TRUE (manager().openPorts());
    midi.backend->emit (sources[0], bytes ("90 3C 40"));
    ASSERT_TRUE (midi.backend->waitUntilDelivered());
    EXPECT_TRUE (first.take().isEmpty());
    EXPECT_TRUE (second.take().isEmpty());
}
