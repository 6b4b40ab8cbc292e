// The MIDI commands against the emulated instrument, through the real progress dialog and the
// write warning: a receive is one named undo step that gives everything back, a failed one changes
// nothing, writes ask first unless the warning is off, the selection's order is the exchange's and
// the actions', and the transmit command sends the stored library record.
#include "app/ApplicationMenuCommands.h"
#include "app/CommandIds.h"
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/DataEditStatus.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/SelectedProgramStatus.h"
#include "data/TuningEditorState.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiCommunicationManager.h"

#include "support/EmulatedInstrument.h"
#include "support/GuiTestSupport.h"
#include "support/InstrumentTestFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>

namespace
{
using testsupport::EmulatedInstrument;
using testsupport::ModalDialogDriver;
using Request = EmulatedInstrument::Request;
using Bytes = std::vector<std::uint8_t>;
using r58417_data::LibraryData;
namespace ids = r58417_menu;

// Favourite k is the byte at 64 + k, so the eight favourites take bytes 64 to 71.
// receivedLibrary() and the library write test both read them there.
constexpr int favoritesOffset = 64; // of the instrument's global block
constexpr int numFavorites = 8;

LibraryData& openLibrary() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
bool isEdited() { return application::DataEditStatus::getInstance()->isEdited(); }

// Everything a library file holds: every record with its texts, and the favourites.
juce::MemoryBlock stateOf (const LibraryData& library) { return library.serialize().getMemoryBlock(); }

// Returns a copy, so the bytes stay comparable after the library changes. The length comes from
// the instrument's side, so the library's binary must be at least that long.
Bytes programBytes (const LibraryData& library, int n)
{
    const auto* p = library.getProgramData (n).getProgramBinary();
    return Bytes (p, p + EmulatedInstrument::programSize);
}

Bytes scaleBytes (const r58417_data::TuneScaleData& scale)
{
    return Bytes (scale.getTuneScaleBinary(), scale.getTuneScaleBinary() + EmulatedInstrument::scaleSize);
}

Bytes octaveBytes (const r58417_data::TuneOctData& octave)
{
    return Bytes (octave.getTuneOctBinary(), octave.getTuneOctBinary() + EmulatedInstrument::octaveSize);
}

// A library unlike the instrument's in every record, text and favourite.
void giveOwnContent (LibraryData& library)
{
    // The number in each text makes every record different from its neighbours, so a record put
    // back in the wrong place shows up as clearly as one that was lost.
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        auto& program = library.getProgramData (n);
        program.setProgramName ("Own " + juce::String (n));
        program.getProgramInformation().setComment ("kept " + juce::String (n));
    }
    // Gives the values 150 to 157, all different, so two favourites that changed places do not
    // compare as equal.
    for (int k = 0; k < numFavorites; ++k)
        library.getFavoriteData().setFavorite (0, k, 150 + k);
    for (int s = 0; s < LibraryData::numTuneScales; ++s)
    {
        auto& scale = library.getTuneScaleData (s);
        scale.setFineHigh (40 + s, 60);
        // The digest is renewed after the edit, not before, so that it belongs to the changed
        // content.
        scale.updateDigest();
        scale.getTuneScaleInformation().setProgrammer ("scale " + juce::String (s));
    }
    for (int s = 0; s < LibraryData::numTuneOcts; ++s)
    {
        auto& octave = library.getTuneOctData (s);
        octave.setFineHigh (20 + s, 4);
        octave.updateDigest();
        octave.getTuneOctInformation().setComment ("octave " + juce::String (s));
    }
}

juce::Component* child (juce::Component& window, const char* name) { return testsupport::findByName (window, name); }

