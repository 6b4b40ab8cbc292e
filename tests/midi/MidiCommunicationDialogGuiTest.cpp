/*
 * Runs the modal communication dialog against an emulated instrument and checks its layout, texts,
 * buttons, result and locking. showModal blocks until the dialog closes, so each test first queues
 * its steps in a driver, which carries them out on the open window. Meanwhile the exchange runs on
 * a worker thread, which a hook in the instrument can hold at a chosen request so that the running
 * state can be examined. The exchange holds the device manager's lock, which must be free again
 * once it has ended. showModal returns 0 after success and 1 after a failure, a cancel or an early
 * close.
 */
#include "midi/gui/MidiCommunicationDialog.h"

#include "data/CHBWResource.h"
#include "data/LibraryData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationProcessFactory.h"
#include "midi/MidiDeviceManager.h"
#include "data/ModalDialogState.h"

#include "support/EmulatedInstrument.h"
#include "support/InstrumentTestFixture.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <atomic>
#include <thread>

namespace
{
using Request = testsupport::EmulatedInstrument::Request;
using testsupport::ModalDialogDriver;

// The instrument on a virtual MIDI back end, and the device manager set to fixed port names that
// lead to it, so the dialog opens the ports itself.
class MidiCommunicationDialogTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        // Gives the instrument known contents, so that received data can be compared with them.
        instrument->fillWithPattern (7);
        useFixedPorts (instrument->getPortName());
    }

    void TearDown() override
    {
        testsupport::detachVirtualInstrument (backend, instrument);
        testsupport::GuiTest::TearDown();
    }

    static void useFixedPorts (const juce::String& name)
    {
        auto* manager = midi::MidiDeviceManager::getInstance();
        // The automatic search is switched off so that the two names set here decide which ports
        // are opened.
        manager->setAutoScan (false);
        manager->setInputPortName (name);
        manager->setOutputPortName (name);
    }

    // Holds the process's thread when it sends the given request, until the test lets it go.
    void pauseAt (Request kind, int number)
    {
        instrument->setHook ([this, kind, number] (Request k, int n, const std::vector<std::uint8_t>&) {
            if (k == kind && n == number)
            {
                paused.signal();
                resume.wait (10000); // bounded, so a failing test cannot hang
            }
        });
    }

    // A wait of 0 only asks for the state, so the message thread is never blocked by it.
    bool isPaused() { return paused.wait (0); }

    // Whether another thread could take the device manager's lock now.
    static bool lockIsFree()
    {
        // Tried from a second thread because a re-entrant lock would let its own holder in again
        // and so look free.
        bool free = false;
        std::thread other ([&] {
            auto& lock = midi::MidiDeviceManager::getInstance()->getLock();
            free = lock.tryEnter();
            if (free)
                lock.exit();
        });
        other.join();
        return free;
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
    // Both events are reset by hand: paused can be polled again and again without being used up,
    // and resume still lets the worker through if it is signalled before the wait begins.
    juce::WaitableEvent paused { true }, resume { true };
};

juce::Component& contentOf (juce::Component& window)
{
    // If the content is missing, the test is marked as failed and the window stands in for it, so
    // that callers can go on with a valid reference.
    auto* content = testsupport::findByName (window, "MidiCommunicationDialog");
    EXPECT_NE (content, nullptr);
    return content != nullptr ? *content : window;
}

juce::Component* child (juce::Component& window, const char* name) { return testsupport::findByName (window, name); }

bool isShown (juce::Component& window, const char* name)
{
    // A component that does not exist counts as not shown, so a check for false also passes when
    // the name is not found.
    auto* c = child (window, name);
    return c != nullptr && testsupport::isVisibleWithin (*c, window);
}

juce::String statusText (juce::Component& window)
{
    auto* label = dynamic_cast<juce::Label*> (child (window, "StatusMessage"));
    return label != nullptr ? label->getText() : juce::String();
}

juce::String okText() { return getLocalizedText ("CommonOK"); }

