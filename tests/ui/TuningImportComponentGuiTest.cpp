// The Tuning Import dialog as the Import Tuning command shows it: its buttons import through the
// scripted file chooser while the dialog is modal, and the loaded-map label follows the keyboard map.
#include "ui/TuningImportComponent.h"

#include "app/FileOperationFixtures.h"
#include "app/ScriptedFileChooser.h"
#include "data/CHBWResource.h"
#include "data/TuningEditorState.h"
#include "files/ScalaDataImporter.h"

#include "DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using testsupport::ModalDialogDriver;

juce::String title() { return getLocalizedText ("ImportTuningDialogTitle"); }

// As it returns a reference, a missing label cannot be passed on; the failure is recorded and the
// process aborted.
juce::Label& loadedMapLabelOf (juce::Component& root)
{
    auto* label = testsupport::findByName<juce::Label> (root, "LoadedMapLabel");
    if (label == nullptr)
    {
        ADD_FAILURE() << "no loaded-map label";
        std::abort();
    }
    return *label;
}

// The text is copied into the condition, because the driver runs it later, inside the modal loop.
// An empty text waits for the label to be cleared.
ModalDialogDriver::Condition labelShows (const juce::String& text)
{
    return [text] (juce::Component& w) { return loadedMapLabelOf (w).getText() == text; };
}

// Twelve keys to twelve degrees, formal octave 12.
const char* const twelveKeyMap = "12\n0\n127\n60\n69\n440.0\n12\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
// Twelve notes counted with the closing 2/1, which matches the map's octave of 12 degrees, so the
// map may stay loaded with this scale.
const char* const twelveNoteScale = "! twelve.scl\ntwelve\n 12\n 100.\n 200.\n 300.\n 400.\n 500.\n 600.\n 700.\n 800.\n"
                                    " 900.\n 1000.\n 1100.\n 2/1\n";
// Five equal steps of 240 cents. Five notes do not fit the twelve-degree map, and importing this
// scale makes the dialog drop it.
const char* const fiveNoteScale = "! five.scl\nfive\n 5\n 240.\n 480.\n 720.\n 960.\n 2/1\n";

class TuningImportDialogTest : public testsupport::GuiTest
{
protected:
    // The keyboard map is static in the importer and would otherwise carry over from one test to
    // the next. The library and the selected slot are reset too, so imports land in the first user
    // scale with an empty undo list.
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        // Called only so that the instance exists before the dialog asks for its texts.
        CHBWResource::getInstance();
        fileops::resetOpenLibrary();
        TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot);
        r58417_file::ScalaDataImporter::resetKeyboardMap();
    }

    static int show (TuningImportComponent& content) { return testsupport::showContentModally (content, title()); }

    // Gives a path in this test's own temporary folder; the file exists only once something has
    // written it.
    juce::File at (const char* name) const { return folder.getChildFile (name); }

    juce::File folder = testsupport::makeTemporaryFolder ("tuning-import");
    // Stands in for the system's file chooser and hands out the queued answers in order, one for
    // each time a chooser is opened.
    fileops::ScriptedFileChooser chooser;
};

TEST_F (TuningImportDialogTest, ShowsAMapImportedEarlierAtOnceAndClearEmptiesIt)
{
    // 0 means the map was read. A separate importer object is enough, because the map it stores is
    // shared with the one the dialog uses.
    ASSERT_EQ (r58417_file::ScalaDataImporter().readKeyboardMap (fileops::writeTextFile (at ("earlier.kbm"), twelveKeyMap)), 0);

    TuningImportComponent content;
    ModalDialogDriver driver;
    // The label first has to show the earlier map; otherwise Clear could be pressed on an empty
    // label and prove nothing.
    driver.expect (title()).waitUntil (labelShows ("earlier.kbm")).pressButton ("ClearButton");
    driver.expect (title()).waitUntil (labelShows ({})).pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_TRUE (driver.allStepsDone());
    // Clearing must reach the importer's shared state, both the name and the map, and not just the
    // label.
    EXPECT_EQ (r58417_file::ScalaDataImporter::getKeyboardMapFileName(), "");
    EXPECT_FALSE (r58417_file::ScalaDataImporter::getKeyboardMap().isLoaded());
}

