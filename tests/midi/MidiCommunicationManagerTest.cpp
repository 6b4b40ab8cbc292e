#include "data/CHBWResource.h"
#include "data/CurrentProgramData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/TuningEditorState.h"
#include "midi/gui/MidiCommunicationManager.h"
#include "support/InstrumentTestFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <chrono>
#include <thread>

using namespace r58417_midi;
using testsupport::EmulatedInstrument;
using Request = EmulatedInstrument::Request;
using Bytes = std::vector<std::uint8_t>;

namespace
{
Bytes programBytes (const r58417_data::ProgramData& p) { return Bytes (p.getProgramBinary(), p.getProgramBinary() + EmulatedInstrument::programSize); }
juce::String md5Of (const Bytes& bytes) { return juce::MD5 (bytes.data(), bytes.size()).toHexString(); }

r58417_data::ProgramData makeProgram (int n)
{
    r58417_data::ProgramData program;
    program.setProgramName ("Edit " + juce::String (n));
    return program;
}

r58417_data::TuneScaleData makeScale (int n)
{
    r58417_data::TuneScaleData scale;
    scale.setNoteValue (n & 0x7f, 60);
    scale.updateDigest();
    return scale;
}

r58417_data::TuneOctData makeOctave (int n)
{
    r58417_data::TuneOctData octave;
    octave.setNoteValue (n & 0x7f, 3);
    octave.updateDigest();
    return octave;
}

int countOf (const EmulatedInstrument& instrument, Request kind)
{
    int count = 0;
    for (auto kindLogged : instrument.getLoggedKinds())
        count += kindLogged == kind ? 1 : 0;
    return count;
}

bool isEditBufferDump (Request kind)
{
    return kind == Request::currentProgramDump || kind == Request::currentScaleDump || kind == Request::currentOctDump;
}
} // namespace

class MidiCommunicationManagerTest : public testsupport::InstrumentTestFixture
{
protected:
    void SetUp() override
    {
        InstrumentTestFixture::SetUp();
        instrument->fillWithPattern (3);
        CHBWResource::getInstance(); // the senders' processes look texts up; start-up creates it first
        manager = MidiCommunicationManager::getInstance();
    }

    void TearDown() override
    {
        delete MidiCommunicationManager::getInstanceWithoutCreating();
        InstrumentTestFixture::TearDown();
    }

    bool allSendersIdle()
    {
        return ! manager->getProgramTransmitter().isThreadRunning()
               && ! manager->getTuneScaleTransmitter().isThreadRunning()
               && ! manager->getTuneOctTransmitter().isThreadRunning();
    }

    bool waitForSendersToEnd (int limitMilliseconds = 10000)
    {
        return testsupport::runMessageLoopUntil ([this] { return allSendersIdle(); }, limitMilliseconds)
               && instrument->waitUntilIdle();
    }

    bool waitForLogged (Request kind, int count = 1)
    {
        return testsupport::runMessageLoopUntil ([&] { return countOf (*instrument, kind) >= count; });
    }

    // A stand-in for the progress dialog: runs the exchange on the message thread.
    void runExchangesWithoutDialog (std::function<void()> whileRunning = {})
    {
        manager->setModalProcessRunner ([this, whileRunning] (const juce::String&, midi::MidiCommunicationProcess& process) {
            EXPECT_TRUE (manager->isBusy());
            EXPECT_TRUE (allSendersIdle()) << "a background send overlaps the exchange";
            logAtExchangeStart = instrument->getLoggedKinds();
            if (whileRunning)
                whileRunning();
            return process.isSucceeded (process.execute()) ? 0 : 1;
        });
    }

    MidiCommunicationManager* manager = nullptr;
    std::vector<Request> logAtExchangeStart;
};

TEST_F (MidiCommunicationManagerTest, IsTheInstalledEditBufferSenderWhileItLives)
{
    EXPECT_EQ (r58417_data::EditBufferSender::getInstalled(), manager);
    delete manager;
    manager = nullptr;
    EXPECT_EQ (r58417_data::EditBufferSender::getInstalled(), nullptr);
}

