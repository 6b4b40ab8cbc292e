// The file, edit and option commands as the menus and keys reach them, through the command
// manager, with scripted choosers, driven dialogs and an in-memory clipboard: every handler once
// with the undo step it makes, then New, Open, Cut, Copy, Paste, Clear, Program Tuning, Exit, Init
// and Preferences on their edges.
#include "FileOperationFixtures.h"
#include "ScriptedFileChooser.h"

#include "app/ApplicationMenuManager.h"
#include "app/CHBWClipboard.h"
#include "app/CommandIds.h"
#include "app/DebugWindowManager.h"
#include "app/QuitRule.h"
#include "data/CHBWResource.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/SelectedTabStatus.h"
#include "data/TuneScaleData.h"
#include "data/TuningEditorState.h"
#include "files/PresetFileManager.h"
#include "files/ScalaDataImporter.h"
#include "files/TuneFile.h"
#include "midi/MidiDeviceManager.h"
#include "platform/clipboard/MemoryClipboardBackend.h"
#include "ui/PresetWindowManager.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/OlderEditorAllDataFiles.h"
#include "support/TestSupport.h"

#include <functional>
#include <optional>

namespace
{
using namespace fileops;
using testsupport::ModalDialogDriver;
namespace ids = r58417_menu;

// Both clipboard helpers pass this type, and the paste cases also put unsuitable bytes under it,
// so that a refusal there comes from the content and not from a missing type.
const juce::String programType { "r58417_ProgramData" };

// The title by which a dialog driver recognises the question about unsaved edits.
juce::String questionTitle() { return getLocalizedText ("FileDiscardCheckTitle"); }

// One description for each undo transaction. Comparing the whole array with a one-element array
// therefore checks the number of steps together with the name.
juce::StringArray undoSteps() { return undoManager().getUndoDescriptions(); }

// A reference into the open library. Writing through it makes no undo step and does not mark the
// library edited, so tests prepare programs with it and still find exactly the one step their
// command made.
r58417_data::ProgramData& libraryProgram (int n) { return openLibrary().getProgramData (n); }

// Copies the fixed-size record, so the result stays a snapshot when the program changes later. The
// information texts lie outside it: after Cut the record equals that of an initial program while
// programmer and comment are still there.
juce::MemoryBlock recordOf (const r58417_data::ProgramData& program)
{
    return { program.getProgramBinary(), r58417_data::programBinarySize };
}

// As hex: JUCE's comparison of MemoryBlocks hands memcmp a null pointer when one is empty.
juce::String bytesOf (const juce::File& file)
{
    // Stays empty when the file cannot be read, so a missing file and an empty one both come out
    // as an empty string.
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    // The group size 0 leaves out the spaces between bytes; two strings are equal exactly when the
    // contents are.
    return juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
}

// The result of getData is not passed on. Callers judge by the size of the block or by
// deserializing it.
juce::MemoryBlock clipboardBytes()
{
    juce::MemoryBlock bytes;
    CHBWClipboard().getData (programType, bytes);
    return bytes;
}

// A clipboard that holds nothing and takes nothing, as a clipboard refusing the data does.
struct RefusingClipboard final : platform::ClipboardBackend
{
    bool isDataAvailable (const juce::String&) override { return false; }
    bool setData (const juce::String&, const juce::MemoryBlock&) override { return false; }
    bool getData (const juce::String&, juce::MemoryBlock&) override { return false; }
};

// Counts notifications for as long as it lives. The members are initialised in the order of
// declaration, so the count is already 0 when the observation is given this object, and the
// observation is the first to be destroyed. Keep it last.
struct DataChangeCounter final : data::DataChangeObserver
{
    void dataChanged() override { ++calls; }
    int calls = 0;
    data::ScopedObservation<data::DataChangeBroadcaster> observation { this };
};

// Gives a null pointer when the window has no such combo box, which the dialog steps check before
// they use it.
juce::ComboBox* comboIn (juce::Component& window, const char* name) { return testsupport::findByName<juce::ComboBox> (window, name); }

// The commands work on singletons and global hooks that outlive a test. The fixture therefore puts
// its own clipboard and quit action in place, brings the library, tab, selection and tuning slot
// to a known state before each test, and takes the hooks out again afterwards. Tests reach a
// command through invoke(), or call ApplicationMenuCommands directly where the command manager
// would stop a disabled command first.
class FileEditOptionCommandsTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        CHBWResource::getInstance();
        platform::ClipboardBackend::setCurrent (clipboard);
        // Quitting is counted instead of carried out, so the test process goes on. The action
        // holds a pointer to this fixture, which is why TearDown must replace it before the
        // fixture is gone.
        r58417_application::setQuitAction ([this] { ++quits; });
        resetState();
    }

    void TearDown() override
    {
        // The flag is global. A test that leaves early while it pretends a device search would
        // otherwise pass the search on to the next test.
        midi::deviceScanIdle = true;
        r58417_application::setQuitAction (nullptr);
        platform::ClipboardBackend::setCurrent (nullptr);
        // Asking without creating gives null in a test that never used the window manager, and
        // deleting null does nothing. With getInstance() the teardown would first build the
        // manager it is about to delete.
        delete r58417_ui::PresetWindowManager::getInstanceWithoutCreating();
        delete r58417_debug::DebugWindowManager::getInstanceWithoutCreating();
        testsupport::GuiTest::TearDown();
    }

    // The state start-up leaves, on the program list with the first user scale in the tuning editor.
    void resetState()
    {
        // Also run between the rounds of a test that has several cases, so no round sees the edits
        // or undo history of the one before. The files in the temporary folder stay, which is why
        // the command table gives each of its cases a file name of its own.
        resetOpenLibrary();
        ui::SelectedTabStatus::getInstance()->setSelectedTab (0, "PROGRAM LIST");
        // With this slot selected, loading and importing a tuning land in user scale 0, where the
        // checks look for them.
        TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot);
        chooser.clear();
        quits = 0;
    }

    // As a menu item or a key press invokes it.
    static bool invoke (int commandID)
    {
        // The false asks for a synchronous call: the handler, including any modal dialog it runs,
        // has finished when this returns, so dialog steps must be scripted beforehand and results
        // can be checked at once. The result is false both for a disabled command and for a
        // handler that reports failure.
        return r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager().invokeDirectly (commandID, false);
    }

    static void select (const std::vector<int>& programs) { ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (programs); }

    static void copyToClipboard (const r58417_data::ProgramData& program)
    {
        // A failed assertion returns from this helper and not from the calling test, which goes on
        // with the failure recorded.
        ASSERT_TRUE (CHBWClipboard().setData (programType, program.serialize().getMemoryBlock()));
    }

    // The test framework builds a new fixture object for each test, so files are shared between
    // the rounds of one test but not between tests.
    juce::File folder = testsupport::makeTemporaryFolder ("commands");
    ScriptedFileChooser chooser;
    // Shared ownership lets the fixture and the installed backend hold the same object. A test
    // that assigns a new one here must also install it with setCurrent, or the commands go on
    // using the former.
    std::shared_ptr<platform::MemoryClipboardBackend> clipboard = std::make_shared<platform::MemoryClipboardBackend>();
    int quits = 0;
};