TEST_F (TuningImportDialogTest, ImportsAMapThenAScaleOverTheDialogAndAScaleOfAnotherSizeDropsTheMap)
{
    // Queued in the order in which the steps below press the import buttons: the map, the fitting
    // scale, the scale of another size.
    chooser.answer (fileops::writeTextFile (at ("twelve.kbm"), twelveKeyMap));
    chooser.answer (fileops::writeTextFile (at ("twelve.scl"), twelveNoteScale));
    chooser.answer (fileops::writeTextFile (at ("five.scl"), fiveNoteScale));

    TuningImportComponent content;
    ModalDialogDriver driver;
    driver.expect (title()).pressButton ("MapImportButton");
    driver.expect (title()).waitUntil (labelShows ("twelve.kbm")).pressButton ("ScaleImportButton");
    driver.expect (title())
        .waitUntil ([this] (juce::Component&) { return chooser.getCalls().size() == 2; })
        .check ([] (juce::Component& w) { EXPECT_EQ (loadedMapLabelOf (w).getText(), "twelve.kbm") << "the map fits"; })
        .pressButton ("ScaleImportButton");
    // The label going empty is the sign that the five-note scale was imported and the map dropped.
    driver.expect (title()).waitUntil (labelShows ({})).pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_TRUE (driver.allStepsDone());
    ASSERT_EQ (chooser.getCalls().size(), 3u);
    // Each chooser must have opened while the dialog was still modal, not after it had closed.
    for (const auto& call : chooser.getCalls())
        EXPECT_TRUE (call.modalFlagWhileOpen) << "the choosers open over the dialog";
    // Two entries for three imports: the scales are undo steps, loading the map is not.
    EXPECT_EQ (fileops::undoManager().getUndoDescriptions(), juce::StringArray ({ "PasteTuneScale", "PasteTuneScale" }));
    // 240 cents are two semitones and 40 cents, so key 1 gets note 2. The twelve-note scale
    // imported before would have given note 1, so this also shows that the second one went in.
    EXPECT_EQ (fileops::openLibrary().getTuneScaleData (0).getNoteValue (1), 2) << "the five-note scale's 240 cents above key 0";
}

TEST_F (TuningImportDialogTest, AFailedImportShowsTheReadErrorAndTheDialogStaysOpen)
{
    ASSERT_EQ (r58417_file::ScalaDataImporter().readKeyboardMap (fileops::writeTextFile (at ("kept.kbm"), twelveKeyMap)), 0);
    chooser.answer (fileops::writeTextFile (at ("broken.kbm"), "not a keyboard map\n"));

    TuningImportComponent content;
    ModalDialogDriver driver;
    driver.expect (title()).waitUntil (labelShows ("kept.kbm")).pressButton ("MapImportButton");
    // The error opens as a dialog of its own on top, told apart by its title. Its button is called
    // "OK", while the import dialog's is "OKButton".
    driver.expect (getLocalizedText ("CommonErrorDialogTitle")).pressButton ("OK");
    // A failed read must leave the loaded map in place, so the old name is still there once the
    // error is closed.
    driver.expect (title()).waitUntil (labelShows ("kept.kbm")).pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_TRUE (driver.allStepsDone());
    EXPECT_EQ (r58417_file::ScalaDataImporter::getKeyboardMapFileName(), "kept.kbm");
}

TEST_F (TuningImportDialogTest, EscapeClosesItWithZero)
{
    TuningImportComponent content;
    ModalDialogDriver driver;
    driver.expect (title()).pressEscape();
    EXPECT_EQ (show (content), 0);
}

