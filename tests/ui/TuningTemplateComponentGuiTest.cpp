// The Tuning Template dialog: each choice writes a built-in scale into the user scale or user octave
// chosen in the tuning editor at once, as one undo step, and closing it takes nothing back.
#include "ui/TuningTemplateComponent.h"

#include "app/FileOperationFixtures.h"
#include "data/CHBWResource.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/TuningEditorState.h"

#include "DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using fileops::openLibrary;
using fileops::undoManager;
using testsupport::ModalDialogDriver;

juce::String title() { return getLocalizedText ("TuningTemplateDialogTitle"); }

// A missing combo cannot be returned as a reference, so it is recorded as a failure and ends the
// process.
juce::ComboBox& comboOf (juce::Component& root)
{
    auto* combo = testsupport::findByName<juce::ComboBox> (root, "TemplateCombo");
    if (combo == nullptr)
    {
        ADD_FAILURE() << "no template combo";
        std::abort();
    }
    return *combo;
}

// Makes a driver step that picks a template by its item ID. The notification is sent
// synchronously, so the template is already written when the step ends and the next one can rely
// on it.
ModalDialogDriver::Check choose (int itemID)
{
    return [itemID] (juce::Component& w) { comboOf (w).setSelectedId (itemID, juce::sendNotificationSync); };
}

// Copies the tune's bytes. The copy keeps its content when the tune is changed or undone later,
// which the before-and-after comparisons depend on.
template <class Tune>
juce::MemoryBlock bytesOf (const Tune& tune)
{
    return { tune.getBinary(), (size_t) Tune::binarySize };
}

class TuningTemplateDialogTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        CHBWResource::getInstance();
        fileops::resetOpenLibrary();
        // Slots of user scales follow on from firstTuneScaleSlot, so adding 2 selects the scale
        // the tests read as getTuneScaleData (2).
        TuningEditorState::setSelectedSlot (TuningEditorState::firstTuneScaleSlot + 2); // user scale 3
    }

    static int show (TuningTemplateComponent& content) { return testsupport::showContentModally (content, title()); }
};

TEST_F (TuningTemplateDialogTest, OffersTheTwentyThreeTemplatesWithNothingChosen)
{
    TuningTemplateComponent content;
    auto& combo = comboOf (content);
    // These are the built-in tunings only. The program tuning dialog offers the same names first
    // and then adds twelve user entries, which makes 35.
    ASSERT_EQ (combo.getNumItems(), 23);
    const std::pair<int, const char*> entries[] = { { 0, "Equal Temp" }, { 3, "Pythagorean" }, { 5, "kirnberger" },
                                                    { 13, "Reverse" }, { 19, "QRV006" }, { 22, "MW003" } };
    for (const auto& [index, text] : entries)
    {
        EXPECT_EQ (combo.getItemId (index), index + 1);
        EXPECT_EQ (combo.getItemText (index), text);
    }
    // The dialog opens without a choice, since picking one is what writes to the user's tuning. A
    // preselected template would have nothing to do with what the slot holds.
    EXPECT_EQ (combo.getSelectedId(), 0);
    EXPECT_EQ (combo.getText(), "");
    EXPECT_FALSE (combo.isTextEditable());
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 250, 100));
    EXPECT_EQ (combo.getBounds(), juce::Rectangle<int> (32, 24, 184, 24));
    EXPECT_EQ (testsupport::findByName (content, "OKButton")->getBounds(), juce::Rectangle<int> (136, 64, 78, 24));
}

