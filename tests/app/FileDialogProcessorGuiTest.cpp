// The file dialogs with a scripted chooser: each chooser's title, pattern and kind, the modal flag
// around it, refusal over another modal dialog, the forced extension and the question before it
// replaces another file, open choosers taking the chosen file as it is, the Scala export pair, the
// alerts of failed reads and writes, and the preset information dialog in front of Save Preset.
#include "FileOperationFixtures.h"
#include "ScriptedFileChooser.h"

#include "app/FileDialogProcessor.h"
#include "data/CHBWResource.h"
#include "data/TuningEditorState.h"
#include "files/FileErrorMessages.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"
#include "files/TuneFile.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/OlderEditorAllDataFiles.h"
#include "support/TestSupport.h"

#include <functional>

namespace
{
using namespace fileops;
using r58417_application::FileDialogProcessor;
using Kind = r58417_application::FileChooserRequest::Kind;
using testsupport::ModalDialogDriver;

// The result of the load is not looked at, so a file that cannot be opened gives an empty block.
// The tests compare two such blocks to tell whether a save touched a file, so the first one has to
// come from a file known to exist.
juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// The title is looked up at each call and not stored, so it follows the language in use at that
// moment.
juce::String errorTitle() { return getLocalizedText ("CommonErrorDialogTitle"); }

// Takes the first text editor found inside the dialog as its message. A dialog without one gives
// an empty string, so the caller's comparison fails instead of following a null pointer.
juce::String shownMessage (juce::Component& dialog)
{
    auto* editor = testsupport::findComponent<juce::TextEditor> (dialog, [] (juce::TextEditor&) { return true; });
    return editor != nullptr ? editor->getText() : juce::String();
}

// triggerClick() only posts the click, so the window is still there when this helper returns and
// closes once the message loop handles it. A failed assertion leaves this helper, not the whole
// test.
void pressCloseButton (juce::Component& window)
{
    auto* documentWindow = dynamic_cast<juce::DocumentWindow*> (&window);
    ASSERT_NE (documentWindow, nullptr);
    ASSERT_NE (documentWindow->getCloseButton(), nullptr);
    documentWindow->getCloseButton()->triggerClick();
}

class FileDialogProcessorTest : public testsupport::GuiTest
{
protected:
    // The base class sets up the GUI first, and the library is reset after it, so each test starts
    // from the same open library.
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        resetOpenLibrary();
    }

    juce::File folder = testsupport::makeTemporaryFolder ("file-dialogs");
    // Nothing hands this chooser to the processor: the scripted one takes the place of the real
    // one as long as it exists. It is declared before the processor, so it is there first and goes
    // last.
    ScriptedFileChooser chooser;
    FileDialogProcessor dialogs;
};

struct Operation
{
    const char* name;
    std::function<bool (FileDialogProcessor&)> run;
};

// Other tests pick entries by position, so the order matters: 0 imports a scale, 1 its map, 2 an
// octave scale and 3 its map. The failure cases below, for instance, pair entry 0 with the scale
// error and entry 3 with the map error.
const Operation scalaImports[] = {
    { "importScalaScale", [] (FileDialogProcessor& d) { return d.importScalaScale(); } },
    { "importScalaScaleMap", [] (FileDialogProcessor& d) { return d.importScalaScaleMap(); } },
    { "importScalaOct", [] (FileDialogProcessor& d) { return d.importScalaOct(); } },
    { "importScalaOctMap", [] (FileDialogProcessor& d) { return d.importScalaOctMap(); } },
};