// The progress dialog's OK is showing and enabled: the exchange has ended and the dialog waits.
bool hasEnded (juce::Component& window)
{
    // The component name alone is not enough: the button must also be visible, enabled and carry
    // the localized OK text. A missing button gives false, so a driver step waiting on this
    // condition keeps waiting instead of pressing too early.
    auto* ok = dynamic_cast<juce::Button*> (child (window, "Button"));
    return ok != nullptr && ok->isEnabled() && testsupport::isVisibleWithin (*ok, window)
           && ok->getButtonText() == getLocalizedText ("CommonOK");
}

// The condition to wait for before pressing Cancel. The button has to exist, be enabled and be
// visible, or the press would come before the exchange can be cancelled.
bool canCancel (juce::Component& window)
{
    auto* cancel = dynamic_cast<juce::Button*> (child (window, "CancelButton"));
    return cancel != nullptr && cancel->isEnabled() && testsupport::isVisibleWithin (*cancel, window);
}

juce::String warningTitle() { return getLocalizedText ("WriteWarningDialogTitle"); }

// A successful exchange's dialog closes by itself, possibly between two looks of the driver.
void tolerateProgressDialogs (ModalDialogDriver& driver)
{
    // Lists the receive and the write title for the library, the selected programs, the scale and
    // the octave. A tolerated dialog is no scripted step, so allStepsDone() does not depend on it
    // having been seen. The transmit command has no title here because its send runs in the
    // background.
    for (const char* key : { "ConnectionReceiveLibraryTitle", "ConnectionWriteLibraryTitle",
                             "ConnectionReceiveSelectedProgramTitle", "ConnectionWriteSelectedProgramTitle",
                             "ConnectionReceiveTuneScaleTitle", "ConnectionWriteTuneScaleTitle",
                             "ConnectionReceiveTuneOctTitle", "ConnectionWriteTuneOctTitle" })
        driver.tolerate (getLocalizedText (key));
}

// Keeps the log's order and any repeated numbers, so comparing the result with a list checks the
// sequence and the count as well as which records were involved.
std::vector<int> loggedNumbers (const EmulatedInstrument& instrument, Request kind)
{
    std::vector<int> numbers;
    for (const auto& message : instrument.getLog())
        if (message.kind == kind)
            numbers.push_back (message.number);
    return numbers;
}