// Walks a table with one row for each command. A round resets the state, arranges the command's
// surroundings, invokes it, and then compares the whole undo history before the row's own check
// runs.
TEST_F (FileEditOptionCommandsTest, EveryHandlerRunsThroughTheCommandManagerWithItsUndoStep)
{
    // Empty functions are allowed for arrange and check, and the loop skips them. A row without an
    // undo step still makes a claim: the history must be empty after the command.
    struct Case
    {
        int commandID;
        const char* name;
        // Sets the library, the choosers and the dialogs up for the command.
        std::function<void (ModalDialogDriver&)> arrange;
        const char* undoStep; // the step the command leaves on top of an empty history; nullptr: none
        std::function<void()> check;
    };

    // Forms a path and creates nothing, so an existence check after a save proves that the command
    // wrote the file.
    const auto at = [this] (const char* name) { return folder.getChildFile (name); };
    // Gives note 60 the fine value 7, which the Load Tuning row reads back from the library to
    // tell the loaded scale from the initial one.
    const auto writeScale = [] (const juce::File& file) {
        r58417_data::TuneScaleData scale;
        scale.setFineHigh (7, 60);
        scale.updateDigest();
        EXPECT_EQ (r58417_file::TuneScaleFileWriter (&scale).write (file), 0);
        return file;
    };
    // Names program 3 "Undone" in a transaction called "PasteProgramName". The Undo row looks for
    // that step on the redo side, the Redo row on the undo side.
    const auto makeEdit = [] { editOpenLibrary ("Undone"); };
    // Lives outside the table because two functions of the Init row share it: arrange notes the
    // folder while it exists, and check looks at the same path after the command.
    juce::File presetStore;

    // The rows stand in the order of the command ids, since the comparison at the end is by
    // position. Their functions capture locals by reference and are run while this test's scope is
    // alive.
    const Case cases[] = {
        { ids::commandFileNew, "New",
          [&] (ModalDialogDriver& driver) {
              // Without an edit there would be no question to answer. The edit also leaves an undo
              // step, so the empty history expected afterwards shows that New clears it.
              editOpenLibrary();
              driver.expect (questionTitle()).pressButton (getLocalizedText ("CommonNo"));
          },
          nullptr, [&] { EXPECT_EQ (programName (3), "InitProgram"); } },
        { ids::commandFileOpen, "Open",
          [&] (ModalDialogDriver&) { chooser.answer (writeLibraryFile (at ("open.qltnlib"), "Opened")); },
          nullptr, [&] { EXPECT_EQ (programName (0), "Opened"); EXPECT_EQ (libraryFile(), at ("open.qltnlib")); } },
        { ids::commandFileSave, "Save",
          [&] (ModalDialogDriver&) { application::LastSavedFileStatus::getInstance()->setFile (at ("titled.qltnlib")); },
          nullptr, [&] { EXPECT_TRUE (at ("titled.qltnlib").existsAsFile()); } },
        { ids::commandFileSaveAs, "Save As",
          [&] (ModalDialogDriver&) { chooser.answer (at ("as.qltnlib")); },
          nullptr, [&] { EXPECT_EQ (libraryFile(), at ("as.qltnlib")); EXPECT_TRUE (libraryFile().existsAsFile()); } },
        { ids::commandFileLoadProgram, "Load Program",
          [&] (ModalDialogDriver&) { chooser.answer (writeProgramFile (at ("one.qltnprog"), "Loaded")); },
          "LoadProgram", [&] { EXPECT_EQ (programName (0), "Loaded"); } },
        { ids::commandFileSaveProgram, "Save Program",
          [&] (ModalDialogDriver&) { chooser.answer (at ("saved.qltnprog")); },
          nullptr, [&] { EXPECT_TRUE (at ("saved.qltnprog").existsAsFile()); } },
        { ids::commandFileLoadTuning, "Load Tuning",
          [&] (ModalDialogDriver&) { chooser.answer (writeScale (at ("scale.qltntuns"))); },
          "LoadTuneScale", [&] { EXPECT_EQ (openLibrary().getTuneScaleData (0).getFineHigh (60), 7); } },
        { ids::commandFileSaveTuning, "Save Tuning",
          [&] (ModalDialogDriver&) { chooser.answer (at ("saved.qltntuns")); },
          nullptr, [&] { EXPECT_TRUE (at ("saved.qltntuns").existsAsFile()); } },
        { ids::commandFileImportTuningWindow, "Import Tuning window",
          [&] (ModalDialogDriver& driver) {
              driver.expect (getLocalizedText ("ImportTuningDialogTitle")).pressButton ("OKButton");
          },
          nullptr, nullptr },
        { ids::commandFileImportTuning, "Import Tuning",
          [&] (ModalDialogDriver&) {
              // A scale with the single degree 3/2, which is about 702 cents, or seven whole
              // semitones and two cents. The check therefore expects 7 as the value of note 1. The
              // import counts as a paste of a scale and is named so in the history.
              chooser.answer (writeTextFile (at ("fifth.scl"), "! fifth.scl\nfifth\n 1\n 3/2\n"));
          },
          "PasteTuneScale", [&] { EXPECT_EQ (openLibrary().getTuneScaleData (0).getNoteValue (1), 7); } },
        { ids::commandFileImportTuningMap, "Import Tuning Map",
          [&] (ModalDialogDriver&) {
              // Twelve keys are mapped, over notes 0 to 127, with 60 as the middle note and 69
              // tuned to 440 Hz; the octave is degree 12 and the last twelve lines map each key to
              // its own degree. Importing it is remembered by file name and makes no undo step.
              chooser.answer (writeTextFile (at ("plain.kbm"), "12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n"));
          },
          nullptr, [&] { EXPECT_EQ (r58417_file::ScalaDataImporter::getKeyboardMapFileName(), "plain.kbm"); } },
        { ids::commandFileExportTuning, "Export Tuning",
          [&] (ModalDialogDriver&) { chooser.answer (at ("mine.scl")); },
          nullptr, [&] { EXPECT_TRUE (at ("mine.scl").existsAsFile()); EXPECT_TRUE (at ("mine.kbm").existsAsFile()); } },
        { ids::commandFileImportPresetFile, "Import Preset File",
          [&] (ModalDialogDriver&) { chooser.answer (writePackFile (at ("pack.qltnpreset"), "Imported Pack")); },
          nullptr, [&] { EXPECT_EQ (r58417_file::PresetFileManager::getInstance()->getNumPresetFiles(), 1); } },
        { ids::commandFileImportGlimmerdeskFile, "Import older editor's file",
          [&] (ModalDialogDriver&) {
              const auto file = at ("all.qltne_all");
              const auto content = testsupport::allDataFiles::validFile();
              // On failure this leaves the arranging function alone, not the test, and the chooser
              // then has no answer for the command that follows.
              ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
              // The check expects an untitled library afterwards: the imported file does not
              // become the file that a later Save would write to.
              chooser.answer (file);
          },
          nullptr, [&] { EXPECT_EQ (libraryFile(), juce::File()); EXPECT_NE (programName (0), "InitProgram"); } },
        { ids::commandFileSavePreset, "Save Preset",
          [&] (ModalDialogDriver& driver) {
              // The command needs a file and the information dialog, and both answers must be
              // ready before it is invoked, because it does not return until it is done.
              chooser.answer (at ("own.qltnpreset"));
              driver.expect (getLocalizedText ("PresetInformationEditTitle")).pressButton ("OK");
          },
          nullptr, [&] { EXPECT_TRUE (at ("own.qltnpreset").existsAsFile()); } },
        { ids::commandFileExit, "Exit", nullptr, nullptr, [&] { EXPECT_EQ (quits, 1); } },
        { ids::commandFileTuningTemplate, "Tuning Template",
          [&] (ModalDialogDriver& driver) {
              const auto title = getLocalizedText ("TuningTemplateDialogTitle");
              // The two steps have the same title because they act on one dialog: the first
              // changes the selection and leaves the dialog open, the second confirms it.
              driver.expect (title).perform ([] (juce::Component& w) {
                  ASSERT_NE (comboIn (w, "TemplateCombo"), nullptr);
                  // The synchronous notification makes the dialog's listeners hear of the choice
                  // before the next step presses OK.
                  comboIn (w, "TemplateCombo")->setSelectedId (4, juce::sendNotificationSync);
              });
              driver.expect (title).pressButton ("OKButton");
          },
          "PasteTuneScale", nullptr },
        { ids::commandEditUndo, "Undo", [&] (ModalDialogDriver&) { makeEdit(); }, nullptr,
          [&] { EXPECT_EQ (undoManager().getRedoDescriptions(), juce::StringArray ("PasteProgramName")); } },
        { ids::commandEditRedo, "Redo",
          [&] (ModalDialogDriver&) {
              makeEdit();
              // Goes straight to the undo manager, so the command under test is the redo alone.
              undoManager().undo();
          },
          "PasteProgramName", [&] { EXPECT_EQ (programName (3), "Undone"); } },
        { ids::commandEditCut, "Cut", nullptr, "CutProgramData", [&] { EXPECT_GT (clipboardBytes().getSize(), 0u); } },
        { ids::commandEditCopy, "Copy", nullptr, nullptr, [&] { EXPECT_GT (clipboardBytes().getSize(), 0u); } },
        { ids::commandEditPaste, "Paste",
          [&] (ModalDialogDriver&) {
              r58417_data::ProgramData copied;
              copied.setProgramName ("Pasted");
              // No selection is made here; program 0, selected by the reset, is where the paste
              // must arrive.
              copyToClipboard (copied);
          },
          "PasteProgramData", [&] { EXPECT_EQ (programName (0), "Pasted"); } },
        { ids::commandEditClear, "Clear", [&] (ModalDialogDriver&) { select ({ 4, 2 }); }, "ClearProgramData", nullptr },
        { ids::commandEditProgramTuning, "Program Tuning",
          [&] (ModalDialogDriver& driver) {
              const auto title = getLocalizedText ("ProgramTuningDialogTitle");
              driver.expect (title).perform ([] (juce::Component& w) {
                  ASSERT_NE (comboIn (w, "TuningCombo"), nullptr);
                  // Combo ids start at 1, so id 25 is list index 24. Indexes from 23 on are stored
                  // from 128 upwards, which makes 128 + (24 - 23) = 129, the value the check
                  // expects.
                  comboIn (w, "TuningCombo")->setSelectedId (25, juce::sendNotificationSync);
              });
              driver.expect (title).pressButton ("OKButton");
          },
          "PasteProgramData", [&] { EXPECT_EQ (libraryProgram (0).getProgramTuningValue(), 129); } },
        { ids::commandOptionPreferences, "Preferences",
          [&] (ModalDialogDriver& driver) {
              driver.expect (getLocalizedText ("PreferencesDialogTitle")).pressButton ("CancelButton");
          },
          nullptr, nullptr },
        { ids::commandOptionOpenPresetWindow, "Preset Window", nullptr, nullptr,
          [&] { EXPECT_TRUE (r58417_ui::PresetWindowManager::getInstance()->isShowing()); } },
        { ids::commandOptionAbout, "About",
          [&] (ModalDialogDriver& driver) { driver.expect (getLocalizedText ("AboutDialogTitle")).pressEscape(); },
          nullptr, nullptr },
        { ids::commandOptionInit, "Init",
          [&] (ModalDialogDriver&) {
              // Gives the preset store content, so that its absence afterwards shows a deletion
              // and not a folder that was never made.
              ASSERT_TRUE (r58417_file::PresetFileManager::getInstance()->installPresetFile (writePackFile (at ("init.qltnpreset"), "Init Pack")));
              presetStore = r58417_file::PresetFileManager::getInstance()->getPresetFolder();
          },
          nullptr,
          [&] {
              EXPECT_EQ (quits, 1);
              EXPECT_FALSE (presetStore.exists());
          } },
        { ids::commandOpenDebugWindow, "Debug Window", nullptr, nullptr,
          [&] { EXPECT_NE (r58417_debug::DebugWindowManager::getInstance()->getWindow(), nullptr); } },
    };

    // Collects the ids as the rows run, to be compared with the full ranges at the end.
    std::vector<int> covered;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        resetState();
        covered.push_back (c.commandID);
        {
            // The inner block gives each command a driver of its own, which is gone before the
            // next row scripts its dialogs.
            ModalDialogDriver driver;
            if (c.arrange)
                c.arrange (driver);

            EXPECT_TRUE (invoke (c.commandID));
            // Catches a dialog that was expected but never appeared, which the result of the
            // command alone would not show.
            EXPECT_TRUE (driver.allStepsDone());
        }
        // Must come before the next round, whose reset clears the flag and would hide a command
        // that left it set.
        EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
        EXPECT_EQ (undoSteps(), c.undoStep != nullptr ? juce::StringArray (c.undoStep) : juce::StringArray());
        if (c.check)
            c.check();
    }

    // Built from the two id ranges instead of a list, so a command added inside a range makes the
    // test fail until it has a row. A repeated or misplaced row fails too, since vectors are
    // compared element by element.
    std::vector<int> expected;
    for (int id = ids::commandFileNew; id <= ids::commandEditProgramTuning; ++id)
        expected.push_back (id);
    for (int id = ids::commandOptionPreferences; id <= ids::commandOpenDebugWindow; ++id)
        expected.push_back (id);
    EXPECT_EQ (covered, expected) << "every file, edit and option command once";
}