TEST_F (FileDialogProcessorTest, EveryChooserHasItsTitlePatternAndKind)
{
    struct Case
    {
        Operation operation;
        const char* titleKey;
        const char* pattern;
        Kind kind;
        // A cancelled chooser gives false except for savePreset, whose row sets this to true: its
        // result does not tell whether a pack was written.
        bool resultWhenCancelled = false;
    };
    const Case cases[] = {
        { { "openLibrary", [] (FileDialogProcessor& d) { return d.openLibrary(); } }, "FileOpenLibraryTitle", "*.qltnlib", Kind::open },
        { { "saveLibrary untitled", [] (FileDialogProcessor& d) { return d.saveLibrary(); } }, "FileSaveLibraryTitle", "*.qltnlib", Kind::save },
        { { "saveLibraryAs", [] (FileDialogProcessor& d) { return d.saveLibraryAs(); } }, "FileSaveLibraryTitle", "*.qltnlib", Kind::save },
        { { "loadProgram", [] (FileDialogProcessor& d) { return d.loadProgram(); } }, "FileLoadProgramTitle", "*.qltnprog", Kind::open },
        { { "saveProgram", [] (FileDialogProcessor& d) { return d.saveProgram(); } }, "FileSaveProgramTitle", "*.qltnprog", Kind::save },
        { { "loadTuneScale", [] (FileDialogProcessor& d) { return d.loadTuneScale(); } }, "FileLoadTuneScaleTitle",
          "*.qltntuns;*.brnvtuns;*.qltnzrtuns", Kind::openSeveral },
        { { "saveTuneScale", [] (FileDialogProcessor& d) { return d.saveTuneScale(); } }, "FileSaveTuneScaleTitle", "*.qltntuns", Kind::save },
        { { "loadTuneOct", [] (FileDialogProcessor& d) { return d.loadTuneOct(); } }, "FileLoadTuneOctTitle",
          "*.qltntuno;*.brnvtuno;*.qltnzrtuno", Kind::openSeveral },
        { { "saveTuneOct", [] (FileDialogProcessor& d) { return d.saveTuneOct(); } }, "FileSaveTuneOctTitle", "*.qltntuno", Kind::save },
        { scalaImports[0], "FileImportTuneScaleTitle", "*.scl", Kind::open },
        { scalaImports[1], "FileImportTuneMapScaleTitle", "*.kbm", Kind::open },
        { { "exportScalaScale", [] (FileDialogProcessor& d) { return d.exportScalaScale(); } }, "FileExportTuneScaleTitle", "*.scl", Kind::save },
        { scalaImports[2], "FileImportTuneOctTitle", "*.scl", Kind::open },
        { scalaImports[3], "FileImportTuneMapOctTitle", "*.kbm", Kind::open },
        { { "exportScalaOct", [] (FileDialogProcessor& d) { return d.exportScalaOct(); } }, "FileExportTuneOctTitle", "*.scl", Kind::save },
        { { "importPreset", [] (FileDialogProcessor& d) { return d.importPreset(); } }, "FileImportPresetTitle", "*.qltnpreset", Kind::open },
        { { "importGlimmerdeskFile", [] (FileDialogProcessor& d) { return d.importGlimmerdeskFile(); } }, "FileImportGdTitle", "*.qltne_all", Kind::open },
        { { "savePreset", [] (FileDialogProcessor& d) { return d.savePreset(); } }, "FileSavePresetTitle", "*.qltnpreset", Kind::save, true },
    };

    ModalDialogDriver driver; // no dialog besides the chooser
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.operation.name);
        chooser.clear();
        // Clearing drops the calls recorded for the previous row, and one cancel is scripted for
        // this one, so exactly one call must be found afterwards.
        chooser.cancel();

        EXPECT_EQ (c.operation.run (dialogs), c.resultWhenCancelled);
        ASSERT_EQ (chooser.getCalls().size(), 1u);
        const auto& call = chooser.getCalls()[0];
        EXPECT_EQ (call.request.title, getLocalizedText (c.titleKey));
        // Without this check a text missing under the key could go unnoticed, because two empty
        // strings would also be equal.
        EXPECT_TRUE (call.request.title.isNotEmpty());
        EXPECT_EQ (call.request.pattern, c.pattern);
        EXPECT_EQ (call.request.kind, c.kind);
        EXPECT_TRUE (call.modalFlagWhileOpen) << "commands and drops wait while the chooser is open";
        EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F (FileDialogProcessorTest, OnlyTheScalaImportsOpenOverAnotherModalDialogAndTheyLeaveItsFlagSet)
{
    const Operation others[] = {
        { "openLibrary", [] (FileDialogProcessor& d) { return d.openLibrary(); } },
        { "saveLibraryAs", [] (FileDialogProcessor& d) { return d.saveLibraryAs(); } },
        { "loadProgram", [] (FileDialogProcessor& d) { return d.loadProgram(); } },
        { "loadTuneScale", [] (FileDialogProcessor& d) { return d.loadTuneScale(); } },
        { "exportScalaOct", [] (FileDialogProcessor& d) { return d.exportScalaOct(); } },
        { "importPreset", [] (FileDialogProcessor& d) { return d.importPreset(); } },
        { "importGlimmerdeskFile", [] (FileDialogProcessor& d) { return d.importGlimmerdeskFile(); } },
        { "savePreset", [] (FileDialogProcessor& d) { return d.savePreset(); } },
    };

    // The Tuning Import dialog, say.
    const ui::ModalDialogScope tuningImportDialog;
    {
        ModalDialogDriver driver; // no dialog at all
        for (const auto& operation : others)
        {
            SCOPED_TRACE (operation.name);
            EXPECT_FALSE (operation.run (dialogs));
        }
        // The modal scope opened above lasts until the end of the test. These operations have to
        // refuse before they reach the chooser, so it has recorded no call.
        EXPECT_TRUE (chooser.getCalls().empty());

        for (const auto& operation : scalaImports)
        {
            SCOPED_TRACE (operation.name);
            chooser.clear();
            chooser.cancel();
            EXPECT_FALSE (operation.run (dialogs));
            // A false result alone could be a refusal or a cancel; the one recorded call shows
            // that the chooser did open. Afterwards the import must put the modal flag back to
            // what it was and not simply clear it.
            EXPECT_EQ (chooser.getCalls().size(), 1u);
            EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen()) << "the Tuning Import dialog is still open";
        }
    }

    // A failed import's alert opens over the dialog too.
    const std::pair<const Operation*, int> failures[] = {
        { &scalaImports[0], r58417_file::readErrorFailedToImportScalaData },
        { &scalaImports[3], r58417_file::readErrorFailedToImportMapData },
    };
    // The check below captures the code as code = code because a structured binding cannot be
    // captured directly by a lambda in C++17.
    for (const auto& [operation, code] : failures)
    {
        SCOPED_TRACE (operation->name);
        ModalDialogDriver alerts;
        alerts.expect (errorTitle())
            .check ([code = code] (juce::Component& box) { EXPECT_EQ (shownMessage (box), r58417_file::getReadErrorMessage (code)); })
            .pressButton (getLocalizedText ("CommonOK"));
        // One text serves both readers: after the comment line comes a line that holds no number,
        // so neither a scale nor a map can be read from it.
        chooser.answer (writeTextFile (folder.getChildFile ("bad.txt"), "!\nno count\n"));
        EXPECT_FALSE (operation->run (dialogs));
        EXPECT_TRUE (alerts.allStepsDone());
        EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F (FileDialogProcessorTest, SaveAsForcesTheExtensionAndAsksBeforeThatNameReplacesAFile)
{
    // The chosen name bank.txt becomes bank.qltnlib. The chooser knows only the first name, so it
    // cannot have asked about the second, and the processor has to do that itself.
    const auto chosen = folder.getChildFile ("bank.txt");
    const auto target = folder.getChildFile ("bank.qltnlib");
    const auto question = getLocalizedText ("FileSaveLibraryTitle");

    {
        ModalDialogDriver driver; // nothing to ask: bank.qltnlib does not exist
        editOpenLibrary ("First");
        chooser.answer (chosen);
        EXPECT_TRUE (dialogs.saveLibraryAs());
        EXPECT_TRUE (target.existsAsFile());
        EXPECT_FALSE (chosen.exists());
        EXPECT_EQ (libraryFile(), target);
        EXPECT_FALSE (isEdited());
    }

    // These bytes are the measure for the next two blocks: after Cancel the file must still equal
    // them, and after OK it must differ, because program 3 is now named "Second".
    const auto firstBytes = bytesOf (target);
    editOpenLibrary ("Second");
    {
        ModalDialogDriver driver;
        driver.expect (question)
            .check ([&] (juce::Component& box) {
                EXPECT_TRUE (shownMessage (box).contains (getLocalizedText ("FileOverwriteCheckMessage")));
                EXPECT_TRUE (shownMessage (box).contains ("bank.qltnlib"));
            })
            .pressButton (getLocalizedText ("CommonCancel"));
        chooser.answer (chosen);
        EXPECT_FALSE (dialogs.saveLibraryAs());
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_EQ (bytesOf (target), firstBytes) << "left as it was";
        EXPECT_TRUE (isEdited());
    }
    {
        ModalDialogDriver driver;
        driver.expect (question).pressButton (getLocalizedText ("CommonOK"));
        chooser.answer (chosen);
        EXPECT_TRUE (dialogs.saveLibraryAs());
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_NE (bytesOf (target), firstBytes);
        EXPECT_FALSE (isEdited());
    }
    {
        ModalDialogDriver driver; // the chooser itself asked about the name it was given
        editOpenLibrary ("Third");
        // This name already has the extension, so nothing is forced on it and the processor must
        // not ask a second time.
        chooser.answer (target);
        EXPECT_TRUE (dialogs.saveLibraryAs());
        EXPECT_FALSE (isEdited());
    }
    {
        // An existing file with the extension in capitals is replaced as chosen, not written beside.
        ModalDialogDriver driver;
        const auto capitals = writeLibraryFile (folder.getChildFile ("OLD.QLTNLIB"), "Old");
        chooser.answer (capitals);
        EXPECT_TRUE (dialogs.saveLibraryAs());
        EXPECT_EQ (libraryFile(), capitals);
        EXPECT_FALSE (folder.getChildFile ("OLD.qltnlib").exists());
        r58417_data::LibraryData readBack;
        ASSERT_EQ (r58417_file::LibraryFileReader (&readBack).read (capitals), 0);
        // The open library has not been edited since the block before, so the name written there
        // is the one expected here.
        EXPECT_EQ (readBack.getProgramData (3).getProgramName().trimEnd(), "Third");
        // Saving to bank.qltnlib once more makes it the library's file again. The next block needs
        // this, since it saves without a chooser and then reads that file back.
        chooser.answer (target);
        EXPECT_TRUE (dialogs.saveLibraryAs());
    }
    {
        ModalDialogDriver driver; // the library has its file now: no chooser
        editOpenLibrary ("Fourth");
        chooser.clear();
        EXPECT_TRUE (dialogs.saveLibrary());
        EXPECT_TRUE (chooser.getCalls().empty());
        r58417_data::LibraryData readBack;
        ASSERT_EQ (r58417_file::LibraryFileReader (&readBack).read (target), 0);
        EXPECT_EQ (readBack.getProgramData (3).getProgramName().trimEnd(), "Fourth");
    }
}

TEST_F (FileDialogProcessorTest, OpenChoosersUseTheChosenFileAsItIs)
{
    ModalDialogDriver driver;
    using namespace testsupport::allDataFiles;

    chooser.answer (writePackFile (folder.getChildFile ("pack.bin"), "AsItIs"));
    EXPECT_TRUE (dialogs.importPreset());
    const auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    // The imported pack is looked for at the end of the list, so packs that were there before do
    // not disturb the check, while an empty list stops the test before index -1 is used.
    ASSERT_GT (presets.size(), 0);
    EXPECT_EQ (presets.getPresetData (presets.size() - 1).getPresetInformation().getDataID(), "AsItIs");

    const auto old = folder.getChildFile ("old.dat");
    const auto bytes = validFile();
    ASSERT_TRUE (old.replaceWithData (bytes.getData(), bytes.getSize()));
    chooser.answer (old);
    EXPECT_TRUE (dialogs.importGlimmerdeskFile());
    EXPECT_EQ (openLibrary().getProgramData (3).getProgramInformation().getProgrammer(), "Prog 3");

    chooser.answer (writeProgramFile (folder.getChildFile ("program.txt"), "Plain"));
    EXPECT_TRUE (dialogs.loadProgram());
    // The load goes to the first selected program, so this check relies on program 0 being
    // selected when the test starts.
    EXPECT_EQ (programName (0), "Plain");
}

TEST_F (FileDialogProcessorTest, LoadsAndSavesOfTuningsUseTheTuningEditorsSlot)
{
    ModalDialogDriver driver;
    // Scale slots are counted from firstTuneScaleSlot, so this selects scale index 2, the one that
    // is filled and checked below.
    TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot + 2);
    openLibrary().getTuneScaleData (2).setNoteValue (55, 0);
    // The chosen name has no extension at all; the save has to turn "slot" into "slot.qltntuns".
    chooser.answer (folder.getChildFile ("slot"));
    EXPECT_TRUE (dialogs.saveTuneScale());
    const auto file = folder.getChildFile ("slot.qltntuns");
    ASSERT_TRUE (file.existsAsFile());

    // The value is cleared between save and load, so the 55 found afterwards can only come from
    // the file.
    openLibrary().getTuneScaleData (2).setNoteValue (0, 0);
    chooser.answer (file);
    EXPECT_TRUE (dialogs.loadTuneScale());
    EXPECT_EQ (openLibrary().getTuneScaleData (2).getNoteValue (0), 55);
    EXPECT_EQ (undoManager().getUndoDescription(), "LoadTuneScale");

    // Octave slots need no offset: slot 4 is octave tuning 4. The same editor state thus serves
    // both kinds, and the slot has to be changed before the octave dialogs are used.
    TuningEditorState::setSelectedSlot (4);
    openLibrary().getTuneOctData (4).setNoteValue (9, 0);
    chooser.answer (folder.getChildFile ("octave.qltntuno"));
    EXPECT_TRUE (dialogs.saveTuneOct());
    openLibrary().getTuneOctData (4).setNoteValue (0, 0);
    chooser.answer (folder.getChildFile ("octave.qltntuno"));
    EXPECT_TRUE (dialogs.loadTuneOct());
    EXPECT_EQ (openLibrary().getTuneOctData (4).getNoteValue (0), 9);
}