// OK showing and enabled: the exchange has ended.
bool hasEnded (juce::Component& window)
{
    // The text is compared as well as the state, so the button counts only while it reads OK.
    auto* ok = dynamic_cast<juce::Button*> (child (window, "Button"));
    return ok != nullptr && ok->isEnabled() && testsupport::isVisibleWithin (*ok, window) && ok->getButtonText() == okText();
}

juce::Rectangle<int> boundsOf (juce::Component& window, const char* name)
{
    // A missing component gives an empty rectangle, which no expected position equals.
    auto* c = child (window, name);
    return c != nullptr ? c->getBounds() : juce::Rectangle<int>();
}

TEST_F (MidiCommunicationDialogTest, ASuccessfulLibraryReceiveClosesByItselfAndReturnsZero)
{
    r58417_data::LibraryData library;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveLibraryProcess (library);
    const auto title = process->getTitle();
    EXPECT_TRUE (title.isNotEmpty());
    // Holding the worker at program 50 leaves the exchange partly done, with progress to show.
    pauseAt (Request::programRequest, 50);

    ModalDialogDriver driver;
    driver.expect (title)
        .waitUntil ([&] (juce::Component& w) {
            // The held worker alone is not enough: the bar is updated separately and may move a
            // little later.
            auto* bar = dynamic_cast<juce::Slider*> (child (w, "ProgressBar"));
            return isPaused() && bar != nullptr && bar->getValue() > 0.0;
        })
        .check ([&] (juce::Component& w) {
            auto& content = contentOf (w);
            EXPECT_EQ (content.getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 460, 150));
            EXPECT_EQ (boundsOf (w, "StatusMessage"), juce::Rectangle<int> (20, 24, 420, 40));
            EXPECT_EQ (boundsOf (w, "ProgressBar"), juce::Rectangle<int> (20, 64, 420, 24));
            // The right edge, 352 + 88 = 440, leaves the same margin of 20 in the 460 wide content
            // as the bar above has.
            EXPECT_EQ (boundsOf (w, "CancelButton"), juce::Rectangle<int> (352, 104, 88, 24));
            EXPECT_TRUE (isShown (w, "CancelButton"));
            EXPECT_FALSE (isShown (w, "Button"));
            EXPECT_FALSE (isShown (w, "DetailMessage"));
            EXPECT_EQ (statusText (w), getLocalizedText ("CommunicationProcessReceiveLibrary"));
            EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
            EXPECT_FALSE (lockIsFree()) << "the exchange holds the device manager's lock";
            testsupport::saveSnapshot (w, "communication-dialog-running");
        })
        .perform ([&] (juce::Component&) { resume.signal(); });
    driver.tolerate (title); // it closes by itself

    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (title, process.get(), false), 0);
    EXPECT_TRUE (driver.allStepsDone());
    // Program 199 comes long after the pause at 50, so matching bytes show that the exchange went
    // on to receive it.
    const auto* received = library.getProgramData (199).getProgramBinary();
    EXPECT_EQ (std::vector<std::uint8_t> (received, received + r58417_data::programBinarySize), instrument->getProgram (199));
    EXPECT_TRUE (lockIsFree());
    // The flag for an open dialog may clear only after showModal has returned, so the message loop
    // runs until it does.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([] { return ! ui::ModalDialogState::getInstance()->isModalDialogOpen(); }));
}

