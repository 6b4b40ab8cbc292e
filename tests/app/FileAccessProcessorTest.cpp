// The file operations on the open library without their dialogs: what a load replaces and what a
// failed load leaves alone (the library, its undo history, its file and edited flag), saves and the
// save point, the undoable loads of one record, the preset packs read again around a damaged one,
// the pack saved from the library, the older editor's import, and files that are no regular files.
#include "FileOperationFixtures.h"

#include "app/FileAccessProcessor.h"
#include "data/CurrentProgramData.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "data/TuningEditorState.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"
#include "files/TuneFile.h"

#include "support/HostileFiles.h"
#include "support/OlderEditorAllDataFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace fileops;
using r58417_application::FileAccessProcessor;

class DataObserver : public data::DataChangeObserver
{
public:
    void dataChanged() override { ++count; }
    int count = 0;

private:
    // The observation is declared after count, so the counter is already zero when the observation
    // is made, and the observation is destroyed before the counter.
    data::ScopedObservation<data::DataChangeBroadcaster> observation { this };
};

class PresetObserver : public data::PresetDataChangeBroadcasterObserver
{
public:
    void presetDataChanged() override { ++count; }
    int count = 0;

private:
    data::ScopedObservation<data::PresetDataChangeBroadcaster> observation { this };
};

class FileAccessProcessorTest : public ::testing::Test
{
protected:
    // The open library is shared by the whole process, so what an earlier test loaded or edited is
    // reset before each test starts.
    void SetUp() override { resetOpenLibrary(); }

    juce::File folder = testsupport::makeTemporaryFolder ("file-access");
    FileAccessProcessor access;
};

TEST_F (FileAccessProcessorTest, ALoadReplacesTheOpenLibraryOnlyWhenTheWholeFileWasRead)
{
    // This file is not written to disk; only its path is needed, to see whether a failed load
    // replaces the library's file.
    const auto previous = folder.getChildFile ("previous.qltnlib");
    const auto program = writeProgramFile (folder.getChildFile ("program.qltnprog"), "Single");
    folder.getChildFile ("folder.qltnlib").createDirectory();

    struct Case
    {
        const char* name;
        juce::File file;
        int code;
    };
    // The program file is a readable archive of the wrong kind, so it gets past unpacking and
    // fails where the library's favorites are looked for, with a different code from the other
    // three.
    const Case failures[] = {
        { "missing", folder.getChildFile ("missing.qltnlib"), r58417_file::readErrorFailedToUncompressZipFile },
        { "text", writeTextFile (folder.getChildFile ("text.qltnlib"), "no archive"), r58417_file::readErrorFailedToUncompressZipFile },
        { "folder", folder.getChildFile ("folder.qltnlib"), r58417_file::readErrorFailedToUncompressZipFile },
        { "program file", program, r58417_file::readErrorFavoriteDataMissing },
    };
    for (const auto& c : failures)
    {
        SCOPED_TRACE (c.name);
        resetOpenLibrary();
        application::LastSavedFileStatus::getInstance()->setFile (previous);
        // The edit comes last in the setup, so that an undo step and the edited flag both exist
        // when the load fails. Without an argument it names program 3 "Edited".
        editOpenLibrary();

        EXPECT_EQ (access.loadLibrary (c.file), c.code);
        EXPECT_EQ (programName (3), "Edited");
        EXPECT_TRUE (undoManager().canUndo()) << "the undo history stays";
        EXPECT_TRUE (isEdited());
        EXPECT_EQ (libraryFile(), previous);
    }

    const auto good = writeLibraryFile (folder.getChildFile ("good.qltnlib"), "FromFile");
    DataObserver observer;
    EXPECT_EQ (access.loadLibrary (good), 0);
    EXPECT_EQ (programName (0), "FromFile");
    EXPECT_NE (programName (3), "Edited");
    EXPECT_FALSE (undoManager().canUndo()) << "the history would undo into another library";
    EXPECT_FALSE (isEdited());
    EXPECT_EQ (libraryFile(), good);
    // The message loop runs until the notification arrives, because it need not have come by the
    // time loadLibrary() returns.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.count > 0; }));
}