// Each round prepares a titled, edited library with a comment and a changed favourite, then
// answers the question. Cancel must leave everything checked here as it was; No must reset the
// programs, favourites, title and history but keep the information texts.
TEST_F (FileEditOptionCommandsTest, NewAsksFirstAndWithNoGivesAnUntitledUneditedLibraryWithoutUndo)
{
    for (const bool cancel : { true, false })
    {
        SCOPED_TRACE (cancel ? "Cancel" : "No");
        resetState();
        const auto file = writeLibraryFile (folder.getChildFile ("kept.qltnlib"), "Kept");
        // Without a title beforehand, the empty file expected after No would prove nothing.
        application::LastSavedFileStatus::getInstance()->setFile (file);
        libraryProgram (3).getProgramInformation().setComment ("a comment");
        openLibrary().getFavoriteData().setFavorite (0, 2, 150);
        // Makes the question appear and supplies the undo step whose survival or loss is checked
        // below.
        editOpenLibrary();

        ModalDialogDriver driver;
        driver.expect (questionTitle()).pressButton (getLocalizedText (cancel ? "CommonCancel" : "CommonNo"));
        EXPECT_TRUE (invoke (ids::commandFileNew));
        EXPECT_TRUE (driver.allStepsDone());

        if (cancel)
        {
            EXPECT_EQ (programName (3), "Edited");
            EXPECT_EQ (openLibrary().getFavoriteData().getFavorite (0, 2), 150);
            EXPECT_TRUE (isEdited());
            EXPECT_EQ (libraryFile(), file);
            EXPECT_TRUE (undoManager().canUndo());
            continue;
        }
        EXPECT_EQ (programName (3), "InitProgram");
        EXPECT_EQ (libraryProgram (3).getProgramInformation().getComment(), "a comment") << "the information texts stay";
        EXPECT_NE (openLibrary().getFavoriteData().getFavorite (0, 2), 150) << "the default favourites";
        EXPECT_FALSE (isEdited());
        EXPECT_EQ (libraryFile(), juce::File());
        EXPECT_FALSE (undoManager().canUndo());
        // The enabled state of Undo must follow the emptied history, or the menu would offer a
        // step that no longer exists.
        EXPECT_FALSE (r58417_menu::ApplicationMenuCommands::isCommandEnabled (ids::commandEditUndo));
    }
}

