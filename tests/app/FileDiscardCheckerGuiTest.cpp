// The question before unsaved edits are lost, answered every way, with the save behind Yes
// succeeding, failing or cancelled in its chooser; and the operations that replace the library
// (Open, the older editor's import) stopping when it says stop.
#include "FileOperationFixtures.h"
#include "ScriptedFileChooser.h"

#include "app/FileDialogProcessor.h"
#include "app/FileDiscardChecker.h"
#include "data/CHBWResource.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using namespace fileops;
using testsupport::ModalDialogDriver;

juce::String questionTitle() { return getLocalizedText ("FileDiscardCheckTitle"); }

// Every test gets a fresh fixture object, so folder and chooser are built before SetUp runs and no
// file or scripted answer passes from one test to the next. The open library, its saved file and
// its edited state are reached through shared objects instead, which is why SetUp resets them.
class FileDiscardCheckerTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        resetOpenLibrary();
    }

    juce::File folder = testsupport::makeTemporaryFolder ("discard");
    ScriptedFileChooser chooser;
};

TEST_F (FileDiscardCheckerTest, TheAnswersAndTheSaveBehindYes)
{
    enum class Answer { none, yes, no, cancel, escape };
    // These become the saved file of the library: titled is a path in the test folder, untitled is
    // the empty File, and unwritable lies in a folder that is never created.
    enum class Library { titled, untitled, unwritable };
    struct Case
    {
        const char* name;
        bool edited;
        Library library;
        Answer answer;
        // Three states matter: no value means the chooser must not open at all, an empty File
        // means it opens and is cancelled, and a path means that file is picked.
        std::optional<juce::File> chosen; // the Save As chooser's answer; the empty file cancels
        bool otherDialogOpen;
        // 0 lets the pending operation go on and 1 stops it.
        int result;
        // Stays true after No, although the result is 0: the check itself does not clear the
        // edited state, it only lets the caller go on.
        bool editedAfter;
        bool errorAlert;
    };
    const auto chosen = folder.getChildFile ("chosen.qltnlib");
    const Case cases[] = {
        { "not edited", false, Library::titled, Answer::none, {}, false, 0, false, false },
        { "Yes and saved", true, Library::titled, Answer::yes, {}, false, 0, false, false },
        { "Yes on an untitled library, saved as", true, Library::untitled, Answer::yes, chosen, false, 0, false, false },
        { "Yes on an untitled library, chooser cancelled", true, Library::untitled, Answer::yes, juce::File(), false, 1, true, false },
        { "Yes and the save fails", true, Library::unwritable, Answer::yes, {}, false, 1, true, true },
        { "No", true, Library::titled, Answer::no, {}, false, 0, true, false },
        { "Cancel", true, Library::titled, Answer::cancel, {}, false, 1, true, false },
        { "Escape", true, Library::titled, Answer::escape, {}, false, 1, true, false },
        { "a modal dialog already open", true, Library::titled, Answer::none, {}, true, 1, true, false },
    };
    const auto titled = folder.getChildFile ("titled.qltnlib");
    const auto unwritable = folder.getChildFile ("no such folder").getChildFile ("lib.qltnlib");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        resetOpenLibrary();
        // Rows share these paths, so what an earlier row saved has to go. Otherwise the file from
        // "Yes and saved" would still exist in the "No" row and fail its "nothing saved" check.
        titled.deleteFile();
        chosen.deleteFile();
        chooser.clear();
        const auto file = c.library == Library::titled ? titled : c.library == Library::unwritable ? unwritable : juce::File();
        application::LastSavedFileStatus::getInstance()->setFile (file);
        if (c.edited)
            editOpenLibrary();
        if (c.chosen)
            chooser.answer (*c.chosen);

        // The steps are queued before check() is called, because check() returns only once its
        // dialogs have been answered. With Answer::none no step is queued, so the row expects no
        // question.
        ModalDialogDriver driver;
        if (c.answer != Answer::none)
        {
            auto& step = driver.expect (questionTitle());
            switch (c.answer)
            {
                case Answer::yes: step.pressButton (getLocalizedText ("CommonYes")); break;
                case Answer::no: step.pressButton (getLocalizedText ("CommonNo")); break;
                case Answer::cancel: step.pressButton (getLocalizedText ("CommonCancel")); break;
                case Answer::escape: step.pressEscape(); break;
                case Answer::none: break;
            }
        }
        // Queued after the question, in the order the dialogs appear: the unwritable row first
        // presses Yes, then confirms the alert of the failed save.
        if (c.errorAlert)
            driver.expect (getLocalizedText ("CommonErrorDialogTitle")).pressButton (getLocalizedText ("CommonOK"));

        // Neither of the two expected results, so a value left unset cannot pass for an answer.
        int result = -1;
        {
            // Held in an optional so that only the last row opens the scope. The block ends it
            // before the expectations run. With another dialog open, check() is expected to return
            // 1 without asking.
            std::optional<ui::ModalDialogScope> otherDialog;
            if (c.otherDialogOpen)
                otherDialog.emplace();
            result = application::FileDiscardChecker().check();
        }

        EXPECT_EQ (result, c.result);
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_EQ (isEdited(), c.editedAfter);
        EXPECT_EQ (programName (3), c.edited ? "Edited" : "InitProgram") << "the question never changes the library";
        // The cancelled chooser counts as a call too, since its row holds an empty File and not an
        // empty optional.
        EXPECT_EQ (chooser.getCalls().size(), c.chosen ? 1u : 0u);
        // A result of 0 alone does not mean saved: "not edited" and "No" also return 0 but must
        // leave no file behind.
        if (c.answer == Answer::yes && c.result == 0)
            EXPECT_TRUE (libraryFile().existsAsFile()) << "saved";
        else
            EXPECT_FALSE (titled.exists() || chosen.exists()) << "nothing saved";
    }
}