TEST_F (FileAccessProcessorTest, ASaveMakesTheFileTheLibrarysAndAFailedOneChangesNothing)
{
    editOpenLibrary ("Saved");
    const auto file = folder.getChildFile ("saved.qltnlib");
    EXPECT_EQ (access.saveLibrary (file), 0);
    EXPECT_EQ (libraryFile(), file);
    EXPECT_FALSE (isEdited());

    r58417_data::LibraryData readBack;
    // The file is read into a separate LibraryData, so the name has to come from disk and not from
    // the open library; trimEnd() keeps trailing blanks out of the comparison.
    ASSERT_EQ (r58417_file::LibraryFileReader (&readBack).read (file), 0);
    EXPECT_EQ (readBack.getProgramData (3).getProgramName().trimEnd(), "Saved");

    // Edit, save, undo: the library differs from its file again.
    undoManager().undo();
    EXPECT_TRUE (isEdited());

    folder.getChildFile ("taken.qltnlib").createDirectory();
    // A folder under the target's name stops the save at the step that replaces the file, while a
    // missing parent folder stops it earlier, when a file is opened for writing. Hence the two
    // codes.
    const std::pair<juce::File, int> failures[] = {
        { folder.getChildFile ("taken.qltnlib"), r58417_file::writeErrorReplaceFile },
        { folder.getChildFile ("no such folder").getChildFile ("x.qltnlib"), r58417_file::writeErrorOpenFile },
    };
    for (const auto& [target, code] : failures)
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_EQ (access.saveLibrary (target), code);
        EXPECT_EQ (libraryFile(), file);
        EXPECT_TRUE (isEdited());
    }
}

TEST_F (FileAccessProcessorTest, ALoadOfOneRecordIsOneUndoStepNamedForItsKind)
{
    r58417_data::TuneScaleData scale;
    // The value comes first and the note index second: note 0 is set to 42, which getNoteValue (0)
    // must return after the load. The digest is brought up to date after the change and before the
    // record is written.
    scale.setNoteValue (42, 0);
    scale.updateDigest();
    const auto scaleFile = folder.getChildFile ("s.qltntuns");
    ASSERT_EQ (r58417_file::TuneScaleFileWriter (&scale).write (scaleFile), 0);

    r58417_data::TuneOctData octave;
    octave.setNoteValue (7, 0);
    octave.updateDigest();
    const auto octaveFile = folder.getChildFile ("o.qltntuno");
    ASSERT_EQ (r58417_file::TuneOctFileWriter (&octave).write (octaveFile), 0);

    const auto programFile = writeProgramFile (folder.getChildFile ("p.qltnprog"), "Loaded");

    // Each row pairs a load into a fixed slot with a check of that same slot: program 7, tuning
    // scale 2 and octave tuning 4. The transaction name doubles as the trace label and the
    // expected undo description.
    struct Case
    {
        const char* transaction;
        std::function<int (const juce::File&)> load;
        juce::File file;
        std::function<bool()> isLoaded;
    };
    const Case cases[] = {
        { "LoadProgram", [this] (const juce::File& f) { return access.loadProgram (f, 7); }, programFile,
          [] { return programName (7) == "Loaded"; } },
        { "LoadTuneScale", [this] (const juce::File& f) { return access.loadTuneScale (f, 2); }, scaleFile,
          [] { return openLibrary().getTuneScaleData (2).getNoteValue (0) == 42; } },
        { "LoadTuneOct", [this] (const juce::File& f) { return access.loadTuneOct (f, 4); }, octaveFile,
          [] { return openLibrary().getTuneOctData (4).getNoteValue (0) == 7; } },
    };
    const auto notAFile = writeTextFile (folder.getChildFile ("not.txt"), "text");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.transaction);
        // The reset empties the undo history, so the canUndo() checks that follow speak of this
        // row's load alone.
        resetOpenLibrary();
        EXPECT_EQ (c.load (notAFile), r58417_file::readErrorFailedToUncompressZipFile);
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_FALSE (c.isLoaded());

        EXPECT_EQ (c.load (c.file), 0);
        EXPECT_TRUE (c.isLoaded());
        EXPECT_TRUE (isEdited());
        EXPECT_EQ (undoManager().getUndoDescription(), c.transaction);
        undoManager().undo();
        EXPECT_FALSE (c.isLoaded());
        EXPECT_FALSE (undoManager().canUndo()) << "one step";
    }
}

TEST_F (FileAccessProcessorTest, ScalaImportGoesToTheEditedTuningAndTellsTheObservers)
{
    // The selected slot decides where the import lands: the second tuning scale slot is scale
    // index 1, which the checks below read. It does so even through the method named for octaves,
    // as the second import shows.
    TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot + 1);
    // Builds a Scala scale of twelve pitches from 100.0 to 1200.0; the decimal point marks them as
    // cents, where a whole number or a fraction would be a ratio.
    juce::String equal ("! 12tet.scl\n12 tone equal temperament\n12\n!\n");
    for (int i = 1; i <= 12; ++i)
        equal << juce::String (i * 100) << ".0\n";
    const auto scl = writeTextFile (folder.getChildFile ("12tet.scl"), equal);

    // All 128 notes are zeroed first, so the 0 read after the bad file means untouched and the 64
    // read after the good one means written.
    for (int i = 0; i < 128; ++i)
        openLibrary().getTuneScaleData (1).setNoteValue (0, i);
    DataObserver observer;
    // The file announces three pitches but has a single line, 1/0/1, that is no valid ratio, so
    // the import must end before it changes a note.
    EXPECT_EQ (access.importScalaScaleFile (writeTextFile (folder.getChildFile ("bad.scl"), "!\nx\n3\n1/0/1\n")),
               r58417_file::readErrorFailedToImportScalaData);
    EXPECT_EQ (openLibrary().getTuneScaleData (1).getNoteValue (64), 0);

    EXPECT_EQ (access.importScalaOctFile (scl), 0) << "the same import, whatever it is called";
    // Steps of 100 cents give each key its own semitone, so note 64 gets the value 64.
    EXPECT_EQ (openLibrary().getTuneScaleData (1).getNoteValue (64), 64);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.count > 0; }));
}

