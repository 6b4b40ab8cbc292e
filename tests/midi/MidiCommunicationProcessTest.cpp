/*
 * Runs each kind of communication process against an emulated instrument and checks the requests
 * sent, the data moved, the progress, the texts and the result code. Most tests build a process
 * with the factory, run it on a worker thread through ProcessRunner and then compare the caller's
 * data objects with the instrument's memory and log. Faults make the instrument refuse, stay
 * silent or answer short, and hooks let a test act at the moment a request arrives. Faults, hooks
 * and the log carry over between steps of one test, so they are cleared where a later step depends
 * on it.
 */
#include "data/CHBWResource.h"
#include "data/LibraryData.h"
#include "midi/CommunicationResult.h"
#include "midi/MidiCommunicationMessages.h"
#include "midi/MidiCommunicationProcessFactory.h"
#include "midi/MidiCommunicationThread.h"
#include "support/InstrumentTestFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <atomic>
#include <thread>

using namespace r58417_midi;
using testsupport::EmulatedInstrument;
using Request = EmulatedInstrument::Request;
using Bytes = std::vector<std::uint8_t>;
using Factory = MidiCommunicationProcessFactory;

namespace
{
// Gives the same hexadecimal form as the data objects' getDigest, so raw instrument bytes can be
// compared with a scale, an octave or a program.
juce::String md5Of (const Bytes& bytes)
{
    return juce::MD5 (bytes.data(), bytes.size()).toHexString();
}

// Copies the 448 bytes of the program's binary into a vector, which compares by value with what
// the instrument returns.
Bytes programBytes (const r58417_data::ProgramData& p) { return Bytes (p.getProgramBinary(), p.getProgramBinary() + 448); }

// Runs a process on its worker thread as the progress dialog does and waits, on the message
// thread, for the finish notification.
class ProcessRunner : private midi::MidiCommunicationThreadListener
{
public:
    // Keeps a reference through the thread, so the process must outlive the runner. Most tests use
    // a temporary runner, which is gone at the end of the statement, before the process is
    // inspected.
    explicit ProcessRunner (midi::MidiCommunicationProcess& processToRun)
        : thread (processToRun)
    {
        thread.addListener (this);
    }

    // The destructor body runs before the members are destroyed, so the listener is removed while
    // the thread object still exists.
    ~ProcessRunner() override { thread.removeListener (this); }

    int run()
    {
        thread.startThread();
        // If 60 seconds pass without the notification, the expectation records a failure and the
        // result code is returned all the same.
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([this] { return finished; }, 60000));
        return thread.getResultCode();
    }

    midi::MidiCommunicationThread thread;

private:
    void communicationThreadFinished() override { finished = true; }
    // Nothing sets this back to false, so a runner serves a single run.
    bool finished = false;
};

// Keeps the order of the log, so comparing the result with a list checks the order, the count and
// duplicates at once.
std::vector<int> numbersOf (const EmulatedInstrument& instrument, Request kind)
{
    std::vector<int> result;
    for (auto& entry : instrument.getLog())
        if (entry.kind == kind)
            result.push_back (entry.number);
    return result;
}

// Counts up from zero without the end value: range (3) gives 0, 1, 2 and range (0) is empty.
std::vector<int> range (int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back (i);
    return numbers;
}
} // namespace

class MidiCommunicationProcessTest : public testsupport::InstrumentTestFixture
{
protected:
    void SetUp() override
    {
        InstrumentTestFixture::SetUp();
        // An id other than 0, so that a request which did not take over the id found by the
        // inquiry would show in the logged bytes.
        instrument->setDeviceId (2);
        instrument->fillWithPattern (5);
    }

    // With withDetail false the detail has to be empty, which is the rule for a cancelled
    // exchange; the other failures fill both texts.
    void expectTexts (const midi::MidiCommunicationProcess& process, int code, bool withDetail = true)
    {
        EXPECT_EQ (process.getStatusMessage(), getCommunicationMessage (code));
        EXPECT_EQ (process.getDetailMessage(), withDetail ? getCommunicationDetailMessage (code) : juce::String());
    }
};

