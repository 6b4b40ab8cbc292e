/*
 * Runs the communication manager with its real progress dialog against an emulated instrument and
 * checks both the dialog and what reached the wire. The fixture attaches the instrument, opens
 * ports to it and only then fetches the manager. A manager call returns only after its dialog has
 * closed, so each test scripts the dialog steps first, makes the call, and then reads the result
 * and the instrument's log.
 */
#include "midi/gui/MidiCommunicationManager.h"

#include "data/CHBWResource.h"
#include "midi/MidiDeviceManager.h"
#include "support/EmulatedInstrument.h"
#include "support/InstrumentTestFixture.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <atomic>

namespace
{
using Request = testsupport::EmulatedInstrument::Request;
using testsupport::ModalDialogDriver;
using Bytes = std::vector<std::uint8_t>;

juce::String md5Of (const Bytes& bytes) { return juce::MD5 (bytes.data(), bytes.size()).toHexString(); }

// The manager with the real progress dialog, which opens fixed ports leading to the instrument.
class MidiCommunicationManagerDialogTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        instrument->fillWithPattern (4);
        // Created before the manager, because the processes its senders run look texts up.
        CHBWResource::getInstance();

        // A failed assertion here leaves the manager null; googletest then skips the test body but
        // still calls TearDown.
        ASSERT_TRUE (testsupport::openFixedPortsTo (*instrument));
        manager = r58417_midi::MidiCommunicationManager::getInstance();
    }

    void TearDown() override
    {
        // Asks for the instance without creating one: if SetUp stopped early this is null, and
        // deleting null does nothing. The manager goes before the instrument it talks to is
        // detached.
        delete r58417_midi::MidiCommunicationManager::getInstanceWithoutCreating();
        testsupport::detachVirtualInstrument (backend, instrument);
        testsupport::GuiTest::TearDown();
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
    r58417_midi::MidiCommunicationManager* manager = nullptr;
};

juce::Component* child (juce::Component& window, const char* name) { return testsupport::findByName (window, name); }

// Takes an exchange as ended once the button is enabled, visible and reads the localized OK text.
// A window without such a button counts as still running.
bool hasEnded (juce::Component& window)
{
    auto* ok = dynamic_cast<juce::Button*> (child (window, "Button"));
    return ok != nullptr && ok->isEnabled() && testsupport::isVisibleWithin (*ok, window)
           && ok->getButtonText() == getLocalizedText ("CommonOK");
}
} // namespace

TEST_F (MidiCommunicationManagerDialogTest, ARefusedScaleReceiveReturnsOneAndIgnoresEditsMeanwhile)
{
    testsupport::EmulatedInstrument::Fault nak;
    nak.nak = true;
    instrument->setFault (Request::scaleRequest, nak);
    const auto editProgramBefore = instrument->getEditProgram();
    const auto title = getLocalizedText ("ConnectionReceiveTuneScaleTitle");

    ModalDialogDriver driver;
    driver.expect (title)
        .waitUntil (hasEnded)
        .check ([&] (juce::Component& w) {
            auto* status = dynamic_cast<juce::Label*> (child (w, "StatusMessage"));
            auto* detail = dynamic_cast<juce::TextEditor*> (child (w, "DetailMessage"));
            ASSERT_TRUE (status != nullptr && detail != nullptr);
            EXPECT_EQ (status->getText(), getLocalizedText ("MidiCommunicationErrorReceiveNakOnReceive"));
            EXPECT_EQ (detail->getText(), getLocalizedText ("MidiCommunicationErrorReceiveNakOnReceiveDetail"));
            // The error is already on screen, but the call has not returned, so the manager stays
            // busy until the dialog is closed.
            EXPECT_TRUE (manager->isBusy());
        })
        .perform ([&] (juce::Component&) {
            r58417_data::ProgramData program;
            program.setProgramName ("Meanwhile");
            manager->sendCurrentProgram (program);
            EXPECT_FALSE (manager->getProgramTransmitter().isThreadRunning());
        });
    // A second step for the same window: the first one leaves it open, and this press lets
    // receiveTuneScale return.
    driver.expect (title).pressButton ("Button");

    r58417_data::TuneScaleData scale;
    const auto digestBefore = scale.getDigest();
    // The first 1 is the scale slot, the expected 1 is the failure result.
    EXPECT_EQ (manager->receiveTuneScale (1, scale), 1);
    EXPECT_TRUE (driver.allStepsDone());
    EXPECT_FALSE (manager->isBusy());
    EXPECT_EQ (scale.getDigest(), digestBefore);

    ASSERT_TRUE (instrument->waitUntilIdle());
    EXPECT_EQ (instrument->getLoggedKinds(), (std::vector<Request> { Request::identity, Request::scaleRequest }));
    EXPECT_EQ (instrument->getEditProgram(), editProgramBefore);
}

TEST_F (MidiCommunicationManagerDialogTest, AWriteStartsOnlyAfterTheScaleSendWaitingForItsAcknowledgement)
{
    testsupport::EmulatedInstrument::Fault slowAck;
    slowAck.delayMilliseconds = 300;
    instrument->setFault (Request::currentScaleDump, slowAck);

    std::atomic<int> identities { 0 };
    std::atomic<bool> senderRanDuringWrite { false };
    auto* scaleSender = &manager->getTuneScaleTransmitter();
    instrument->setHook ([&, scaleSender] (Request kind, int, const Bytes&) {
        // The count rises only for inquiries, as the first condition short-circuits. Inquiry 1
        // belongs to the background send and inquiry 2 to the write, so a sender thread still
        // running at inquiry 2 means an overlap.
        if (kind == Request::identity && ++identities == 2 && scaleSender->isThreadRunning())
            senderRanDuringWrite = true;
    });

    r58417_data::TuneScaleData edited;
    edited.setNoteValue (61, 60);
    edited.updateDigest();
    manager->sendCurrentTuneScale (edited);
    // Waits until the dump is logged, so the write below begins inside the 300 ms before the
    // acknowledgement.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        const auto kinds = instrument->getLoggedKinds();
        return std::find (kinds.begin(), kinds.end(), Request::currentScaleDump) != kinds.end();
    }));

    ModalDialogDriver driver;
    driver.tolerate (getLocalizedText ("ConnectionWriteTuneScaleTitle")); // closes by itself
    r58417_data::TuneScaleData written;
    // Differs from the edited scale, so a mix-up between edit buffer and slot 2 would show in the
    // digests.
    written.setNoteValue (50, 10);
    written.updateDigest();
    EXPECT_EQ (manager->writeTuneScale (2, written), 0);

    EXPECT_FALSE (senderRanDuringWrite.load());
    EXPECT_EQ (instrument->getLoggedKinds(),
               (std::vector<Request> { Request::identity, Request::currentScaleDump, Request::identity, Request::scaleDump }));
    EXPECT_EQ (md5Of (instrument->getEditScale()), edited.getDigest()) << "the send took its own acknowledgement";
    EXPECT_EQ (md5Of (instrument->getScale (2)), written.getDigest());
}