TEST_F (FileEditOptionCommandsTest, ACancelledOpenStillTellsTheDataObserversOnce)
{
    DataChangeCounter counter;
    // Lets notifications still under way from the setup arrive first; the count is then set to 0,
    // so what follows belongs to the command.
    testsupport::runMessageLoopFor (20);
    counter.calls = 0;

    chooser.cancel();
    EXPECT_TRUE (invoke (ids::commandFileOpen));
    // The notification comes through the message loop and may not have arrived when the command
    // returns, hence the wait.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return counter.calls > 0; }));
    // A second notification would come after the wait above has ended. These further 50 ms give it
    // time to show, so that the count of 1 really means once.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (counter.calls, 1);
    EXPECT_EQ (chooser.getCalls().size(), 1u);
    EXPECT_EQ (programName (0), "InitProgram");
}

// Follows a program through Cut to the clipboard and back by Undo, comparing the record, the
// texts, the digest and the edited state along the way.
TEST_F (FileEditOptionCommandsTest, CutPutsTheProgramOnTheClipboardKeepsItsTextsAndUndoesInOneStep)
{
    auto& program = libraryProgram (7);
    program.setProgramName ("Seventh");
    program.setProgramTuningValue (130);
    program.getProgramInformation().setProgrammer ("Someone");
    program.getProgramInformation().setComment ("the seventh");
    // A copy, while program stays a reference into the library. After the command, program shows
    // the new content and before the old.
    const auto before = program;
    select ({ 7 });

    EXPECT_TRUE (invoke (ids::commandEditCut));

    r58417_data::ProgramData onClipboard;
    const auto bytes = clipboardBytes();
    // Reads the clipboard as Paste would have to, so the test covers the serialized form and not
    // just the presence of bytes.
    ASSERT_TRUE (onClipboard.deserialize (data::SerializedData (bytes.getData(), bytes.getSize())));
    EXPECT_EQ (recordOf (onClipboard), recordOf (before));
    EXPECT_EQ (onClipboard.getProgramInformation().getComment(), "the seventh");

    r58417_data::ProgramData initial;
    EXPECT_EQ (recordOf (program), recordOf (initial)) << "the initial program";
    // Cut resets the sound record but leaves the texts in the library, although the clipboard
    // received them as well.
    EXPECT_EQ (program.getProgramInformation().getProgrammer(), "Someone");
    EXPECT_EQ (program.getProgramInformation().getComment(), "the seventh");
    EXPECT_EQ (undoSteps(), juce::StringArray ("CutProgramData"));
    EXPECT_TRUE (isEdited());

    EXPECT_TRUE (invoke (ids::commandEditUndo));
    EXPECT_EQ (recordOf (program), recordOf (before));
    EXPECT_EQ (program.getDigest(), before.getDigest());
    EXPECT_FALSE (undoManager().canUndo());
    // Undoing the single step leads back to the saved state, so there is nothing left to ask about
    // on New or Exit.
    EXPECT_FALSE (isEdited());
}