TEST_F (MidiCommunicationProcessTest, LibraryReceiveAsksForEverythingInOrderAndGetsTheInstrumentsLibrary)
{
    r58417_data::LibraryData library;
    auto process = Factory::createReceiveLibraryProcess (library);
    ASSERT_EQ (ProcessRunner (*process).run(), communicationNoError);
    EXPECT_TRUE (process->isSucceeded (0));
    EXPECT_EQ (process->getProgress(), 1.0f);

    // The full receive is 214 messages: one inquiry, 200 programs, one global request, then six
    // scales and six octaves. The log must match exactly, so an extra or repeated request fails
    // too.
    std::vector<Request> expectedKinds { Request::identity };
    expectedKinds.insert (expectedKinds.end(), 200, Request::programRequest);
    expectedKinds.push_back (Request::globalRequest);
    expectedKinds.insert (expectedKinds.end(), 6, Request::scaleRequest);
    expectedKinds.insert (expectedKinds.end(), 6, Request::octaveRequest);
    EXPECT_EQ (instrument->getLoggedKinds(), expectedKinds);
    EXPECT_EQ (numbersOf (*instrument, Request::programRequest), range (200));
    EXPECT_EQ (numbersOf (*instrument, Request::scaleRequest), range (6));
    EXPECT_EQ (numbersOf (*instrument, Request::octaveRequest), range (6));
    for (auto& entry : instrument->getLog())
    {
        // The inquiry is left out because it goes out before the instrument has told its id. In
        // the other messages the low digit of 0x32 is the device id 2 given in SetUp.
        if (entry.kind != Request::identity)
        {
            EXPECT_EQ (entry.bytes[2], 0x32); // on the channel the inquiry found
        }
    }

    for (int i = 0; i < 200; ++i)
        EXPECT_EQ (library.getProgramData (i).getDigest(), md5Of (instrument->getProgram (i))) << i;
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (library.getTuneScaleData (s).getDigest(), md5Of (instrument->getScale (s))) << s;
        EXPECT_EQ (library.getTuneOctData (s).getDigest(), md5Of (instrument->getOctave (s))) << s;
    }
    const auto global = instrument->getGlobal();
    // The eight favorites of the first index are read from global bytes 64 to 71.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (library.getFavoriteData().getFavorite (0, k), global[(size_t) (64 + k)]);
    // Success leaves the status of the exchange as it was and no detail.
    EXPECT_EQ (process->getStatusMessage(), getLocalizedText ("CommunicationProcessReceiveLibrary"));
    EXPECT_TRUE (process->getDetailMessage().isEmpty());
}

TEST_F (MidiCommunicationProcessTest, LibraryWriteSendsEverythingAndKeepsTheInstrumentsGlobalSettings)
{
    r58417_data::LibraryData library;
    // Each slot gets its own content here and below, so an item written to the wrong slot would be
    // noticed.
    for (int i = 0; i < 200; ++i)
        library.getProgramData (i).setProgramName (juce::String ("Program ") + juce::String (i));
    for (int s = 0; s < 6; ++s)
    {
        library.getTuneScaleData (s).setNoteValue (s + 1, 60);
        // The digest is refreshed after each edit because the checks below compare it with the
        // instrument's bytes. Programs are compared byte by byte instead and need no such call.
        library.getTuneScaleData (s).updateDigest();
        library.getTuneOctData (s).setFineHigh (s + 10, 3);
        library.getTuneOctData (s).updateDigest();
    }
    for (int k = 0; k < 8; ++k)
        library.getFavoriteData().setFavorite (0, k, 190 + k);
    // Taken before the run, since the write changes the instrument's global data.
    const auto globalBefore = instrument->getGlobal();

    auto process = Factory::createWriteLibraryProcess (library);
    ASSERT_EQ (ProcessRunner (*process).run(), communicationNoError);

    std::vector<Request> expectedKinds { Request::identity };
    expectedKinds.insert (expectedKinds.end(), 200, Request::programDump);
    // The global data is asked for before it is dumped: the write puts the favorites into the
    // block just received, which is how the instrument's other settings survive.
    expectedKinds.push_back (Request::globalRequest);
    expectedKinds.push_back (Request::globalDump);
    expectedKinds.insert (expectedKinds.end(), 6, Request::scaleDump);
    expectedKinds.insert (expectedKinds.end(), 6, Request::octaveDump);
    EXPECT_EQ (instrument->getLoggedKinds(), expectedKinds);

    for (int i = 0; i < 200; ++i)
        EXPECT_EQ (instrument->getProgram (i), programBytes (library.getProgramData (i))) << i;
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (md5Of (instrument->getScale (s)), library.getTuneScaleData (s).getDigest());
        EXPECT_EQ (md5Of (instrument->getOctave (s)), library.getTuneOctData (s).getDigest());
    }

    // Starts from the old block and changes bytes 64 to 71 to 190 to 197; a difference in another
    // byte means a setting was overwritten.
    auto expectedGlobal = globalBefore;
    for (int k = 0; k < 8; ++k)
        expectedGlobal[(size_t) (64 + k)] = (std::uint8_t) (190 + k);
    EXPECT_EQ (instrument->getGlobal(), expectedGlobal);
    // A successful write ends at 5/6, not at 1.0, so progress must not be taken as a sign of
    // completion. The float comparison allows for rounding, as 5/6 has no exact binary form.
    EXPECT_FLOAT_EQ (process->getProgress(), 5.0f / 6.0f);
}