TEST_F (MidiCommunicationDialogTest, AWriteTimeOutStaysOpenWithMessageDetailAndOk)
{
    r58417_data::LibraryData library;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createWriteLibraryProcess (library);
    testsupport::EmulatedInstrument::Fault silent;
    silent.silent = true;
    // Only program 3 goes unanswered; the writes before it succeed, and the time-out comes in the
    // middle of the exchange.
    silent.onlyForNumber = 3;
    instrument->setFault (Request::programDump, silent);

    ModalDialogDriver driver;
    driver.expect (process->getTitle())
        .waitUntil (hasEnded)
        .check ([&] (juce::Component& w) {
            // With a detail text the content grows from 150 to 193, and the bar and the button
            // move down by 50 to make room for it.
            EXPECT_EQ (contentOf (w).getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 460, 193));
            EXPECT_EQ (statusText (w), getLocalizedText ("MidiCommunicationErrorTimeout"));
            auto* detail = dynamic_cast<juce::TextEditor*> (child (w, "DetailMessage"));
            ASSERT_NE (detail, nullptr);
            EXPECT_TRUE (testsupport::isVisibleWithin (*detail, w));
            EXPECT_EQ (detail->getText(), getLocalizedText ("MidiCommunicationErrorTimeoutDetail"));
            EXPECT_TRUE (detail->isReadOnly());
            EXPECT_EQ (detail->getBounds(), juce::Rectangle<int> (20, 52, 420, 45));
            EXPECT_EQ (boundsOf (w, "ProgressBar"), juce::Rectangle<int> (20, 114, 420, 24));
            EXPECT_EQ (boundsOf (w, "Button"), juce::Rectangle<int> (352, 154, 88, 24)) << "where Cancel was";
            EXPECT_EQ (boundsOf (w, "CancelButton"), boundsOf (w, "Button"));
            EXPECT_FALSE (isShown (w, "CancelButton"));
            EXPECT_TRUE (lockIsFree()) << "released when the thread has finished";
            testsupport::saveSnapshot (w, "communication-dialog-failed");
        })
        .pressButton ("Button");

    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (process->getTitle(), process.get(), false), 1);
    const auto kinds = instrument->getLoggedKinds();
    // Programs 0, 1 and 2 are answered and 3 is not, which makes four dumps. A fifth would mean
    // that the process went on writing after its time-out.
    EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Request::programDump), 4) << "nothing after the silent write";
}

TEST_F (MidiCommunicationDialogTest, CancelDuringALibraryReceiveShowsTheCancelledMessageWithoutDetail)
{
    r58417_data::LibraryData library;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveLibraryProcess (library);
    const auto title = process->getTitle();
    pauseAt (Request::programRequest, 57);

    ModalDialogDriver driver;
    // Cancel is pressed while the worker is held at program 57, so the request cannot take effect
    // yet.
    driver.expect (title).waitUntil ([&] (juce::Component&) { return isPaused(); }).pressButton ("CancelButton");
    // The worker is still held in this step, which makes the state between the press and the end
    // visible. Only after the check is it let go to notice the cancel.
    driver.expect (title)
        .waitUntil ([] (juce::Component& w) {
            auto* cancel = dynamic_cast<juce::Button*> (child (w, "CancelButton"));
            return cancel != nullptr && ! cancel->isEnabled();
        })
        .check ([] (juce::Component& w) { EXPECT_TRUE (isShown (w, "CancelButton")) << "disabled, so it cannot be pressed twice"; })
        .perform ([&] (juce::Component&) { resume.signal(); });
    driver.expect (title)
        .waitUntil (hasEnded)
        .check ([] (juce::Component& w) {
            // Without a detail text the content keeps its running height, and OK takes the place
            // of Cancel.
            EXPECT_EQ (contentOf (w).getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 460, 150));
            EXPECT_EQ (statusText (w), getLocalizedText ("MidiCommunicationCanceled"));
            EXPECT_FALSE (isShown (w, "DetailMessage"));
            EXPECT_FALSE (isShown (w, "CancelButton"));
            EXPECT_EQ (boundsOf (w, "Button"), juce::Rectangle<int> (352, 104, 88, 24));
        })
        .pressButton (okText());

    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (title, process.get(), false), 1);
    // Request 57 was already under way when Cancel was pressed, so it may be in the log, but no
    // later program may be.
    for (const auto& message : instrument->getLog())
        EXPECT_FALSE (message.kind == Request::programRequest && message.number > 57) << "program " << message.number;
}