// If Cut cleared the program although the clipboard had not taken it, the program would survive in
// the undo history alone. Both commands must report failure and leave no trace in the library.
TEST_F (FileEditOptionCommandsTest, CutAndCopyLeaveEverythingAloneWhenTheClipboardRefuses)
{
    platform::ClipboardBackend::setCurrent (std::make_shared<RefusingClipboard>());
    libraryProgram (0).setProgramName ("Stays");
    for (const int command : { (int) ids::commandEditCut, (int) ids::commandEditCopy })
    {
        SCOPED_TRACE (command);
        EXPECT_FALSE (invoke (command));
        EXPECT_EQ (programName (0), "Stays");
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_FALSE (isEdited());
    }
}

// Paste takes over the texts along with the record, unlike Cut, which leaves the texts in place.
TEST_F (FileEditOptionCommandsTest, PasteReplacesTheSelectedProgramWithTheClipboardsProgram)
{
    r58417_data::ProgramData copied;
    copied.setProgramName ("Copied");
    copied.getProgramInformation().setProgrammer ("From the clipboard");
    copyToClipboard (copied);
    select ({ 12 });

    EXPECT_TRUE (invoke (ids::commandEditPaste));
    EXPECT_EQ (recordOf (libraryProgram (12)), recordOf (copied));
    EXPECT_EQ (libraryProgram (12).getProgramInformation().getProgrammer(), "From the clipboard");
    EXPECT_EQ (undoSteps(), juce::StringArray ("PasteProgramData"));

    // With two selected the command is disabled: neither menu nor key press reaches the handler.
    select ({ 3, 4 });
    EXPECT_FALSE (invoke (ids::commandEditPaste));
    EXPECT_EQ (programName (3), "InitProgram");
    // The one step is still that of the first paste; the disabled second one has added nothing.
    EXPECT_EQ (undoSteps().size(), 1);
}