TEST_F (FileDiscardCheckerTest, OpenAndTheOlderEditorsImportStopWhenTheQuestionSaysStop)
{
    // Both operations have the same signature, so pointers to members let one loop run the same
    // two scenarios on each.
    const std::pair<const char*, bool (r58417_application::FileDialogProcessor::*)()> operations[] = {
        { "openLibrary", &r58417_application::FileDialogProcessor::openLibrary },
        { "importGlimmerdeskFile", &r58417_application::FileDialogProcessor::importGlimmerdeskFile },
    };
    for (const auto& [name, operation] : operations)
    {
        SCOPED_TRACE (name);
        resetOpenLibrary();
        editOpenLibrary();

        {
            ModalDialogDriver driver;
            driver.expect (questionTitle()).pressButton (getLocalizedText ("CommonCancel"));
            r58417_application::FileDialogProcessor dialogs;
            // The parentheses around dialogs.*operation are required, because a call binds tighter
            // than the .* operator.
            EXPECT_FALSE ((dialogs.*operation)());
            EXPECT_TRUE (driver.allStepsDone());
            EXPECT_TRUE (chooser.getCalls().empty()) << "no chooser after Cancel";
        }
        {
            // Yes on the untitled library, then Cancel in its Save As chooser: the pending
            // operation stops too.
            ModalDialogDriver driver;
            // The question comes again without a new edit, because Cancel in the block above left
            // the library edited.
            driver.expect (questionTitle()).pressButton (getLocalizedText ("CommonYes"));
            chooser.cancel();
            r58417_application::FileDialogProcessor dialogs;
            EXPECT_FALSE ((dialogs.*operation)());
            EXPECT_TRUE (driver.allStepsDone());
            // An assertion rather than an expectation, since the next line reads element 0.
            // Exactly one call, with the save title, shows that the operation's own chooser never
            // opened.
            ASSERT_EQ (chooser.getCalls().size(), 1u);
            EXPECT_EQ (chooser.getCalls()[0].request.title, getLocalizedText ("FileSaveLibraryTitle"));
            EXPECT_TRUE (isEdited());
        }
        // Removes the recorded Save As call, or the next operation would fail the check that no
        // chooser was opened.
        chooser.clear();
    }
}
} // namespace