TEST_F (MidiCommunicationProcessTest, SelectedProgramsChangeExactlyThoseWithProgressInSteps)
{
    r58417_data::LibraryData library;
    // A second library in its initial state gives the expected digests for the 198 programs that
    // were not selected.
    const r58417_data::LibraryData untouched;
    std::vector<int> selection { 5, 9 };
    auto process = Factory::createReceiveSelectedProgramProcess (selection, library);

    std::vector<float> progressAtRequests;
    // Samples the progress as each program request arrives, which shows the value during the run
    // and not only at the end.
    instrument->setHook ([&] (Request kind, int, const Bytes&) {
        if (kind == Request::programRequest)
            progressAtRequests.push_back (process->getProgress());
    });
    ASSERT_EQ (ProcessRunner (*process).run(), communicationNoError);
    // The hook refers to locals of this test, so it is removed once the run it serves is over.
    instrument->setHook ({});

    // The values fit item index divided by count, set after an item is done: 0/2 still stands when
    // the second request goes out, and 1/2 is left at the end.
    EXPECT_EQ (progressAtRequests, (std::vector<float> { 0.0f, 0.0f }));
    EXPECT_EQ (process->getProgress(), 0.5f);
    for (int i = 0; i < 200; ++i)
    {
        const auto& expected = (i == 5 || i == 9) ? md5Of (instrument->getProgram (i)) : untouched.getProgramData (i).getDigest();
        EXPECT_EQ (library.getProgramData (i).getDigest(), expected) << i;
    }

    // Writing them back sends exactly those two.
    instrument->clearLog();
    // Changed after the receive, because otherwise the instrument would already hold the same
    // bytes and the check on program 9 would prove nothing.
    library.getProgramData (9).setProgramName ("Changed");
    auto write = Factory::createWriteSelectedProgramProcess (selection, library);
    ASSERT_EQ (ProcessRunner (*write).run(), communicationNoError);
    EXPECT_EQ (numbersOf (*instrument, Request::programDump), selection);
    EXPECT_EQ (instrument->getProgram (9), programBytes (library.getProgramData (9)));

    // An empty selection only asks who is there.
    instrument->clearLog();
    std::vector<int> none;
    // With no numbers the process still succeeds, and the inquiry is its only message.
    auto empty = Factory::createReceiveSelectedProgramProcess (none, library);
    ASSERT_EQ (ProcessRunner (*empty).run(), communicationNoError);
    EXPECT_EQ (instrument->getLoggedKinds(), std::vector<Request> { Request::identity });
}