// Runs Paste against clipboards that fail in different ways: a foreign type, no data, an empty
// block, unreadable bytes, a valid container of another kind, and a program container that ends
// too early.
TEST_F (FileEditOptionCommandsTest, PasteOfWhatIsNoProgramChangesNothing)
{
    r58417_data::TuneScaleData scale;
    // A complete container, from which the last case drops the final 40 bytes.
    const auto program = r58417_data::ProgramData().serialize().getMemoryBlock();
    const struct
    {
        const char* name;
        juce::String type;
        juce::MemoryBlock bytes;
    } cases[] = {
        { "text of another program", "UTF8_STRING", juce::MemoryBlock ("Copied words", 12) },
        { "nothing on the clipboard", {}, {} },
        { "an empty block", programType, {} },
        { "bytes that are no container", programType, juce::MemoryBlock ("qltnProg and then nothing", 25) },
        { "a user scale's container", programType, scale.serialize().getMemoryBlock() },
        { "a cut-off program container", programType, juce::MemoryBlock (program.getData(), program.getSize() - 40) },
    };

    libraryProgram (0).setProgramName ("Stays");
    const auto before = recordOf (libraryProgram (0));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new clipboard for each case, since data left by the case before would turn "nothing on
        // the clipboard" into something else.
        clipboard = std::make_shared<platform::MemoryClipboardBackend>();
        platform::ClipboardBackend::setCurrent (clipboard);
        // The case without a type puts nothing on the new clipboard.
        if (c.type.isNotEmpty())
        {
            ASSERT_TRUE (CHBWClipboard().setData (c.type, c.bytes));
        }

        EXPECT_FALSE (invoke (ids::commandEditPaste));
        EXPECT_EQ (recordOf (libraryProgram (0)), before);
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_FALSE (isEdited());
    }
}

TEST_F (FileEditOptionCommandsTest, EditCommandsActOnTheProgramListTabOnly)
{
    // With a valid program ready to paste, a false from Paste can come from the tab or the
    // selection but not from the clipboard.
    copyToClipboard (r58417_data::ProgramData());
    libraryProgram (0).setProgramName ("Stays");
    ui::SelectedTabStatus::getInstance()->setSelectedTab (1, "MICROTUNING");
    r58417_menu::ApplicationMenuCommands commands;
    // Directly: a tab change does not refresh the enabled states, so the handlers look themselves.
    EXPECT_FALSE (commands.performEditCut());
    EXPECT_FALSE (commands.performEditCopy());
    EXPECT_FALSE (commands.performEditPaste());
    EXPECT_FALSE (commands.performEditClear());
    EXPECT_EQ (programName (0), "Stays");
    EXPECT_FALSE (undoManager().canUndo());

    ui::SelectedTabStatus::getInstance()->setSelectedTab (0, "PROGRAM LIST");
    // Back on the right tab but with nothing selected, the handlers must refuse again, this time
    // for want of a program to act on.
    select ({});
    EXPECT_FALSE (commands.performEditCut());
    EXPECT_FALSE (commands.performEditCopy());
    EXPECT_FALSE (commands.performEditPaste());
    EXPECT_FALSE (commands.performEditClear());
    EXPECT_FALSE (commands.performEditProgramTuning());
}