TEST_F (FileDialogProcessorTest, TheProgramDialogsWorkOnTheFirstSelectedProgram)
{
    ModalDialogDriver driver;
    // With nothing selected the index is -1, and both program dialogs must give up before they
    // would use it on the library.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({});
    EXPECT_EQ (dialogs.getFirstSelectedProgram(), -1);
    EXPECT_FALSE (dialogs.loadProgram());
    EXPECT_FALSE (dialogs.saveProgram());
    EXPECT_TRUE (chooser.getCalls().empty()) << "no chooser without a program";

    // First means first in the order of the list and not the lowest number: { 9, 5 } gives 9.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 9, 5 });
    EXPECT_EQ (dialogs.getFirstSelectedProgram(), 9);
    openLibrary().getProgramData (9).setProgramName ("Nine");
    chooser.answer (folder.getChildFile ("nine.prog"));
    EXPECT_TRUE (dialogs.saveProgram());
    const auto file = folder.getChildFile ("nine.qltnprog");
    ASSERT_TRUE (file.existsAsFile());

    // The order is turned round, so the program saved from slot 9 is loaded into slot 5. Loading
    // it back into 9 would prove nothing, since the name is already there.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 5, 9 });
    chooser.answer (file);
    EXPECT_TRUE (dialogs.loadProgram());
    EXPECT_EQ (programName (5), "Nine");
}