TEST_F (FileAccessProcessorTest, ReloadingPresetsLeavesOutADamagedPackAndReadsTheOthers)
{
    auto* store = r58417_file::PresetFileManager::getInstance();
    for (const auto* id : { "First", "Second", "Third" })
        ASSERT_TRUE (store->installPresetFile (writePackFile (folder.getChildFile (juce::String (id) + ".qltnpreset"), id)));
    // This count holds only if the store is empty when the test starts; index 1 below is then the
    // second pack, the one that gets damaged.
    ASSERT_EQ (store->getNumPresetFiles(), 3);
    ASSERT_TRUE (store->getPresetFile (1).replaceWithText ("damaged"));

    PresetObserver observer;
    // The reload goes on past the damaged pack: its code is what comes back, yet First and Third
    // are loaded and move together to indexes 0 and 1.
    EXPECT_EQ (access.reloadPresets(), r58417_file::readErrorFailedToUncompressZipFile) << "the damaged pack's code";

    // The reference is read again after the second reload, which relies on the preset library
    // being refilled in place and not replaced by another object.
    const auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    ASSERT_EQ (presets.size(), 2);
    EXPECT_EQ (presets.getPresetData (0).getPresetInformation().getDataID(), "First");
    EXPECT_EQ (presets.getPresetData (1).getPresetInformation().getDataID(), "Third");
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.count > 0; })) << "told all the same";

    // The new pack comes from another file name but has the same ID. A reload code of 0 and a
    // total of three mean that it took the damaged file's place and did not become a fourth.
    ASSERT_TRUE (store->installPresetFile (writePackFile (folder.getChildFile ("again.qltnpreset"), "Second")));
    EXPECT_EQ (access.reloadPresets(), 0);
    EXPECT_EQ (presets.size(), 3);
}

TEST_F (FileAccessProcessorTest, ImportingAFileThatIsNoPackInstallsNothing)
{
    auto* store = r58417_file::PresetFileManager::getInstance();
    const auto before = store->getNumPresetFiles();
    EXPECT_EQ (access.importPreset (writeTextFile (folder.getChildFile ("x.qltnpreset"), "text")),
               r58417_file::readErrorFailedToImportPresetData);
    EXPECT_EQ (store->getNumPresetFiles(), before);

    EXPECT_EQ (access.importPresetFile (writePackFile (folder.getChildFile ("p.qltnpreset"), "Imported")), 0);
    const auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    ASSERT_EQ (presets.size(), before + 1);
    EXPECT_EQ (presets.getPresetData (before).getPresetInformation().getDataID(), "Imported");
}

TEST_F (FileAccessProcessorTest, APackSavedFromTheLibraryHasItsProgramsWithoutTheirTexts)
{
    for (int i = 0; i < 200; ++i)
    {
        auto& program = openLibrary().getProgramData (i);
        program.setProgramName ("P" + juce::String (i));
        program.getProgramInformation().setProgrammer ("Programmer");
        program.getProgramInformation().setComment ("Comment");
    }
    r58417_data::PresetInformation information;
    information.setDataID ("Pack");
    information.setAuthor (" Author ");
    information.setVersion (3);
    // The stated number is information only: the pack still carries programs beyond it, and
    // program 199 is read back below.
    information.setNumOfProg (100);

    const auto file = folder.getChildFile ("pack.qltnpreset");
    ASSERT_EQ (access.savePreset (file, information), 0);

    const auto pack = std::make_unique<r58417_data::PresetData>();
    ASSERT_EQ (r58417_file::PresetFileReader (pack.get()).read (file), 0);
    EXPECT_EQ (pack->getPresetInformation().getDataID(), "Pack");
    EXPECT_EQ (pack->getPresetInformation().getAuthor(), " Author ");
    EXPECT_EQ (pack->getPresetInformation().getVersion(), 3);
    EXPECT_EQ (pack->getPresetInformation().getNumOfProg(), 100);
    for (const int i : { 0, 99, 199 })
    {
        const auto& texts = pack->getProgramData (i).getProgramInformation();
        EXPECT_EQ (pack->getProgramData (i).getProgramName().trimEnd(), "P" + juce::String (i));
        EXPECT_TRUE (texts.getProgrammer().isEmpty());
        EXPECT_TRUE (texts.getComment().isEmpty());
    }
    EXPECT_EQ (openLibrary().getProgramData (5).getProgramInformation().getProgrammer(), "Programmer") << "the library keeps its texts";
}

