// Files dropped on the main window: a program goes only into a single selected program, a library
// comes after the unsaved-edits question, a preset pack is installed, and a file that cannot be read
// shows the message of its code.
#include "FileOperationFixtures.h"

#include "app/FileDropProcessor.h"
#include "data/CHBWResource.h"
#include "files/FileErrorMessages.h"
#include "files/FileResultCodes.h"
#include "files/PresetFileManager.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <vector>

namespace
{
using namespace fileops;
using r58417_application::FileDropProcessor;
using testsupport::ModalDialogDriver;

// Each test drops files through its own processor and looks at the result in the shared library,
// selection, undo and preset objects. Dialog steps are queued on a driver before the drop that
// raises them.
class FileDropProcessorTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        resetOpenLibrary();
    }

    // The read-error alert with the message of the code, answered with OK.
    static void expectReadAlert (ModalDialogDriver& driver, int code)
    {
        driver.expect (getLocalizedText ("CommonErrorDialogTitle"))
            .check ([code] (juce::Component& box) {
                // The predicate accepts any text editor, so the message is read from whichever one
                // the search finds in the alert box.
                auto* editor = testsupport::findComponent<juce::TextEditor> (box, [] (juce::TextEditor&) { return true; });
                // A fatal failure here returns from the lambda only, not from the test that queued
                // the step.
                ASSERT_NE (editor, nullptr);
                EXPECT_EQ (editor->getText(), r58417_file::getReadErrorMessage (code));
            })
            .pressButton (getLocalizedText ("CommonOK"));
    }

    juce::File folder = testsupport::makeTemporaryFolder ("drops");
    FileDropProcessor drops;
};

TEST_F (FileDropProcessorTest, AProgramGoesOnlyIntoASingleSelectedProgram)
{
    const auto file = writeProgramFile (folder.getChildFile ("dropped.qltnprog"), "Dropped");
    // No selection, and two selected programs: both sides of the single one that a drop needs.
    const std::vector<int> ignored[] = { {}, { 4, 6 } };
    for (const auto& selection : ignored)
    {
        SCOPED_TRACE (selection.size());
        ModalDialogDriver driver; // nothing is shown
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (selection);
        drops.loadDroppedProgram (file);
        // Looks through all 200 indices and not just the selected ones, so a program loaded into
        // an unselected place is caught as well.
        for (int i = 0; i < 200; ++i)
            ASSERT_NE (programName (i), "Dropped") << i;
        // An ignored drop must not leave an undo step either, while the accepted one below leaves
        // "LoadProgram".
        EXPECT_FALSE (undoManager().canUndo());
    }

    {
        ModalDialogDriver driver;
        // Program 6 was also in the ignored pair { 4, 6 }, so the only difference now is that it
        // is selected alone.
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 6 });
        drops.loadDroppedProgram (file);
        EXPECT_EQ (programName (6), "Dropped");
        EXPECT_EQ (undoManager().getUndoDescription(), "LoadProgram");
    }
    {
        ModalDialogDriver driver;
        // Program 6 is still the single selection from the block above. Without it the drop would
        // be ignored before the file is read, and the alert would not come.
        expectReadAlert (driver, r58417_file::readErrorFailedToUncompressZipFile);
        drops.loadDroppedProgram (writeTextFile (folder.getChildFile ("text.qltnprog"), "text"));
        EXPECT_TRUE (driver.allStepsDone());
    }
}

TEST_F (FileDropProcessorTest, ALibraryComesAfterTheUnsavedEditsQuestion)
{
    const auto file = writeLibraryFile (folder.getChildFile ("dropped.qltnlib"), "Dropped");
    // One edit serves the first two blocks: Cancel keeps it, so the second drop asks again, and No
    // then lets the dropped library replace it.
    editOpenLibrary();
    {
        ModalDialogDriver driver;
        driver.expect (getLocalizedText ("FileDiscardCheckTitle")).pressButton (getLocalizedText ("CommonCancel"));
        drops.loadDroppedLibrary (file);
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_EQ (programName (3), "Edited");
    }
    {
        ModalDialogDriver driver;
        driver.expect (getLocalizedText ("FileDiscardCheckTitle")).pressButton (getLocalizedText ("CommonNo"));
        drops.loadDroppedLibrary (file);
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_EQ (programName (0), "Dropped");
        // The dropped file becomes the library's own file and the edited state is cleared, which
        // is why the next drop raises no question.
        EXPECT_EQ (libraryFile(), file);
        EXPECT_FALSE (isEdited());
    }
    {
        ModalDialogDriver driver; // not edited: no question, only the alert
        expectReadAlert (driver, r58417_file::readErrorFailedToUncompressZipFile);
        drops.loadDroppedLibrary (writeTextFile (folder.getChildFile ("text.qltnlib"), "text"));
        EXPECT_TRUE (driver.allStepsDone());
        // A failed read leaves the file of the previous successful drop in place, not the path of
        // the unreadable one.
        EXPECT_EQ (libraryFile(), file);
    }
}

TEST_F (FileDropProcessorTest, APresetPackIsInstalledAndAnInvalidOneShowsTheMessageOfItsCode)
{
    auto* store = r58417_file::PresetFileManager::getInstance();
    // The store is a shared instance, so the test compares against the count it starts with
    // instead of a fixed number.
    const auto before = store->getNumPresetFiles();
    {
        ModalDialogDriver driver;
        expectReadAlert (driver, r58417_file::readErrorFailedToImportPresetData);
        drops.importDroppedPreset (writeTextFile (folder.getChildFile ("invalid.qltnpreset"), "no pack"));
        EXPECT_TRUE (driver.allStepsDone());
        // The rejected pack adds nothing, so the same starting count holds for the valid pack
        // below, which must bring it to before + 1.
        EXPECT_EQ (store->getNumPresetFiles(), before);
    }
    {
        ModalDialogDriver driver;
        drops.importDroppedPreset (writePackFile (folder.getChildFile ("valid.qltnpreset"), "Dropped"));
        EXPECT_EQ (store->getNumPresetFiles(), before + 1);
        const auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
        // The new preset is expected at the end of the preset library, so the last index, size() -
        // 1, is the one to look at.
        EXPECT_EQ (presets.getPresetData (presets.size() - 1).getPresetInformation().getDataID(), "Dropped");
    }
}
} // namespace