TEST_F (FileDialogProcessorTest, AFailedOpenShowsTheMessageOfItsCodeAndKeepsTheUndoHistory)
{
    // The edit leaves an undo step and a changed name to look for after the failed open; marking
    // it as saved clears the edited flag but keeps both.
    editOpenLibrary();
    application::DataEditStatus::getInstance()->markSaved(); // no unsaved-edits question in the way
    {
        ModalDialogDriver driver;
        driver.expect (errorTitle())
            .check ([] (juce::Component& box) {
                EXPECT_EQ (shownMessage (box), r58417_file::getReadErrorMessage (r58417_file::readErrorFailedToUncompressZipFile));
            })
            .pressButton (getLocalizedText ("CommonOK"));
        chooser.answer (writeTextFile (folder.getChildFile ("text.qltnlib"), "text"));
        EXPECT_FALSE (dialogs.openLibrary());
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_TRUE (undoManager().canUndo());
        EXPECT_EQ (programName (3), "Edited");
    }
    {
        ModalDialogDriver driver;
        // No step is scripted for the driver in this block: a good library opens without any
        // dialog, and only now is the undo history dropped.
        chooser.answer (writeLibraryFile (folder.getChildFile ("good.qltnlib"), "Opened"));
        EXPECT_TRUE (dialogs.openLibrary());
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_EQ (programName (0), "Opened");
    }
}