// True as soon as one message of the kind is logged, whatever its number, which makes it fit as
// the condition of a message loop wait for a background send.
bool logHas (const EmulatedInstrument& instrument, Request kind)
{
    const auto kinds = instrument.getLoggedKinds();
    return std::find (kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The undo history as the Edit menu sees it.
struct History
{
    juce::StringArray undo, redo;
    // Compares descriptions and their order only. Two histories with the same names are equal even
    // if their actions hold different data, which is why the tests compare the library's state
    // separately.
    bool operator== (const History& other) const { return undo == other.undo && redo == other.redo; }
};

History historyNow() { return { undoManager().getUndoDescriptions(), undoManager().getRedoDescriptions() }; }

// The commands on the emulated instrument, which the progress dialog reaches over fixed port names,
// with a library of their own that the instrument does not hold. Selection, tuning slot and the
// warning are set by each test.
class MidiCommandHandlersTest : public testsupport::GuiTest
{
protected:
    // The order matters: the base fixture, the virtual back end with its instrument, the ports,
    // and then the communication manager that uses them. TearDown() goes the other way, taking
    // down the manager first and the base fixture last.
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        // Gives the instrument known content that differs from the library's, so that a transfer
        // in either direction visibly changes the receiving side. The write test fills in the same
        // pattern again before each round.
        instrument->fillWithPattern (11);
        // Called only for the instance to exist before the commands run; the result is not used.
        CHBWResource::getInstance();

        ASSERT_TRUE (testsupport::openFixedPortsTo (*instrument));
        r58417_midi::MidiCommunicationManager::getInstance();

        giveOwnContent (openLibrary());
        // With the warning off, a write opens no dialog that the test has not scripted. Tests
        // about the warning turn it on themselves.
        setWarning (false);
    }

    void TearDown() override
    {
        // The manager has to go before the back end it exchanges messages over. Asking without
        // creating matters when SetUp() stopped at its assertion: TearDown() still runs then, no
        // manager is made just to be deleted, and deleting a null pointer does nothing.
        delete r58417_midi::MidiCommunicationManager::getInstanceWithoutCreating();
        testsupport::detachVirtualInstrument (backend, instrument);
        testsupport::GuiTest::TearDown();
    }

    static void setWarning (bool warn)
    {
        r58417_preferences::PreferencesData::getInstance()->setBoolValue (r58417_preferences::keys::warnBeforeWriting, warn);
    }

    // The vector's order is kept as the selection's order. The tests rely on this with { 5, 2, 9
    // }, which is deliberately unsorted.
    static void select (const std::vector<int>& programs) { ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (programs); }

    // As the menu, a key or a button invokes it: through the dispatch.
    bool invoke (int commandID) { return commands.perform (juce::ApplicationCommandTarget::InvocationInfo (commandID)); }

    // Two edits, one of them undone: an undo and a redo step that a receive must leave alone.
    static void makeHistory()
    {
        undoManager().clearUndoHistory();
        undoManager().beginNewTransaction ("ClearProgramData");
        // The undo manager takes ownership of the action it performs, hence the release().
        undoManager().perform (std::make_unique<r58417_action::InitializeProgramDataAction> (3).release());
        undoManager().beginNewTransaction ("CutProgramData");
        undoManager().perform (std::make_unique<r58417_action::InitializeProgramDataAction> (4).release());
        // Leaves "ClearProgramData" as the step to undo and "CutProgramData" as the step to redo.
        // Performing anything new would discard the redo step, so a receive that records a
        // transaction when it should not is noticed even if it changes no data.
        undoManager().undo();
    }

    // What the library holds after a receive: the received records as the instrument holds them.
    LibraryData receivedLibrary() const
    {
        // Starts from a fresh library and sets only binaries and favourites. The texts are
        // therefore those of new records, not the "Own", "kept", "scale" and "octave" texts of
        // giveOwnContent(), and a receive is expected to replace those too.
        LibraryData expected;
        for (int n = 0; n < LibraryData::numPrograms; ++n)
            expected.getProgramData (n).setProgramBinary (instrument->getProgram (n).data());
        const auto global = instrument->getGlobal();
        for (int k = 0; k < numFavorites; ++k)
            expected.getFavoriteData().setFavorite (0, k, global[(size_t) (favoritesOffset + k)]);
        for (int s = 0; s < LibraryData::numTuneScales; ++s)
            expected.getTuneScaleData (s).setTuneScaleBinary (instrument->getScale (s).data());
        for (int s = 0; s < LibraryData::numTuneOcts; ++s)
            expected.getTuneOctData (s).setTuneOctBinary (instrument->getOctave (s).data());
        return expected;
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<EmulatedInstrument> instrument;
    r58417_menu::ApplicationMenuCommands commands;
};

// The slot decides both the kind of tuning and the record: the same tuning command works on a
// scale with 9 selected and on an octave with 2.
constexpr int userScale4Slot = 9;  // user scale index 3
constexpr int userOctave3Slot = 2; // user octave index 2

// One receive command as a user starts it, and what it stores on success.
struct ReceiveCase
{
    // Serves as the trace label and as the exact description expected in the undo history.
    const char* transaction;
    int commandID;
    std::vector<int> selection;
    // Decides what the tuning command receives. The library and program cases set it only to start
    // from a known slot.
    int tuningSlot;
    // A library counts as one action however many records it holds, while selected programs are
    // stored one action each, which makes three for { 5, 2, 9 }.
    int numActions;
};

const ReceiveCase receiveCases[] = {
    { "Receive Library", ids::commandMidiReceiveLibrary, { 0 }, userScale4Slot, 1 },
    { "Receive Selected Programs", ids::commandMidiReceiveProgram, { 5, 2, 9 }, userScale4Slot, 3 },
    { "Receive Tune Scale", ids::commandMidiReceiveTuning, { 0 }, userScale4Slot, 1 },
    { "Receive Tune Oct", ids::commandMidiReceiveTuning, { 0 }, userOctave3Slot, 1 },
};
} // namespace

TEST_F (MidiCommandHandlersTest, AReceiveIsOneNamedUndoStepThatGivesEverythingBack)
{
    for (const auto& c : receiveCases)
    {
        // Runs each command from both edited states, because undoing must return to the state
        // before the receive and not simply to unedited.
        for (const bool editedBefore : { false, true })
        {
            SCOPED_TRACE (juce::String (c.transaction) + (editedBefore ? ", edited before" : ", unedited before"));
            select (c.selection);
            TuningEditorState::setSelectedSlot (c.tuningSlot);
            giveOwnContent (openLibrary());
            undoManager().clearUndoHistory();
            // Every round sets the mark explicitly, after the history has been emptied, so neither
            // state is left over from the round before.
            application::DataEditStatus::getInstance()->markSaved();
            if (editedBefore)
                application::DataEditStatus::getInstance()->setEdited();
            // Serialized before the command runs; the undo at the end of the round is measured
            // against this.
            const auto before = stateOf (openLibrary());

            // The library before, with what this command receives put in.
            LibraryData expected (openLibrary());
            const auto received = receivedLibrary();
            // Whole records are assigned, texts included. In the program case 5, 2 and 9 take the
            // new texts while the other programs keep their own, so a receive that touched a
            // neighbour would fail the comparison.
            if (c.commandID == ids::commandMidiReceiveLibrary)
                expected = received;
            else if (c.commandID == ids::commandMidiReceiveProgram)
                for (const int n : c.selection)
                    expected.getProgramData (n) = received.getProgramData (n);
            else if (c.tuningSlot == userScale4Slot)
                expected.getTuneScaleData (3) = received.getTuneScaleData (3);
            else
                expected.getTuneOctData (2) = received.getTuneOctData (2);

            {
                ModalDialogDriver driver;
                tolerateProgressDialogs (driver);
                EXPECT_TRUE (invoke (c.commandID));
            }

            EXPECT_TRUE (stateOf (openLibrary()) == stateOf (expected)) << "the received records, with new texts";
            // The history was cleared before, so a list with exactly this one entry proves both
            // the name and that the receive made a single step.
            EXPECT_EQ (historyNow().undo, juce::StringArray (c.transaction));
            EXPECT_EQ (undoManager().getNumActionsInCurrentTransaction(), c.numActions);
            EXPECT_TRUE (isEdited());

            // Asserted rather than expected, as the checks after it mean nothing if the undo did
            // not run.
            ASSERT_TRUE (undoManager().undo());
            EXPECT_TRUE (stateOf (openLibrary()) == before) << "every record, text and favourite is back";
            EXPECT_EQ (isEdited(), editedBefore);
            EXPECT_FALSE (undoManager().canUndo());
        }
    }
}

TEST_F (MidiCommandHandlersTest, AFailedOrCancelledReceiveChangesNothing)
{
    // A case fails in one of two ways: the instrument answers one kind of request with a fault,
    // or, with cancel set, no fault is set and the driver presses the dialog's Cancel button.
    struct Case
    {
        const char* name;
        int commandID;
        std::vector<int> selection;
        int tuningSlot;
        Request faultyRequest;
        EmulatedInstrument::Fault fault;
        bool cancel;
    };
    // Only number 120 is refused and requests for other programs are answered as usual, so
    // whatever has arrived by then must not reach the library.
    EmulatedInstrument::Fault nakFor120;
    nakFor120.nak = true;
    nakFor120.onlyForNumber = 120;
    // Spoils the reply for number 5 alone. In the library case this is the last octave, so the
    // octaves before it are still answered whole.
    EmulatedInstrument::Fault brokenLast;
    brokenLast.broken = true;
    brokenLast.brokenLength = 20;
    brokenLast.onlyForNumber = 5;
    // Left without a number, as is the broken fault below: a tuning command asks for one record,
    // so there is nothing to single out.
    EmulatedInstrument::Fault nak;
    nak.nak = true;
    // Number 2 is the second of { 5, 2, 9 }. Program 5 has already been received when the refusal
    // comes, and still must not be stored.
    EmulatedInstrument::Fault nakFor2 = nak;
    nakFor2.onlyForNumber = 2;
    EmulatedInstrument::Fault broken;
    broken.broken = true;
    broken.brokenLength = 20;

    const Case cases[] = {
        { "library, refused program 120", ids::commandMidiReceiveLibrary, { 0 }, userScale4Slot, Request::programRequest, nakFor120, false },
        { "library, broken last octave", ids::commandMidiReceiveLibrary, { 0 }, userScale4Slot, Request::octaveRequest, brokenLast, false },
        { "library, cancelled", ids::commandMidiReceiveLibrary, { 0 }, userScale4Slot, Request::other, {}, true }, // no fault
        { "programs, refused second", ids::commandMidiReceiveProgram, { 5, 2, 9 }, userScale4Slot, Request::programRequest, nakFor2, false },
        { "user scale, refused", ids::commandMidiReceiveTuning, { 0 }, userScale4Slot, Request::scaleRequest, nak, false },
        { "user octave, broken", ids::commandMidiReceiveTuning, { 0 }, userOctave3Slot, Request::octaveRequest, broken, false },
    };

    for (const auto& c : cases)
    {
        for (const bool editedBefore : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (editedBefore ? ", edited before" : ", unedited before"));
            select (c.selection);
            TuningEditorState::setSelectedSlot (c.tuningSlot);
            // A fault is set for one kind of request, so those of earlier cases have to be cleared
            // or they would go on acting on their own kinds.
            instrument->clearFaults();
            instrument->setFault (c.faultyRequest, c.fault);
            // Paced, a library receive lasts long enough to be cancelled part-way.
            instrument->setPacedAtDinRate (c.cancel);
            makeHistory();
            // The mark is set after makeHistory(), whose edits and undo could change it.
            if (editedBefore)
                application::DataEditStatus::getInstance()->setEdited();
            else
                application::DataEditStatus::getInstance()->clearEdited();
            // Taken after makeHistory(), which changes the library itself, so any difference found
            // later comes from the receive alone.
            const auto before = stateOf (openLibrary());
            const auto historyBefore = historyNow();

            {
                ModalDialogDriver driver;
                // The steps are played in order. A cancelled receive needs two: Cancel while the
                // exchange runs, then OK once it has ended. A faulty one needs only the OK.
                if (c.cancel)
                    driver.expectAnyDialog().waitUntil (canCancel).pressButton ("CancelButton");
                // The dialog stays open with the reason until the user presses OK.
                driver.expectAnyDialog().waitUntil (hasEnded).pressButton ("Button");
                // True even though the exchange fails: the result says that the command was
                // carried out by its handler, not that anything was received.
                EXPECT_TRUE (invoke (c.commandID));
                // Proves that the dialog did appear and was answered. Without this check, a
                // command that silently did nothing would pass the comparisons below.
                EXPECT_TRUE (driver.allStepsDone());
            }

            EXPECT_TRUE (stateOf (openLibrary()) == before);
            EXPECT_EQ (isEdited(), editedBefore);
            EXPECT_TRUE (historyNow() == historyBefore) << "no transaction, and the redo step is still there";
        }
    }
}