TEST_F (MidiCommunicationDialogTest, AScaleReceiveOffersNoCancel)
{
    r58417_data::TuneScaleData scale;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveTuneScaleProcess (2, scale);
    const auto title = process->getTitle();
    pauseAt (Request::scaleRequest, 2);

    ModalDialogDriver driver;
    driver.expect (title)
        .waitUntil ([&] (juce::Component&) { return isPaused(); })
        .check ([] (juce::Component& w) {
            // This process cannot be cancelled and has not ended, so neither button may show.
            EXPECT_FALSE (isShown (w, "CancelButton"));
            EXPECT_FALSE (isShown (w, "Button"));
        })
        .perform ([&] (juce::Component&) { resume.signal(); });
    driver.tolerate (title);

    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (title, process.get(), false), 0);
}

TEST_F (MidiCommunicationDialogTest, PortsThatCannotBeOpenedShowTheConnectionErrorAtOnce)
{
    // setUp runs on a newly created device manager and makes opening the ports fail in its own
    // way; messageKey names the text the dialog must then show.
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        const char* messageKey;
    };
    const Case cases[] = {
        // Automatic search, none made yet: opening the ports starts one and fails; the instrument
        // does not answer the search either.
        { "no instrument found",
          [this] {
              midi::MidiDeviceManager::getInstance()->setAutoScan (true);
              testsupport::EmulatedInstrument::Fault silent;
              silent.silent = true;
              instrument->setFault (Request::deviceSearch, silent);
          },
          "ConnectionErrorNotFoundquillotan" },
        { "fixed port missing", [] { useFixedPorts ("Nowhere - Port 9"); }, "ConnectionErrorFailedToOpenPort" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new manager for each case, so that the port names and search results of the one before
        // do not carry over. The family ID has to be set again on it.
        delete midi::MidiDeviceManager::getInstanceWithoutCreating();
        midi::MidiDeviceManager::getInstance()->setFamilyId (300);
        c.setUp();
        // Cleared after the setup, so that the log holds only what showing the dialog causes.
        instrument->clearLog();

        r58417_data::TuneScaleData scale;
        auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveTuneScaleProcess (0, scale);
        ModalDialogDriver driver;
        driver.expect (process->getTitle())
            .waitUntil (hasEnded)
            .check ([&] (juce::Component& w) {
                EXPECT_EQ (statusText (w), getLocalizedText (c.messageKey));
                EXPECT_TRUE (statusText (w).isNotEmpty());
                // The connection error has no detail text, so the height stays at 150.
                EXPECT_EQ (contentOf (w).getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 460, 150));
                EXPECT_FALSE (isShown (w, "DetailMessage"));
                EXPECT_TRUE (process->getStatusMessage().isEmpty()) << "the process never ran";
                EXPECT_TRUE (lockIsFree()) << "released at once";
            })
            .pressButton ("Button");

        EXPECT_EQ (midi::MidiCommunicationDialog::showModal (process->getTitle(), process.get(), false), 1);
        // A search the failed opening started ends on its own.
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([] { return midi::deviceScanIdle.load(); }));
        // Read only after the search has gone idle, so the log can no longer grow; the next case
        // also deletes the manager, which no search may still be using.
        for (const auto& message : instrument->getLog())
            EXPECT_EQ (message.kind, Request::deviceSearch) << "only the search may have asked anything";
    }

    // A later exchange takes the lock again and runs.
    useFixedPorts (instrument->getPortName());
    r58417_data::TuneScaleData scale;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveTuneScaleProcess (1, scale);
    ModalDialogDriver driver;
    driver.tolerate (process->getTitle());
    // Returns 0 only if the failed openings before it left the lock free.
    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (process->getTitle(), process.get(), false), 0);
}
TEST_F (MidiCommunicationDialogTest, EscapeDoesNotCloseItAndAnEarlyCloseStillReleasesTheLock)
{
    r58417_data::LibraryData library;
    auto process = r58417_midi::MidiCommunicationProcessFactory::createReceiveLibraryProcess (library);
    const auto title = process->getTitle();
    pauseAt (Request::programRequest, 10);

    ModalDialogDriver driver;
    driver.expect (title).waitUntil ([&] (juce::Component&) { return isPaused(); }).pressEscape();
    driver.expect (title)
        .check ([] (juce::Component& w) {
            // Reaching this step with the window still modal shows that Escape did nothing.
            EXPECT_TRUE (w.isCurrentlyModal()) << "the window has no way out but its own buttons";
            EXPECT_TRUE (isShown (w, "CancelButton"));
        })
        .perform ([&] (juce::Component& w) {
            // Ended from outside while the exchange runs (as the test driver's time limit does).
            resume.signal();
            // The worker is let go first because closing stops it, and held in the hook it could
            // not end before the hook's own limit of 10 seconds.
            w.exitModalState (1);
        });

    // The value given to exitModalState comes back as the result.
    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (title, process.get(), false), 1);
    EXPECT_TRUE (lockIsFree());
    const auto log = instrument->getLog();
    ASSERT_FALSE (log.empty());
    // Reading all programs would have ended with request 199.
    EXPECT_LT (log.back().number, 199) << "the thread was stopped, not run to its end";
}