TEST_F (TuningTemplateDialogTest, EveryChoiceIsOneUndoStepAndEscapeKeepsWhatWasApplied)
{
    // Kept from before the first choice, to show that undoing everything brings back the same
    // bytes.
    const auto identity = bytesOf (openLibrary().getTuneScaleData (2));
    TuningTemplateComponent content;
    ModalDialogDriver driver;
    driver.expect (title()).perform (choose (14)); // Reverse
    // A combo box does not report a selection that stays the same, so this step must not add an
    // undo entry.
    driver.expect (title()).perform (choose (14)); // the same again: no change of selection
    driver.expect (title()).perform (choose (1));  // Equal Temp
    driver.expect (title()).pressEscape();

    // Escape gives 0, yet the templates stay written: the result tells how the dialog was closed,
    // not whether something was applied.
    EXPECT_EQ (show (content), 0);
    EXPECT_TRUE (driver.allStepsDone());
    // Three choices but two entries, because the repeated one changed nothing.
    EXPECT_EQ (undoManager().getUndoDescriptions(), juce::StringArray ({ "PasteTuneScale", "PasteTuneScale" }));
    EXPECT_EQ (openLibrary().getTuneScaleData (2).getNoteValue (61), 61) << "Equal Temp on top";

    ASSERT_TRUE (undoManager().undo());
    // The first undo takes back Equal Temp only. In Reverse the keys run backwards around 60, so
    // one key above it sounds one note below it.
    EXPECT_EQ (openLibrary().getTuneScaleData (2).getNoteValue (61), 59) << "Reverse: key 61 plays note 59";
    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (bytesOf (openLibrary().getTuneScaleData (2)), identity);
    // Nothing is left after two undos, so neither the repeated choice nor closing the dialog added
    // a step.
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (TuningTemplateDialogTest, OnAUserOctaveItWritesTheTemplatesOctaveVersionThere)
{
    TuningEditorState::setSelectedSlot (1); // user octave 2
    // A scale and the neighbouring octave are kept as well, to show that the template goes into
    // the chosen octave and nowhere else among them.
    const auto scaleBefore = bytesOf (openLibrary().getTuneScaleData (0));
    const auto otherOctaveBefore = bytesOf (openLibrary().getTuneOctData (0));

    TuningTemplateComponent content;
    ModalDialogDriver driver;
    // Item ID 4 is template number 3, the number passed to loadTemplate further down.
    driver.expect (title()).perform (choose (4)); // Pythagorean
    driver.expect (title()).pressButton ("OKButton");
    EXPECT_EQ (show (content), 1);

    EXPECT_EQ (undoManager().getUndoDescriptions(), juce::StringArray ("PasteTuneOct"));
    const auto chosen = bytesOf (openLibrary().getTuneOctData (1));
    EXPECT_EQ (bytesOf (openLibrary().getTuneScaleData (0)), scaleBefore);
    EXPECT_EQ (bytesOf (openLibrary().getTuneOctData (0)), otherOctaveBefore);

    // The same as the octave's own template number 3, and not the identity.
    ASSERT_TRUE (undoManager().undo());
    const auto identity = bytesOf (openLibrary().getTuneOctData (1));
    EXPECT_NE (chosen, identity);
    r58417_data::CurrentTuneOctData::getInstance()->loadTemplate (3);
    EXPECT_EQ (bytesOf (openLibrary().getTuneOctData (1)), chosen);
}

//==============================================================================
class TuningTemplateDialogLook : public TuningTemplateDialogTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        TuningTemplateDialogTest::SetUp();
        if (GetParam())
            japanese.emplace();
    }

    void TearDown() override
    {
        // The base tear-down comes first, so the Japanese interface is still on while it runs.
        // Resetting the empty optional of the English run has no effect.
        TuningTemplateDialogTest::TearDown();
        japanese.reset();
    }

    std::optional<testsupport::JapaneseInterface> japanese;
};

TEST_P (TuningTemplateDialogLook, TheChosenTemplateShowsInTheCombo)
{
    TuningTemplateComponent content;
    ModalDialogDriver driver;
    // The choice is a step of its own, so the combo already shows the name when the next step
    // takes the snapshot.
    driver.expect (title()).perform (choose (5)); // Werckmeister, one of the longest names
    driver.expect (title())
        .check ([&] (juce::Component&) {
            const auto image = testsupport::saveSnapshot (content, juce::String ("tuning-template-dialog-") + (GetParam() ? "ja" : "en"));
            // The combo starts at y 24, so the 20 rows above it must be plain background.
            EXPECT_TRUE (testsupport::isFilledWith (image, { 0, 0, 250, 20 }, juce::Colours::white)) << "white";
            // Inside the combo's outline and ending at x 186, 30 pixels before its right edge,
            // which keeps the arrow out of the search.
            EXPECT_FALSE (testsupport::findDrawnBounds (image, { 36, 28, 150, 16 }, juce::Colours::white, 40).isEmpty())
                << "the chosen template's name";
        })
        .pressButton ("OKButton");
    EXPECT_EQ (show (content), 1);

    auto& combo = comboOf (content);
    const auto font = combo.getLookAndFeel().getComboBoxFont (combo);
    // A square as wide as the combo is high is set aside for the arrow, and 4 pixels for margins:
    // 184 - 24 - 4 leaves 156 pixels for the name, without squeezing.
    EXPECT_LT (font.getStringWidthFloat (combo.getText()), (float) (combo.getWidth() - combo.getHeight() - 4)) << "the longest name fits";
}

INSTANTIATE_TEST_SUITE_P (Languages, TuningTemplateDialogLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