TEST_F (MidiCommandHandlersTest, TheSelectionsOrderIsTheOrderOfTheExchangeAndOfTheActions)
{
    select ({ 5, 2, 9 });
    undoManager().clearUndoHistory();
    // The auto drops the reference, so this is a copy of the whole library that the receive cannot
    // change.
    const auto before = openLibrary();
    {
        ModalDialogDriver driver;
        tolerateProgressDialogs (driver);
        EXPECT_TRUE (invoke (ids::commandMidiReceiveProgram));
    }
    EXPECT_EQ (loggedNumbers (*instrument, Request::programRequest), (std::vector<int> { 5, 2, 9 }));
    // Collects the changed programs in ascending order, whatever order they arrived in, hence { 2,
    // 5, 9 } below. This shows which programs were stored; the order of storing is read from the
    // actions further down.
    std::vector<int> received;
    for (int n = 0; n < LibraryData::numPrograms; ++n)
        if (programBytes (openLibrary(), n) != programBytes (before, n))
            received.push_back (n);
    ASSERT_EQ (received, (std::vector<int> { 2, 5, 9 }));

    // Which program each action of the one transaction stores: undone alone, it gives that
    // program its old content back.
    juce::Array<const juce::UndoableAction*> actions;
    // Fills the array with pointers to actions that the undo manager still owns, so they must not
    // be deleted here nor used after the history changes.
    undoManager().getActionsInCurrentTransaction (actions);
    ASSERT_EQ (actions.size(), 3);
    std::vector<int> targets;
    for (auto* action : actions)
    {
        // The undo manager hands out const pointers, but undo() and perform() are not const.
        // Calling them directly leaves the manager's own position in the history alone, so each
        // action must be performed again before the test goes on.
        auto* editable = const_cast<juce::UndoableAction*> (action);
        ASSERT_NE (dynamic_cast<r58417_action::SetProgramDataAction*> (editable), nullptr);
        editable->undo();
        std::vector<int> reverted;
        for (const int n : received)
            if (programBytes (openLibrary(), n) == programBytes (before, n))
                reverted.push_back (n);
        // Exactly one program may return to its old content. An action that covers two programs,
        // or none of the received ones, stops the test here.
        ASSERT_EQ (reverted.size(), 1u);
        targets.push_back (reverted.front());
        // Stores the received program again before the next action is tried. The first round finds
        // 5; without this line the second would find both 2 and 5, and the size check would fail.
        editable->perform();
    }
    EXPECT_EQ (targets, (std::vector<int> { 5, 2, 9 }));

    // A write of the same selection sends them in the same order.
    instrument->clearLog();
    {
        ModalDialogDriver driver;
        tolerateProgressDialogs (driver);
        // There is no warning to answer, since SetUp() turned it off, and the driver has only
        // progress dialogs to tolerate.
        EXPECT_TRUE (invoke (ids::commandMidiWriteProgram));
    }
    EXPECT_EQ (loggedNumbers (*instrument, Request::programDump), (std::vector<int> { 5, 2, 9 }));
}