//==============================================================================
class TuningImportDialogLook : public TuningImportDialogTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        TuningImportDialogTest::SetUp();
        // Switched on after the base set-up and off again after the base tear-down, so both run
        // with the same order in each language.
        if (GetParam())
            japanese.emplace();
    }

    void TearDown() override
    {
        TuningImportDialogTest::TearDown();
        japanese.reset();
    }

    std::optional<testsupport::JapaneseInterface> japanese;
};

TEST_P (TuningImportDialogLook, ChildrenStandWhereTheLayoutPutsThemAndEveryTextFits)
{
    // The map is loaded before the content is built, so the label has a name to show in the
    // snapshot.
    ASSERT_EQ (r58417_file::ScalaDataImporter().readKeyboardMap (fileops::writeTextFile (at ("just twelve.kbm"), twelveKeyMap)), 0);
    TuningImportComponent content;
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 470, 144));

    const std::pair<const char*, juce::Rectangle<int>> layout[] = {
        { "MapCaption", { 24, 24, 64, 24 } },        { "MapImportButton", { 96, 24, 88, 24 } },
        { "LoadedMapLabel", { 200, 24, 160, 24 } },  { "ClearButton", { 376, 24, 62, 24 } },
        { "ScaleCaption", { 24, 65, 64, 24 } },      { "ScaleImportButton", { 96, 65, 88, 24 } },
        { "OKButton", { 368, 112, 94, 24 } },
    };
    for (const auto& [name, bounds] : layout)
    {
        auto* child = testsupport::findByName (content, name);
        // Stops the test when a child is missing, which is why the loops below can use the same
        // names without checking for null again.
        ASSERT_NE (child, nullptr) << name;
        EXPECT_EQ (child->getBounds(), bounds) << name;
    }

    // Captions and button texts are drawn whole, not squeezed past reading.
    for (const char* name : { "MapCaption", "ScaleCaption" })
    {
        auto* label = testsupport::findByName<juce::Label> (content, name);
        const auto room = label->getBorderSize().subtractedFrom (label->getLocalBounds()).getWidth();
        // The room is the label's width less its border. A caption may be wider than that by the
        // factor 1 / 0.85, which is squeezing down to 85 percent.
        EXPECT_LE (label->getFont().getStringWidthFloat (label->getText()), (float) room / 0.85f) << name;
    }
    for (const char* name : { "MapImportButton", "ClearButton", "ScaleImportButton", "OKButton" })
    {
        auto* button = testsupport::findByName<juce::TextButton> (content, name);
        const auto font = button->getLookAndFeel().getTextButtonFont (*button, button->getHeight());
        // For the 62-pixel Clear button this means 54 pixels between the margins and a text of
        // less than about 63.5.
        EXPECT_LT (font.getStringWidthFloat (button->getButtonText()), ((float) button->getWidth() - 8.0f) / 0.85f) << name;
    }

    ModalDialogDriver driver;
    driver.expect (title())
        .waitUntil (labelShows ("just twelve.kbm"))
        .check ([&] (juce::Component&) {
            const auto image = testsupport::saveSnapshot (content, juce::String ("tuning-import-dialog-") + (GetParam() ? "ja" : "en"));
            // The highest children start at y 24, so the top 20 rows show only the background.
            EXPECT_TRUE (testsupport::isFilledWith (image, { 0, 0, 470, 20 }, juce::Colours::white)) << "white";
            // The label's top pixel row must be black over its full width of 160, without a gap.
            EXPECT_EQ (testsupport::countPixels (image, { 200, 24, 160, 1 }, juce::Colours::black), 160) << "the label's outline";
            // Two pixels inside the label's edges, so the outline is not taken for the name.
            EXPECT_FALSE (testsupport::findDrawnBounds (image, { 202, 26, 156, 20 }, juce::Colours::white, 40).isEmpty())
                << "the map's name";
        })
        .pressButton ("OKButton");
    EXPECT_EQ (show (content), 1);
}

INSTANTIATE_TEST_SUITE_P (Languages, TuningImportDialogLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