TEST_F (MidiCommunicationProcessTest, CancelEndsAtTheNextRequestWithTheCancelTextOnly)
{
    // One point at which to cancel: the request kind and number that trigger it, the kinds that
    // must not appear in the log, and the kinds that must appear exactly once.
    struct Case
    {
        const char* name;
        bool write;
        Request cancelAt;
        int cancelNumber;
        std::vector<Request> neverSent;
        std::vector<Request> stillSent;
    };
    // The rows differ in what follows the cancel. A receive cancelled at program 57 does not reach
    // the global request, while a write cancelled at program 57 still asks for the global data
    // once but does not dump it. In the scale row the global request comes before the scales and
    // is already done.
    const std::vector<Case> cases {
        { "receive, program 57", false, Request::programRequest, 57, { Request::globalRequest, Request::scaleRequest }, {} },
        { "receive, scale 2", false, Request::scaleRequest, 2, { Request::octaveRequest }, { Request::globalRequest } },
        { "write, program 57", true, Request::programDump, 57, { Request::globalDump, Request::scaleDump, Request::octaveDump }, { Request::globalRequest } },
    };

    for (const auto& c : cases)
    {
        instrument->clearLog();
        r58417_data::LibraryData library;
        auto process = c.write ? Factory::createWriteLibraryProcess (library) : Factory::createReceiveLibraryProcess (library);
        // Named here, not a temporary as elsewhere, because the hook needs access to its thread.
        ProcessRunner runner (*process);
        instrument->setHook ([&] (Request kind, int number, const Bytes&) {
            // Only raises the thread's exit flag. The request that triggered it is already under
            // way and is completed; the process ends when it next looks at the flag.
            if (kind == c.cancelAt && number == c.cancelNumber)
                runner.thread.signalThreadShouldExit();
        });

        EXPECT_EQ (runner.run(), communicationCanceled) << c.name;
        instrument->setHook ({});
        EXPECT_FALSE (process->isSucceeded (communicationCanceled));
        expectTexts (*process, communicationCanceled, false);

        const auto numbers = numbersOf (*instrument, c.cancelAt);
        // Stops the test on an empty list, since calling back() on an empty vector is undefined.
        ASSERT_FALSE (numbers.empty()) << c.name;
        // The number that triggered the cancel is the last one sent of its kind: after program 57
        // there is no 58.
        EXPECT_EQ (numbers.back(), c.cancelNumber) << c.name;
        for (auto kind : c.neverSent)
            EXPECT_TRUE (numbersOf (*instrument, kind).empty()) << c.name;
        for (auto kind : c.stillSent)
            EXPECT_EQ (numbersOf (*instrument, kind).size(), 1u) << c.name;
        if (! c.write && c.cancelAt == Request::scaleRequest)
        {
            // Progress already reads 1.0 although only some of the scales were asked for, so it
            // cannot tell a cancelled receive from a complete one.
            EXPECT_EQ (process->getProgress(), 1.0f);
        }
        if (! c.write && c.cancelAt == Request::programRequest)
        {
            // The answer to the request in flight is still stored, so a cancelled receive leaves
            // the library partly updated, here up to and including program 57.
            EXPECT_EQ (library.getProgramData (57).getDigest(), md5Of (instrument->getProgram (57)));
        }
    }
}