TEST_F (MidiCommandHandlersTest, WritesAskFirstUnlessTheWarningIsOff)
{
    // Each of the six write cases below runs once for every value, which makes eighteen rounds.
    enum class Warning { off, onAndOk, onAndCancel };
    struct Case
    {
        const char* name;
        int commandID;
        int tuningSlot;
        // Whether the instrument now holds what was to be written.
        std::function<bool (const EmulatedInstrument&)> written;
    };
    // A reference that the lambdas below capture, so each compares the instrument with what the
    // open library holds at the moment of the call.
    const auto& library = openLibrary();
    // Checks the three selected programs only, and therefore needs the same numbers as the
    // selection made before the loop.
    const auto programsWritten = [&library] (const EmulatedInstrument& i) {
        for (const int n : { 5, 2, 9 })
            if (i.getProgram (n) != programBytes (library, n))
                return false;
        return true;
    };
    // The first four cases look at the instrument's stored records. The two "current" ones look at
    // its edit buffers instead, because that is where the transmit command sends a tuning.
    const Case cases[] = {
        { "library", ids::commandMidiWriteLibrary, userScale4Slot,
          [&library] (const EmulatedInstrument& i) {
              for (int n = 0; n < LibraryData::numPrograms; ++n)
                  if (i.getProgram (n) != programBytes (library, n))
                      return false;
              for (int k = 0; k < numFavorites; ++k)
                  if (i.getGlobal()[(size_t) (favoritesOffset + k)] != library.getFavoriteData().getFavorite (0, k))
                      return false;
              // One loop covers both kinds of tuning, which needs the library to have as many
              // octaves as scales.
              for (int s = 0; s < LibraryData::numTuneScales; ++s)
                  if (i.getScale (s) != scaleBytes (library.getTuneScaleData (s))
                      || i.getOctave (s) != octaveBytes (library.getTuneOctData (s)))
                      return false;
              return true;
          } },
        { "selected programs", ids::commandMidiWriteProgram, userScale4Slot, programsWritten },
        { "user scale 4", ids::commandMidiWriteTuning, userScale4Slot,
          [&library] (const EmulatedInstrument& i) { return i.getScale (3) == scaleBytes (library.getTuneScaleData (3)); } },
        { "user octave 3", ids::commandMidiWriteTuning, userOctave3Slot,
          [&library] (const EmulatedInstrument& i) { return i.getOctave (2) == octaveBytes (library.getTuneOctData (2)); } },
        { "current user scale", ids::commandMidiTransCurrentTuning, userScale4Slot,
          [&library] (const EmulatedInstrument& i) { return i.getEditScale() == scaleBytes (library.getTuneScaleData (3)); } },
        { "current user octave", ids::commandMidiTransCurrentTuning, userOctave3Slot,
          [&library] (const EmulatedInstrument& i) { return i.getEditOctave() == octaveBytes (library.getTuneOctData (2)); } },
    };

    select ({ 5, 2, 9 });
    for (const auto& c : cases)
    {
        for (const auto warning : { Warning::off, Warning::onAndOk, Warning::onAndCancel })
        {
            SCOPED_TRACE (juce::String (c.name) + ", warning " + (warning == Warning::off ? "off" : warning == Warning::onAndOk ? "on, OK" : "on, Cancel"));
            TuningEditorState::setSelectedSlot (c.tuningSlot);
            // Undoes the write of the round before. Otherwise the instrument would already hold
            // the library's records, and written() would be true before anything was sent.
            instrument->fillWithPattern (11);
            instrument->clearLog();
            // Guards the test itself: if the pattern and the library agreed here, the check after
            // the command would pass without a transfer.
            ASSERT_FALSE (c.written (*instrument));
            setWarning (warning != Warning::off);

            {
                ModalDialogDriver driver;
                tolerateProgressDialogs (driver);
                if (warning != Warning::off)
                    driver.expect (warningTitle())
                        .pressButton (getLocalizedText (warning == Warning::onAndOk ? "CommonOK" : "CommonCancel"));
                // True in the Cancel round as well, since declining the warning still counts as
                // the command having been handled.
                EXPECT_TRUE (invoke (c.commandID));
                EXPECT_TRUE (driver.allStepsDone());
            }

            if (warning == Warning::onAndCancel)
            {
                testsupport::runMessageLoopFor (50); // a background send would have started by now
                // The log is read only once the instrument has nothing left to process, so a
                // message still on its way cannot be missed.
                ASSERT_TRUE (instrument->waitUntilIdle());
                EXPECT_TRUE (instrument->getLog().empty()) << "the instrument is not even asked who it is";
            }
            else
            {
                // The transmit command's send runs in the background.
                EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return c.written (*instrument); }));
                ASSERT_TRUE (instrument->waitUntilIdle()); // its acknowledgement delivered too
            }
            // Read back after the dialog has closed. Neither OK nor Cancel may change the setting,
            // so it must still be what the round set at its start.
            EXPECT_EQ (r58417_preferences::PreferencesData::getInstance()->getBoolValue (r58417_preferences::keys::warnBeforeWriting, true),
                       warning != Warning::off)
                << "the warning's toggle was left off";
        }
    }
}