TEST_F (MidiCommunicationManagerTest, TheProgramAndScaleBeingEditedReachTheInstrumentThroughIt)
{
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    library.getProgramData (5) = makeProgram (55);
    r58417_data::CurrentProgramData::getInstance()->setLibraryProgram (5);
    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (55)));

    // The user scale chosen in the tuning editor, sent while the editor is shown.
    TuningEditorState::clearProgramListPageActive();
    TuningEditorState::setSelectedSlot (TuningEditorState::getFirstTuneScaleSlot() + 2);
    library.getTuneScaleData (2) = makeScale (70);
    r58417_data::CurrentTuneScaleData::getInstance()->sendAndNotify();
    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (md5Of (instrument->getEditScale()), makeScale (70).getDigest());
    TuningEditorState::setProgramListPageActive();
}

TEST_F (MidiCommunicationManagerTest, QuickPostsDuringASendLeaveOnlyTheLatestForTheNextSend)
{
    EmulatedInstrument::Fault slowAck;
    slowAck.delayMilliseconds = 300;
    instrument->setFault (Request::currentProgramDump, slowAck);

    manager->sendCurrentProgram (makeProgram (0));
    ASSERT_TRUE (waitForLogged (Request::currentProgramDump)); // the first send waits for its acknowledgement
    for (int n = 1; n < 10; ++n)
        manager->sendCurrentProgram (makeProgram (n));

    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (countOf (*instrument, Request::currentProgramDump), 2);
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (9)));
}

TEST_F (MidiCommunicationManagerTest, SendsPostedTogetherNeverOverlapOnTheWire)
{
    // Slow acknowledgements keep each transaction open long enough for another to start.
    EmulatedInstrument::Fault slowAck;
    slowAck.delayMilliseconds = 100;
    instrument->setFault (Request::currentProgramDump, slowAck);
    instrument->setFault (Request::currentScaleDump, slowAck);
    instrument->setFault (Request::currentOctDump, slowAck);

    manager->sendCurrentProgram (makeProgram (4));
    manager->sendCurrentTuneScale (makeScale (5));
    manager->sendCurrentTuneOct (makeOctave (6));
    ASSERT_TRUE (waitForSendersToEnd());

    // Each send is its Device Inquiry followed by its dump, one send after the other.
    const auto kinds = instrument->getLoggedKinds();
    ASSERT_EQ (kinds.size(), 6u);
    for (size_t i = 0; i < kinds.size(); i += 2)
    {
        EXPECT_EQ (kinds[i], Request::identity) << i;
        EXPECT_TRUE (isEditBufferDump (kinds[i + 1])) << i;
    }
    // And each took its own acknowledgement: all three arrived.
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (4)));
    EXPECT_EQ (md5Of (instrument->getEditScale()), makeScale (5).getDigest());
    EXPECT_EQ (md5Of (instrument->getEditOctave()), makeOctave (6).getDigest());
}

TEST_F (MidiCommunicationManagerTest, PostsDuringAModalExchangeAreDroppedAndASecondExchangeIsRefused)
{
    const auto editProgramBefore = instrument->getEditProgram();
    const auto editScaleBefore = instrument->getEditScale();
    int nestedResult = -1;
    runExchangesWithoutDialog ([this, &nestedResult] {
        manager->sendCurrentProgram (makeProgram (1));
        manager->sendCurrentTuneScale (makeScale (1));
        manager->sendCurrentTuneOct (makeOctave (1));
        EXPECT_TRUE (allSendersIdle());
        r58417_data::TuneOctData octave;
        nestedResult = manager->receiveTuneOct (0, octave);
        EXPECT_TRUE (manager->isBusy());
    });

    r58417_data::TuneScaleData scale;
    EXPECT_EQ (manager->receiveTuneScale (2, scale), 0);
    EXPECT_EQ (nestedResult, 1) << "a second exchange while one runs is refused";
    EXPECT_FALSE (manager->isBusy());
    EXPECT_EQ (scale.getDigest(), md5Of (instrument->getScale (2)));

    // Nothing was deferred to after the exchange.
    EXPECT_TRUE (allSendersIdle());
    ASSERT_TRUE (instrument->waitUntilIdle());
    EXPECT_EQ (instrument->getLoggedKinds(), (std::vector<Request> { Request::identity, Request::scaleRequest }));
    EXPECT_EQ (instrument->getEditProgram(), editProgramBefore);
    EXPECT_EQ (instrument->getEditScale(), editScaleBefore);

    // Once the exchange is over, posts are sent again.
    manager->sendCurrentProgram (makeProgram (2));
    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (2)));
}