TEST_F (FileEditOptionCommandsTest, ClearOfSeveralProgramsIsOneUndoStep)
{
    for (const int n : { 3, 4, 5 })
        libraryProgram (n).setProgramName ("Program " + juce::String (n));
    // Deliberately not in ascending order: the result must not depend on the order of selection.
    select ({ 5, 3, 4 });

    EXPECT_TRUE (invoke (ids::commandEditClear));
    for (const int n : { 3, 4, 5 })
        EXPECT_EQ (programName (n), "InitProgram") << n;
    EXPECT_EQ (undoSteps(), juce::StringArray ("ClearProgramData"));

    // A single Undo has to bring back the three names, and the history must then be empty; a step
    // for each program would fail here.
    EXPECT_TRUE (invoke (ids::commandEditUndo));
    for (const int n : { 3, 4, 5 })
        EXPECT_EQ (programName (n), "Program " + juce::String (n));
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (FileEditOptionCommandsTest, ProgramTuningStoresTheListIndexAsTheTuningByteAndUndoGivesTheFormerBack)
{
    const auto title = getLocalizedText ("ProgramTuningDialogTitle");
    // Indexes up to 22 are stored as they are, and from 23 on 105 is added: 23 becomes 128 and 34
    // becomes 139. The pairs test both sides of the jump and both ends.
    const std::pair<int, int> cases[] = { { 22, 22 }, { 23, 128 }, { 34, 139 }, { 0, 0 } };
    for (const auto& [listIndex, tuningByte] : cases)
    {
        SCOPED_TRACE (listIndex);
        resetState();
        select ({ 9 });
        // None of the cases yields 5, so each one must change the value, index 0 included.
        libraryProgram (9).setProgramTuningValue (5);
        libraryProgram (9).getProgramInformation().setComment ("kept");
        const auto before = libraryProgram (9);

        ModalDialogDriver driver;
        // The init capture makes a plain variable of the structured binding, which a lambda could
        // not capture directly before C++20.
        driver.expect (title).perform ([listIndex = listIndex] (juce::Component& w) {
            ASSERT_NE (comboIn (w, "TuningCombo"), nullptr);
            // Combo ids start at 1 because JUCE uses 0 for no selection, so index 22 is chosen by
            // id 23.
            comboIn (w, "TuningCombo")->setSelectedId (listIndex + 1, juce::sendNotificationSync);
        });
        driver.expect (title).pressButton ("OKButton");
        EXPECT_TRUE (invoke (ids::commandEditProgramTuning));

        EXPECT_EQ (libraryProgram (9).getProgramTuningValue(), tuningByte);
        EXPECT_EQ (libraryProgram (9).getProgramInformation().getComment(), "kept");
        EXPECT_EQ (undoSteps(), juce::StringArray ("PasteProgramData"));
        EXPECT_TRUE (invoke (ids::commandEditUndo));
        EXPECT_EQ (recordOf (libraryProgram (9)), recordOf (before));
    }

    // Both ways of dismissing the dialog come after a changed selection, so there is a choice to
    // discard. The stored 130 must stay and no undo step may appear.
    for (const bool escape : { false, true })
    {
        SCOPED_TRACE (escape ? "Escape" : "Cancel");
        resetState();
        libraryProgram (0).setProgramTuningValue (130);
        ModalDialogDriver driver;
        driver.expect (title).perform ([] (juce::Component& w) {
            comboIn (w, "TuningCombo")->setSelectedId (3, juce::sendNotificationSync);
        });
        auto& close = driver.expect (title);
        if (escape)
            close.pressEscape();
        else
            close.pressButton ("CancelButton");

        EXPECT_TRUE (invoke (ids::commandEditProgramTuning));
        EXPECT_EQ (libraryProgram (0).getProgramTuningValue(), 130);
        EXPECT_FALSE (undoManager().canUndo());
    }
}

// Crosses the two quitting commands with a clean library, both answers to the question, and a
// running device search. Init must delete the preset store exactly when it quits.
TEST_F (FileEditOptionCommandsTest, ExitAndInitQuitOnlyAfterTheQuestionAndNeverDuringADeviceSearch)
{
    // The value none means that no question is expected, and the driver then gets no step.
    enum class Answer { none, cancel, no };
    struct Case
    {
        const char* name;
        int commandID;
        bool edited;
        Answer answer;
        bool searching;
        bool quits;
    };
    const Case cases[] = {
        { "Exit", ids::commandFileExit, false, Answer::none, false, true },
        { "Exit, edits discarded", ids::commandFileExit, true, Answer::no, false, true },
        { "Exit, edits kept", ids::commandFileExit, true, Answer::cancel, false, false },
        { "Exit during a device search", ids::commandFileExit, false, Answer::none, true, false },
        { "Init", ids::commandOptionInit, false, Answer::none, false, true },
        { "Init, edits discarded", ids::commandOptionInit, true, Answer::no, false, true },
        { "Init, edits kept", ids::commandOptionInit, true, Answer::cancel, false, false },
        { "Init during a device search", ids::commandOptionInit, false, Answer::none, true, false },
    };

    auto* store = r58417_file::PresetFileManager::getInstance();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        resetState();
        // Installed anew in each round, because a successful Init has removed the store.
        ASSERT_TRUE (store->installPresetFile (writePackFile (folder.getChildFile ("pack.qltnpreset"), "Installed")));
        // The path is noted before the command, so that the file and its folder can be looked up
        // after a deletion.
        const auto installed = store->getPresetFile (0);
        ASSERT_TRUE (installed.existsAsFile());
        const auto preferencesBefore = bytesOf (r58417_preferences::PreferencesData::getPreferencesFile());
        if (c.edited)
            editOpenLibrary();
        // Pretends a running search through the global flag; it is set back right after the
        // command, before any result is checked.
        midi::deviceScanIdle = ! c.searching;

        ModalDialogDriver driver; // no message while a search runs
        if (c.answer != Answer::none)
            driver.expect (questionTitle()).pressButton (getLocalizedText (c.answer == Answer::no ? "CommonNo" : "CommonCancel"));

        // A command that does not quit also reports failure, whether the user cancelled or a
        // search prevented it.
        EXPECT_EQ (invoke (c.commandID), c.quits);
        EXPECT_TRUE (driver.allStepsDone());
        midi::deviceScanIdle = true;

        EXPECT_EQ (quits, c.quits ? 1 : 0);
        // Exit leaves the store alone even when it quits; for Init, quitting and deleting go
        // together.
        const bool storeDeleted = c.quits && c.commandID == ids::commandOptionInit;
        EXPECT_EQ (installed.exists(), ! storeDeleted);
        EXPECT_EQ (installed.getParentDirectory().exists(), ! storeDeleted) << "the whole store";
        EXPECT_EQ (bytesOf (r58417_preferences::PreferencesData::getPreferencesFile()), preferencesBefore) << "the preferences stay";
    }
}