TEST_F (FileDialogProcessorTest, ScalaExportWritesTheScaleThenItsMapAndNoMapAfterAFailure)
{
    struct Case
    {
        const char* name;
        int slot;
        std::function<bool (FileDialogProcessor&)> run;
        // The fourth line of the exported scale file, which holds the number of pitches: 128 for a
        // scale that sets every note, 12 for an octave.
        const char* pitchCountLine;
    };
    const Case cases[] = {
        { "user scale", TuningEditorState::firstTuneScaleSlot + 1, [] (FileDialogProcessor& d) { return d.exportScalaScale(); }, "128" },
        { "user octave", 2, [] (FileDialogProcessor& d) { return d.exportScalaOct(); }, "12" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TuningEditorState::setSelectedSlot (c.slot);
        // Both rows export under the same names, so each gets its own folder; otherwise the second
        // would meet the files of the first and be asked about replacing them.
        const auto subfolder = folder.getChildFile (c.name);
        ASSERT_TRUE (subfolder.createDirectory());
        {
            ModalDialogDriver driver;
            // One chosen name gives both files: "mine" becomes mine.scl for the scale and mine.kbm
            // beside it for the map, and each names itself in its first line.
            chooser.answer (subfolder.getChildFile ("mine"));
            EXPECT_TRUE (c.run (dialogs));
            const auto scl = subfolder.getChildFile ("mine.scl");
            const auto kbm = subfolder.getChildFile ("mine.kbm");
            ASSERT_TRUE (scl.existsAsFile());
            ASSERT_TRUE (kbm.existsAsFile());
            juce::StringArray lines;
            lines.addLines (scl.loadFileAsString());
            EXPECT_EQ (lines[0], "! mine.scl");
            EXPECT_EQ (lines[3], c.pitchCountLine);
            EXPECT_TRUE (kbm.loadFileAsString().startsWith ("! mine.kbm\r\n"));
        }
        {
            // The scale cannot be written where a folder of its name stands; the map could be.
            const auto blocked = subfolder.getChildFile ("blocked.scl");
            // The name already ends in .scl, so no extension is forced and no question about
            // replacing comes first; the one dialog expected is the alert of the failed write.
            ASSERT_TRUE (blocked.createDirectory());
            ModalDialogDriver driver; // a second alert would be a fault
            driver.expect (errorTitle())
                .check ([] (juce::Component& box) {
                    EXPECT_EQ (shownMessage (box), r58417_file::getWriteErrorMessage (r58417_file::writeErrorReplaceFile));
                })
                .pressButton (getLocalizedText ("CommonOK"));
            chooser.answer (blocked);
            EXPECT_FALSE (c.run (dialogs));
            EXPECT_TRUE (driver.allStepsDone());
            EXPECT_FALSE (subfolder.getChildFile ("blocked.kbm").exists());
        }
    }
}

TEST_F (FileDialogProcessorTest, APresetPackIsSavedOnlyAfterTheInformationDialogsOK)
{
    enum class Answer { ok, cancel, escape, closeButton };
    const std::pair<const char*, Answer> cases[] = {
        { "ok", Answer::ok }, { "cancel", Answer::cancel }, { "escape", Answer::escape }, { "close", Answer::closeButton },
    };
    const auto title = getLocalizedText ("PresetInformationEditTitle");

    for (const auto& [name, answer] : cases)
    {
        SCOPED_TRACE (name);
        ModalDialogDriver driver;
        // The same dialog is expected twice. The first step only types the ID and leaves the
        // window open, so the second step finds it again under the same title and closes it in the
        // way this row asks for. The text typed first also shows that a cancelled dialog writes
        // nothing even when it was filled in.
        driver.expect (title).perform ([] (juce::Component& window) {
            EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
            auto* dataID = testsupport::findComponent<juce::TextEditor> (window, [] (juce::TextEditor&) { return true; });
            ASSERT_NE (dataID, nullptr);
            dataID->setText ("Pack ID");
        });
        auto& close = driver.expect (title);
        switch (answer)
        {
            case Answer::ok: close.pressButton ("OK"); break;
            case Answer::cancel: close.pressButton ("Cancel"); break;
            case Answer::escape: close.pressEscape(); break;
            case Answer::closeButton: close.perform (pressCloseButton); break;
        }

        chooser.answer (folder.getChildFile (name));
        // The result is true for all four answers, cancelled or not, so only the file on disk
        // tells whether the pack was saved.
        EXPECT_TRUE (dialogs.savePreset());
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());

        const auto file = folder.getChildFile (juce::String (name) + ".qltnpreset");
        EXPECT_EQ (file.existsAsFile(), answer == Answer::ok);
        if (answer == Answer::ok)
        {
            const auto pack = std::make_unique<r58417_data::PresetData>();
            ASSERT_EQ (r58417_file::PresetFileReader (pack.get()).read (file), 0);
            EXPECT_EQ (pack->getPresetInformation().getDataID(), "Pack ID");
            // Only the ID was typed, so version 1 and one program are the values the dialog starts
            // with.
            EXPECT_EQ (pack->getPresetInformation().getVersion(), 1);
            EXPECT_EQ (pack->getPresetInformation().getNumOfProg(), 1);
        }
    }
}
} // namespace