TEST_F (MidiCommunicationManagerTest, AModalExchangeStartsOnlyAfterTheRunningBackgroundSendHasEnded)
{
    EmulatedInstrument::Fault slowAck;
    slowAck.delayMilliseconds = 300;
    instrument->setFault (Request::currentScaleDump, slowAck);
    runExchangesWithoutDialog();

    manager->sendCurrentTuneScale (makeScale (7));
    ASSERT_TRUE (waitForLogged (Request::currentScaleDump));
    manager->sendCurrentProgram (makeProgram (7)); // waits for the wire, then is stopped

    auto octave = makeOctave (9);
    EXPECT_EQ (manager->writeTuneOct (3, octave), 0);

    // The scale send took its own acknowledgement before the exchange's Device Inquiry went out,
    // and the program still waiting was dropped.
    EXPECT_EQ (logAtExchangeStart, (std::vector<Request> { Request::identity, Request::currentScaleDump }));
    EXPECT_EQ (md5Of (instrument->getEditScale()), makeScale (7).getDigest());
    EXPECT_EQ (md5Of (instrument->getOctave (3)), octave.getDigest());
    EXPECT_EQ (countOf (*instrument, Request::currentProgramDump), 0);
}

TEST_F (MidiCommunicationManagerTest, ABackgroundSendWithNoInstrumentFailsSilently)
{
    EmulatedInstrument::Fault silent;
    silent.silent = true;
    instrument->setFault (Request::identity, silent);
    const auto editProgramBefore = instrument->getEditProgram();

    const auto started = juce::Time::getMillisecondCounter();
    manager->sendCurrentProgram (makeProgram (1));
    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_GE (juce::Time::getMillisecondCounter() - started, 3000u); // the Device Inquiry's time-out

    EXPECT_EQ (instrument->getLoggedKinds(), (std::vector<Request> { Request::identity }));
    EXPECT_EQ (instrument->getEditProgram(), editProgramBefore);

    // Not retried: a later post sends the then-current item.
    instrument->clearFaults();
    manager->sendCurrentProgram (makeProgram (2));
    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (2)));
    EXPECT_EQ (countOf (*instrument, Request::currentProgramDump), 1);
}

TEST_F (MidiCommunicationManagerTest, AnItemPostedAsTheSenderFinishesIsStillSent)
{
    // Each round posts the next item as the previous send ends, when the sender's loop is deciding
    // to end: a few microseconds after its dump has arrived, a little later each round, so the
    // posts sweep across the acknowledgement and the end of the loop. A lost item never reaches
    // the instrument and its round fails.
    juce::WaitableEvent dumpArrived;
    instrument->setHook ([&dumpArrived] (Request kind, int, const Bytes&) {
        if (kind == Request::currentProgramDump)
            dumpArrived.signal();
    });

    auto& sender = manager->getProgramTransmitter();
    constexpr int rounds = 600;
    for (int n = 0; n < rounds; ++n)
    {
        sender.post (makeProgram (n));
        ASSERT_TRUE (dumpArrived.wait (5000)) << "item " << n << " was lost";
        // A timing offset, not a wait for anything (too short and too exact for a sleep).
        const auto postAt = std::chrono::steady_clock::now() + std::chrono::microseconds (n % 100);
        while (std::chrono::steady_clock::now() < postAt)
            std::this_thread::yield();
    }

    ASSERT_TRUE (waitForSendersToEnd());
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (rounds - 1)));
    EXPECT_EQ (countOf (*instrument, Request::currentProgramDump), rounds);
}

TEST_F (MidiCommunicationManagerTest, StopDropsThePendingItemAndAPostAfterStopIsSent)
{
    EmulatedInstrument::Fault slowAck;
    slowAck.delayMilliseconds = 200;
    instrument->setFault (Request::currentProgramDump, slowAck);

    auto& sender = manager->getProgramTransmitter();
    sender.post (makeProgram (1));
    ASSERT_TRUE (waitForLogged (Request::currentProgramDump));
    sender.post (makeProgram (2));
    sender.stop();            // drops item 2; item 1 completes
    sender.post (makeProgram (3)); // posted while the stopped loop is still sending
    ASSERT_TRUE (waitForSendersToEnd());

    EXPECT_EQ (countOf (*instrument, Request::currentProgramDump), 2);
    EXPECT_EQ (instrument->getEditProgram(), programBytes (makeProgram (3)));
}