// Runs until it is cancelled, then notes how many observers it still has and reports progress,
// as any process does once more before it ends.
class RunsUntilCancelledProcess : public midi::MidiCommunicationProcess, private juce::Thread::Listener
{
public:
    // Runs on the dialog's worker thread and listens to that thread, so that a request to stop
    // wakes it at once instead of being polled for.
    int execute() override
    {
        auto* thread = juce::Thread::getCurrentThread();
        thread->juce::Thread::addListener (this);
        started.signal();
        // Checked after the listener is registered. A request made before that would never reach
        // exitSignalSent, and the wait would last its full 10 seconds.
        if (! thread->threadShouldExit())
            exitRequested.wait (10000);
        // Deregistered before returning, so the thread keeps no pointer to a process that may be
        // gone before it.
        thread->juce::Thread::removeListener (this);
        // Counted after the stop request and before the last report, the moment at which the
        // dialog must still be registered.
        observersWhenCancelled = getNumListeners();
        // Calls the observers from the worker thread, so the dialog has to outlive this line.
        setProgress (1.0f);
        return 1;
    }

    bool isSucceeded (int code) const override { return code == 0; }
    juce::String getTitle() const override { return "Runs until cancelled"; }
    bool isCancelable() const override { return true; }

    // Reset by hand, because the driver's condition may poll it more than once.
    juce::WaitableEvent started { true };
    // The start value of -1 tells a process that never got this far from one that found no
    // observers.
    std::atomic<int> observersWhenCancelled { -1 };

private:
    // Called when the thread is asked to stop; it only signals, and the cleanup stays with
    // execute.
    void exitSignalSent() override { exitRequested.signal(); }
    juce::WaitableEvent exitRequested;
};

// Closing the dialog before its exchange has ended stops the worker first and only then leaves
// the process, whose observer list the worker still reads when it reports.
TEST_F (MidiCommunicationDialogTest, AnEarlyCloseStopsTheWorkerBeforeLeavingTheProcess)
{
    RunsUntilCancelledProcess process;
    ModalDialogDriver driver;
    driver.expect (process.getTitle())
        .waitUntil ([&] (juce::Component&) { return process.started.wait (0); })
        .perform ([] (juce::Component& w) { w.exitModalState (1); });

    EXPECT_EQ (midi::MidiCommunicationDialog::showModal (process.getTitle(), &process, false), 1);
    // The one observer is the dialog, still registered after the stop request.
    EXPECT_EQ (process.observersWhenCancelled.load(), 1) << "the dialog was gone while its worker still ran";
    // By the time showModal returns the dialog must have removed itself, since the process lives
    // on in the test.
    EXPECT_EQ (process.getNumListeners(), 0);
    EXPECT_TRUE (lockIsFree());
}
} // namespace