namespace
{
// The question before a forced name replaces a file, as it looks in both languages.
class ReplaceQuestionLooks : public testsupport::GuiTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P (ReplaceQuestionLooks, TheMessageAndTheFileNameShowWhole)
{
    if (GetParam())
    {
        // The language has to be in place before the question is built and before its title is
        // looked up for the driver below.
        ASSERT_TRUE (testsupport::setUpJapaneseInterface());
    }
    resetOpenLibrary();
    const auto folder = testsupport::makeTemporaryFolder ("replace");
    // The file already exists under the name that the .txt choice will be turned into, which is
    // what brings up the question. The long name with blanks makes the message need more room.
    writeLibraryFile (folder.getChildFile ("2024 Sound Design Session.qltnlib"), "Old");
    ScriptedFileChooser chooser;
    chooser.answer (folder.getChildFile ("2024 Sound Design Session.txt"));

    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("FileSaveLibraryTitle"))
        .check ([] (juce::Component& box) {
            const auto image = testsupport::saveSnapshot (box, juce::String ("replace-question-") + (GetParam() ? "ja" : "en"));
            auto* editor = testsupport::findComponent<juce::TextEditor> (box, [] (juce::TextEditor&) { return true; });
            ASSERT_NE (editor, nullptr);
            // Both lines are laid out inside the editor: nothing is cut off below.
            EXPECT_LE (editor->getTextHeight(), editor->getHeight());
            EXPECT_FALSE (image.isNull());
        })
        .pressButton (getLocalizedText ("CommonCancel"));
    // Cancel answers the question, so the save reports false. The processor is a temporary, and
    // the scripted chooser above serves it without being passed in.
    EXPECT_FALSE (FileDialogProcessor().saveLibraryAs());
    EXPECT_TRUE (driver.allStepsDone());
}

// Bool() runs the test with false and then true, English first. The suffix becomes part of the
// test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Languages, ReplaceQuestionLooks, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& param) { return param.param ? "Japanese" : "English"; });
} // namespace