TEST_F (FileAccessProcessorTest, TheOlderEditorsFileBecomesAnUntitledUneditedLibrary)
{
    using namespace testsupport::allDataFiles;
    const auto file = folder.getChildFile ("old.qltne_all");
    const auto bytes = validFile();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    application::LastSavedFileStatus::getInstance()->setFile (folder.getChildFile ("previous.qltnlib"));
    // Note 0 of the first scale is set to 99, and the 0 from the file must replace it, which shows
    // that the import is not confined to programs and favorites.
    openLibrary().getTuneScaleData (0).setNoteValue (99, 0);
    editOpenLibrary();

    const auto broken = writeTextFile (folder.getChildFile ("broken.qltne_all"), "8417AllX");
    EXPECT_NE (access.importGlimmerdeskFile (broken), 0);
    EXPECT_EQ (programName (3), "Edited");
    EXPECT_TRUE (undoManager().canUndo());

    EXPECT_EQ (access.importGlimmerdeskFile (file), 0);
    EXPECT_EQ (openLibrary().getProgramData (3).getProgramInformation().getProgrammer(), "Prog 3");
    EXPECT_EQ (openLibrary().getFavoriteData().getFavorite (0, 2), fileFavorites[2]);
    EXPECT_EQ (openLibrary().getTuneScaleData (0).getNoteValue (0), 0) << "the whole library is replaced";
    EXPECT_EQ (libraryFile(), juce::File()) << "untitled";
    EXPECT_FALSE (isEdited());
    EXPECT_FALSE (undoManager().canUndo());
}

// A named pipe would block a reader until some writer opened it; a device would never end.
TEST_F (FileAccessProcessorTest, OnlyRegularFilesAreOpened)
{
    struct Case
    {
        const char* name;
        std::function<int (const juce::File&)> read;
        int code;
    };
    // Each name goes to the reader for its extension, and the expected code depends on that
    // reader: the archive loads report a failed unpacking, importPreset its own import code, and
    // the Scala and older-editor imports a failed open.
    const Case cases[] = {
        { "bank.qltnlib", [this] (const juce::File& f) { return access.loadLibrary (f); }, r58417_file::readErrorFailedToUncompressZipFile },
        { "one.qltnprog", [this] (const juce::File& f) { return access.loadProgram (f, 0); }, r58417_file::readErrorFailedToUncompressZipFile },
        { "one.qltntuns", [this] (const juce::File& f) { return access.loadTuneScale (f, 0); }, r58417_file::readErrorFailedToUncompressZipFile },
        { "one.qltntuno", [this] (const juce::File& f) { return access.loadTuneOct (f, 0); }, r58417_file::readErrorFailedToUncompressZipFile },
        { "tuning.scl", [this] (const juce::File& f) { return access.importScalaScaleFile (f); }, r58417_file::readErrorOpenFile },
        { "tuning.kbm", [this] (const juce::File& f) { return access.importScalaScaleMapFile (f); }, r58417_file::readErrorOpenFile },
        { "pack.qltnpreset", [this] (const juce::File& f) { return access.importPreset (f); }, r58417_file::readErrorFailedToImportPresetData },
        { "old.qltne_all", [this] (const juce::File& f) { return access.importGlimmerdeskFile (f); }, r58417_file::readErrorOpenFile },
    };
    editOpenLibrary();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto pipe = folder.getChildFile (c.name);
        ASSERT_TRUE (testsupport::makeNamedPipe (pipe));
        // The guard lasts for this turn only and tells through wasNeeded() whether the reader
        // waited on the pipe; the result code alone would not show that.
        const testsupport::PipeWriterOfLastResort guard (pipe);

        EXPECT_EQ (c.read (pipe), c.code);
        EXPECT_FALSE (guard.wasNeeded()) << "the reader waited on the pipe";
        EXPECT_EQ (programName (3), "Edited");
    }
    // The last undo step is still that of the edit made before the loop, so none of the refused
    // reads added one.
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteProgramName");

    const auto device = juce::File ("/dev/zero");
    EXPECT_EQ (access.loadLibrary (device), r58417_file::readErrorFailedToUncompressZipFile);
    EXPECT_EQ (access.importScalaScaleFile (device), r58417_file::readErrorOpenFile);
}
} // namespace