TEST_F (MidiCommunicationProcessTest, FailuresEndWithTheirCodeAndTexts)
{
    // A NAK to the global dump of a library write: nothing after it is sent.
    {
        // Faults stay set on the instrument until cleared, so each block ends with clearFaults to
        // keep its fault out of the next one.
        EmulatedInstrument::Fault nak;
        nak.nak = true;
        instrument->setFault (Request::globalDump, nak);
        r58417_data::LibraryData library;
        auto process = Factory::createWriteLibraryProcess (library);
        EXPECT_EQ (ProcessRunner (*process).run(), communicationNakOnWrite);
        expectTexts (*process, communicationNakOnWrite);
        // The scale and octave dumps would follow the global dump, so finding it last shows that
        // the write stopped there.
        EXPECT_EQ (instrument->getLoggedKinds().back(), Request::globalDump);
        instrument->clearFaults();
    }

    // A scale write to slot 3 sends slot 3; a NAK to it ends with 6.
    {
        // Removes the messages of the library write above, because this block compares the whole
        // log.
        instrument->clearLog();
        r58417_data::TuneScaleData scale;
        scale.setNoteValue (77, 0);
        scale.updateDigest();
        auto process = Factory::createTransmitTuneScaleProcess (3, scale);
        EXPECT_FALSE (process->isCancelable());
        ASSERT_EQ (ProcessRunner (*process).run(), communicationNoError);
        EXPECT_EQ (instrument->getLoggedKinds(), (std::vector<Request> { Request::identity, Request::scaleDump }));
        // Byte 7 of the dump carries the slot number, here 3.
        EXPECT_EQ (instrument->getLog().back().bytes[7], 0x03);
        EXPECT_EQ (md5Of (instrument->getScale (3)), scale.getDigest());

        EmulatedInstrument::Fault nak;
        nak.nak = true;
        instrument->setFault (Request::scaleDump, nak);
        // A new process is made for the failing run; the tests run each process once.
        auto failing = Factory::createTransmitTuneScaleProcess (3, scale);
        EXPECT_EQ (ProcessRunner (*failing).run(), communicationNakOnWrite);
        expectTexts (*failing, communicationNakOnWrite);
        instrument->clearFaults();
    }

    // A short octave dump to a single octave receive.
    {
        // The instrument answers with a dump of only 20 bytes, which has to be rejected before the
        // caller's octave is touched: the digest must equal the one taken before the run.
        EmulatedInstrument::Fault broken;
        broken.broken = true;
        broken.brokenLength = 20;
        instrument->setFault (Request::octaveRequest, broken);
        r58417_data::TuneOctData octave;
        const auto before = octave.getDigest();
        auto process = Factory::createReceiveTuneOctProcess (4, octave);
        EXPECT_EQ (ProcessRunner (*process).run(), communicationMessageBroken);
        expectTexts (*process, communicationMessageBroken);
        EXPECT_EQ (octave.getDigest(), before);
        instrument->clearFaults();
    }
}

TEST_F (MidiCommunicationProcessTest, SilentInstrumentTimesOutAndLeavesTheLibraryAlone)
{
    EmulatedInstrument::Fault silent;
    silent.silent = true;
    // Only the inquiry goes unanswered, which is enough: without an answer to it no program is
    // requested.
    instrument->setFault (Request::identity, silent);

    r58417_data::LibraryData library;
    // Gives slot 3 content of its own, so a library reset to its initial state by the failed
    // receive would be noticed too.
    library.getProgramData (3).setProgramName ("Mine");
    // A separate copy serves as the reference, as the process works on the library itself.
    const r58417_data::LibraryData before (library);
    auto process = Factory::createReceiveLibraryProcess (library);
    EXPECT_EQ (ProcessRunner (*process).run(), communicationTimeout);
    expectTexts (*process, communicationTimeout);
    EXPECT_EQ (instrument->getLoggedKinds(), std::vector<Request> { Request::identity });
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (library.getProgramData (i).getDigest(), before.getProgramData (i).getDigest());
}

TEST_F (MidiCommunicationProcessTest, SingleItemAndEditBufferProcesses)
{
    r58417_data::TuneScaleData scale;
    auto receiveScale = Factory::createReceiveTuneScaleProcess (4, scale);
    ASSERT_EQ (ProcessRunner (*receiveScale).run(), communicationNoError);
    EXPECT_EQ (scale.getDigest(), md5Of (instrument->getScale (4)));
    // A single item leaves the progress at 0.0 even after success, in line with index divided by
    // count: 0/1.
    EXPECT_EQ (receiveScale->getProgress(), 0.0f);

    r58417_data::TuneOctData octave;
    auto receiveOctave = Factory::createReceiveTuneOctProcess (1, octave);
    ASSERT_EQ (ProcessRunner (*receiveOctave).run(), communicationNoError);
    EXPECT_EQ (octave.getDigest(), md5Of (instrument->getOctave (1)));

    // Edited after the receive and sent to another slot, so slot 5 can match only if this write
    // delivered the new content.
    octave.setNoteValue (5, 0);
    octave.updateDigest();
    auto writeOctave = Factory::createTransmitTuneOctProcess (5, octave);
    ASSERT_EQ (ProcessRunner (*writeOctave).run(), communicationNoError);
    EXPECT_EQ (md5Of (instrument->getOctave (5)), octave.getDigest());

    r58417_data::ProgramData program;
    program.setProgramName ("Edit");
    // The three edit buffer processes take no slot number. Their results are read from the
    // instrument's edit program, edit scale and edit octave, not from a stored slot.
    auto current = Factory::createTransmitCurrentProgramProcess (program);
    ASSERT_EQ (ProcessRunner (*current).run(), communicationNoError);
    EXPECT_EQ (instrument->getEditProgram(), programBytes (program));

    auto currentScale = Factory::createTransmitCurrentTuneScaleProcess (scale);
    ASSERT_EQ (ProcessRunner (*currentScale).run(), communicationNoError);
    EXPECT_EQ (md5Of (instrument->getEditScale()), scale.getDigest());

    auto currentOctave = Factory::createTransmitCurrentTuneOctProcess (octave);
    ASSERT_EQ (ProcessRunner (*currentOctave).run(), communicationNoError);
    EXPECT_EQ (md5Of (instrument->getEditOctave()), octave.getDigest());
}