TEST_F (FileEditOptionCommandsTest, AQuitRequestWhileAModalDialogIsOpenIsDroppedNotDeferred)
{
    {
        const ui::ModalDialogScope otherDialog;
        EXPECT_FALSE (invoke (ids::commandFileExit)) << "disabled while a dialog is open";
        r58417_menu::ApplicationMenuCommands commands;
        // The direct call gets past the disabled state. It returns true, so the request counts as
        // handled although nothing was done.
        EXPECT_TRUE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (ids::commandFileExit)))
            << "swallowed";
        EXPECT_TRUE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (ids::commandOptionInit)));
    }
    // The dialog scope has ended by now. A quit that had merely been postponed would run in these
    // 50 ms and raise the count.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (quits, 0);
}

// Calls the handlers directly, since each must itself refuse to open a second modal dialog on top
// of the first.
TEST_F (FileEditOptionCommandsTest, DialogCommandsDoNothingOverAnotherModalDialog)
{
    r58417_menu::ApplicationMenuCommands commands;
    const ui::ModalDialogScope otherDialog;
    ModalDialogDriver driver; // nothing may open
    EXPECT_FALSE (commands.performFileImportTuningWindow());
    EXPECT_FALSE (commands.performFileTuningTemplate());
    EXPECT_FALSE (commands.performEditProgramTuning());
    EXPECT_FALSE (commands.performOptionPreferences());
    EXPECT_FALSE (commands.performOptionAbout());
}

TEST_F (FileEditOptionCommandsTest, PreferencesCancelledLeaveTheFileAsItWasAndConfirmedAreSavedAndApplied)
{
    auto* preferences = r58417_preferences::PreferencesData::getInstance();
    auto* devices = midi::MidiDeviceManager::getInstance();
    const auto file = r58417_preferences::PreferencesData::getPreferencesFile();
    const auto title = getLocalizedText ("PreferencesDialogTitle");

    // Stored, but not yet applied: the device manager still searches.
    preferences->setBoolValue (r58417_preferences::keys::midiPortAutoScan, false);
    ASSERT_TRUE (preferences->save());
    // Differs on purpose from the stored false, which makes applying visible: after Cancel or
    // Escape the manager must still say true, after OK it must say false.
    devices->setAutoScan (true);
    const auto saved = bytesOf (file);

    for (const bool escape : { false, true })
    {
        SCOPED_TRACE (escape ? "Escape" : "Cancel");
        ModalDialogDriver driver;
        driver.expect (title).perform ([] (juce::Component& w) {
            auto* slider = testsupport::findByName<juce::Slider> (w, "FontSizeSlider");
            ASSERT_NE (slider, nullptr);
            // Changes something before the dialog is dismissed; otherwise an unchanged file would
            // not show that the change was discarded.
            slider->setValue (4.0, juce::sendNotificationSync);
        });
        auto& close = driver.expect (title);
        if (escape)
            close.pressEscape();
        else
            close.pressButton ("CancelButton");

        EXPECT_TRUE (invoke (ids::commandOptionPreferences));
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_EQ (bytesOf (file), saved) << "byte for byte";
        EXPECT_TRUE (devices->isAutoScan()) << "the port settings are not applied again";
    }

    ModalDialogDriver driver;
    driver.expect (title).perform ([] (juce::Component& w) {
        testsupport::findByName<juce::Slider> (w, "FontSizeSlider")->setValue (4.0, juce::sendNotificationSync);
    });
    driver.expect (title).pressButton ("OKButton");
    EXPECT_TRUE (invoke (ids::commandOptionPreferences));
    // The slider value 4 set above is stored as a list height of 40.
    EXPECT_EQ (preferences->getIntValue (r58417_preferences::keys::programListHeight, 0), 40);
    EXPECT_NE (bytesOf (file), saved);
    EXPECT_FALSE (devices->isAutoScan()) << "the fixed ports are applied";
    // Switching to the fixed ports must leave no device search running, since a running one keeps
    // Exit and Init from quitting.
    EXPECT_TRUE (midi::deviceScanIdle.load());
}

TEST_F (FileEditOptionCommandsTest, ThePresetWindowCommandOpensOneWindowAndThenBringsItToTheFront)
{
    auto* manager = r58417_ui::PresetWindowManager::getInstance();
    EXPECT_TRUE (invoke (ids::commandOptionOpenPresetWindow));
    auto* window = manager->getWindow();
    ASSERT_NE (window, nullptr);
    // Opening the window is also recorded in the preferences; the false is what an absent entry
    // would give.
    EXPECT_TRUE (r58417_preferences::PreferencesData::getInstance()->getBoolValue ("ShowPresetWindow", false));

    EXPECT_TRUE (invoke (ids::commandOptionOpenPresetWindow));
    // Comparing the pointers shows that the second call reused the window and did not replace it.
    EXPECT_EQ (manager->getWindow(), window) << "the same window";
    EXPECT_TRUE (window->isOnDesktop());
}
} // namespace