TEST_F (MidiCommandHandlersTest, TransmitCurrentTuningSendsTheStoredRecordNotTheEditBuffer)
{
    auto& library = openLibrary();

    // An unsaved edit of user scale 4 and of user octave 3 in the editor's buffers.
    auto* scales = r58417_data::CurrentTuneScaleData::getInstance();
    // The edit is made by loading the record into the buffer, taking its bytes out, changing one
    // and putting them back. The library's own record keeps its content.
    scales->loadTuneScale (3);
    Bytes scaleEdit (EmulatedInstrument::scaleSize);
    scales->getEditData (scaleEdit.data());
    scaleEdit[180] = 90;
    scales->setEditData (scaleEdit.data());
    // The buffer and the stored record must differ, or the test could not tell which of the two
    // was sent.
    ASSERT_NE (scaleEdit, scaleBytes (library.getTuneScaleData (3)));

    auto* octaves = r58417_data::CurrentTuneOctData::getInstance();
    octaves->loadTuneOct (2);
    Bytes octaveEdit (EmulatedInstrument::octaveSize);
    octaves->getEditData (octaveEdit.data());
    octaveEdit[12] = 9;
    octaves->setEditData (octaveEdit.data());
    ASSERT_NE (octaveEdit, octaveBytes (library.getTuneOctData (2)));

    ModalDialogDriver driver; // no dialog: the warning is off and the send runs in the background

    TuningEditorState::setSelectedSlot (userScale4Slot);
    EXPECT_TRUE (invoke (ids::commandMidiTransCurrentTuning));
    // The command returns before its send has finished, so the test first waits for the dump to
    // appear in the log and then for the instrument to be idle; only then is its edit buffer
    // compared.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return logHas (*instrument, Request::currentScaleDump); }));
    ASSERT_TRUE (instrument->waitUntilIdle());
    EXPECT_EQ (instrument->getEditScale(), scaleBytes (library.getTuneScaleData (3)));

    TuningEditorState::setSelectedSlot (userOctave3Slot);
    EXPECT_TRUE (invoke (ids::commandMidiTransCurrentTuning));
    // Waits for a different kind of message than the scale part did. The log is not cleared in
    // between, so waiting for the same kind would end at once on the earlier dump.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return logHas (*instrument, Request::currentOctDump); }));
    ASSERT_TRUE (instrument->waitUntilIdle());
    EXPECT_EQ (instrument->getEditOctave(), octaveBytes (library.getTuneOctData (2)));

    // The log reaches back over both sends, so this one check covers the scale and the octave
    // command.
    EXPECT_EQ (loggedNumbers (*instrument, Request::scaleDump), std::vector<int>()) << "the stored user scales stay";
    EXPECT_EQ (loggedNumbers (*instrument, Request::octaveDump), std::vector<int>());
}

TEST_F (MidiCommandHandlersTest, ProgramCommandsOnAnEmptySelectionDoNothing)
{
    select ({});
    // Turned on so that a write getting as far as its question would open a dialog and be noticed.
    setWarning (true);
    makeHistory();
    const auto before = stateOf (openLibrary());
    const auto historyBefore = historyNow();

    ModalDialogDriver driver; // neither the warning nor a progress dialog may open
    // False, unlike for a failed or cancelled exchange, where invoke() gives true: with nothing
    // selected the command is not carried out at all.
    EXPECT_FALSE (invoke (ids::commandMidiReceiveProgram));
    EXPECT_FALSE (invoke (ids::commandMidiWriteProgram));

    // Gives a send started in the background time to show itself before the log is checked for
    // being empty.
    testsupport::runMessageLoopFor (50);
    ASSERT_TRUE (instrument->waitUntilIdle());
    EXPECT_TRUE (instrument->getLog().empty());
    EXPECT_TRUE (stateOf (openLibrary()) == before);
    EXPECT_TRUE (historyNow() == historyBefore);
}