TEST_F (MidiCommunicationProcessTest, TitlesStatusKeysAndCancelRules)
{
    // These objects are handed to the processes below and are declared first, so they are
    // destroyed after the processes that use them.
    r58417_data::LibraryData library;
    r58417_data::TuneScaleData scale;
    r58417_data::TuneOctData octave;
    r58417_data::ProgramData program;
    // Left empty, so the two selected-program processes below end after the inquiry.
    std::vector<int> numbers;

    struct Case
    {
        std::unique_ptr<midi::MidiCommunicationProcess> process;
        const char* title;
        const char* status;
        bool cancelable;
    };
    // A plain array and not a vector with an initializer list: the unique_ptr makes Case
    // move-only, and elements of an initializer list can only be copied. The four library and
    // selection processes can be cancelled, the seven that move one item cannot.
    Case cases[] = {
        { Factory::createReceiveLibraryProcess (library), "ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true },
        { Factory::createWriteLibraryProcess (library), "ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true },
        { Factory::createReceiveSelectedProgramProcess (numbers, library), "ConnectionReceiveSelectedProgramTitle", "CommunicationProcessReceiveSelectedProgram", true },
        { Factory::createWriteSelectedProgramProcess (numbers, library), "ConnectionWriteSelectedProgramTitle", "CommunicationProcessWriteSelectedProgram", true },
        { Factory::createReceiveTuneScaleProcess (0, scale), "ConnectionReceiveTuneScaleTitle", "CommunicationProcessReceiveSelectedScale", false },
        { Factory::createTransmitTuneScaleProcess (0, scale), "ConnectionWriteTuneScaleTitle", "CommunicationProcessWriteSelectedScale", false },
        { Factory::createReceiveTuneOctProcess (0, octave), "ConnectionReceiveTuneOctTitle", "CommunicationProcessReceiveSelectedOctave", false },
        { Factory::createTransmitTuneOctProcess (0, octave), "ConnectionWriteTuneOctTitle", "CommunicationProcessWriteSelectedOctave", false },
        { Factory::createTransmitCurrentProgramProcess (program), "ConnectionTransmitCurrentProgramTitle", "CommunicationProcessTransmitCurrentProgram", false },
        { Factory::createTransmitCurrentTuneScaleProcess (scale), "ConnectionTransmitCurrentTuneScaleTitle", "CommunicationProcessTransmitCurrentTuneScale", false },
        { Factory::createTransmitCurrentTuneOctProcess (octave), "ConnectionTransmitCurrentTuneOctTitle", "CommunicationProcessTransmitCurrentTuneOct", false },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (c.process->getTitle(), getLocalizedText (c.title)) << c.title;
        // Needed besides the comparison above, which would also hold if both sides came back
        // empty.
        EXPECT_FALSE (c.process->getTitle().isEmpty()) << c.title;
        EXPECT_EQ (c.process->isCancelable(), c.cancelable) << c.title;

        // The status text is set as the exchange starts, before the instrument answers.
        std::atomic<bool> checked { false };
        instrument->setHook ([&] (Request kind, int, const Bytes&) {
            // exchange returns the previous value, so the text is checked at the first inquiry
            // only, even if more follow.
            if (kind == Request::identity && ! checked.exchange (true))
            {
                EXPECT_EQ (c.process->getStatusMessage(), getLocalizedText (c.status)) << c.status;
            }
        });
        // The result code is ignored here; what counts is the text seen by the hook while the run
        // was starting.
        ProcessRunner (*c.process).run();
        // Without this the test would pass if no inquiry arrived and the hook never compared
        // anything.
        EXPECT_TRUE (checked.load()) << c.title;
    }
}

TEST (MidiCommunicationMessages, CodesZeroToEightHaveTheirKeys)
{
    // The position in the array is the result code: entry 0 is code 0 and entry 8 is code 8.
    const char* messages[] = { "MidiCommunicationNoError", "MidiCommunicationCanceled", "MidiCommunicationErrorFailedToOpenDialog",
                               "MidiCommunicationErrorTimeout", "MidiCommunicationErrorTargetDevice",
                               "MidiCommunicationErrorReceiveNakOnReceive", "MidiCommunicationErrorReceiveNakOnWrite",
                               "MidiCommunicationErrorReceiveWriteError", "MidiCommunicationErrorMessageBroken" };
    for (int code = 0; code < 9; ++code)
    {
        // The detail key is the message key with "Detail" added, so code 3 gives
        // "MidiCommunicationErrorTimeoutDetail". Code 1, the cancel, is the exception and uses its
        // message key for both.
        const juce::String detailKey = code == 1 ? juce::String (messages[1]) : juce::String (messages[code]) + "Detail";
        EXPECT_EQ (getCommunicationMessageKey (code), messages[code]);
        EXPECT_EQ (getCommunicationDetailMessageKey (code), detailKey);
        EXPECT_EQ (getCommunicationMessage (code), getLocalizedText (messages[code]));
        EXPECT_EQ (getCommunicationDetailMessage (code), getLocalizedText (detailKey));
        EXPECT_FALSE (getCommunicationMessage (code).isEmpty()) << code;
    }
    // Codes just outside the range, 9 above and -1 below, give an empty text instead of an index
    // past the table.
    EXPECT_TRUE (getCommunicationMessage (9).isEmpty());
    EXPECT_TRUE (getCommunicationDetailMessage (-1).isEmpty());
}

namespace
{
// Counts notifications; the counter is atomic so that it can be read whichever thread raises it.
class CountingObserver : public midi::MidiCommunicationProcessObserver
{
public:
    void processStatusChanged() override { ++calls; }
    std::atomic<int> calls { 0 };
};
} // namespace

TEST_F (MidiCommunicationProcessTest, DeletingAProcessOnAnotherThreadWithUpdatesPendingIsSafe)
{
    r58417_data::ProgramData program;

    // As a background sender does: no observers, run and deleted on its own thread. Its texts
    // exist before, as start-up makes them before any sender.
    CHBWResource::getInstance();
    // The process is local to the lambda, so it is created, run and destroyed on this thread. The
    // program is captured by reference and stays valid because the thread is joined before the
    // test goes on.
    std::thread sender ([&] {
        auto process = Factory::createTransmitCurrentProgramProcess (program);
        process->execute();
    });
    sender.join();

    // Observed, run to its end so that updates are pending, then deleted off the message thread
    // before the message loop has delivered them.
    CountingObserver observer;
    auto process = Factory::createTransmitCurrentProgramProcess (program);
    process->addListener (&observer);
    // Called directly on the test's own thread, without a worker. The message loop does not run
    // meanwhile, so the updates raised by the run are still waiting when it returns.
    ASSERT_EQ (process->execute(), communicationNoError);
    // The observer is removed before the deletion, so no call may reach it from here on.
    process->removeListener (&observer);
    std::thread deleter ([&] { process.reset(); });
    deleter.join();

    // Gives the message loop time to deliver whatever the deleted process left queued. A late
    // update would either touch the destroyed process or raise the count above zero.
    testsupport::runMessageLoopFor (100);
    EXPECT_EQ (observer.calls.load(), 0);

    // While it lives, its observers hear about changes on the message thread, collapsed.
    auto observed = Factory::createTransmitCurrentProgramProcess (program);
    observed->addListener (&observer);
    // The status changes during this run pile up while the loop stands still, so the loop
    // afterwards delivers them as one call, and the count is exactly 1.
    ASSERT_EQ (observed->execute(), communicationNoError);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.calls.load() > 0; }));
    EXPECT_EQ (observer.calls.load(), 1);
    observed->removeListener (&observer);
}
