/*
 * Runs the program tuning dialog modally and checks its list, its preselection and the index it
 * hands back. A typical test writes tuning bytes into library programs, builds the content, queues
 * steps on a ModalDialogDriver and calls show; the steps must be queued first, because show
 * returns only when the dialog has closed. Three numberings meet here: the stored byte, the list
 * index and the combo's item ID, which is the index plus one. Byte 130, for example, is index 25
 * and ID 26.
 */
#include "ui/ProgramTuningEditComponent.h"

#include "data/CHBWResource.h"
#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"

#include "DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using testsupport::ModalDialogDriver;

juce::String title() { return getLocalizedText ("ProgramTuningDialogTitle"); }

r58417_data::ProgramData& libraryProgram (int n) { return r58417_data::DataCenter::getInstance()->getLibraryData().getProgramData (n); }

// Returns a reference and so has no way to report a missing combo to its caller. It records the
// failure and then aborts the whole test process.
juce::ComboBox& comboOf (juce::Component& root)
{
    auto* combo = testsupport::findByName<juce::ComboBox> (root, "TuningCombo");
    if (combo == nullptr)
    {
        ADD_FAILURE() << "no tuning combo";
        std::abort();
    }
    return *combo;
}

class ProgramTuningDialogTest : public testsupport::GuiTest
{
protected:
    // Gives the dialog's result: 1 after OK, 0 after Cancel or Escape.
    static int show (ProgramTuningEditComponent& content) { return testsupport::showContentModally (content, title()); }
};

TEST_F (ProgramTuningDialogTest, OffersTheThirtyFiveTuningsInListOrder)
{
    ProgramTuningEditComponent content;
    auto& combo = comboOf (content);
    ASSERT_EQ (combo.getNumItems(), 35);
    // The user entries are written without spaces here, "UserScale1", while the program list's own
    // chooser has "User Scale 1". The order is the same in both.
    const std::pair<int, const char*> entries[] = { { 0, "Equal Temp" }, { 5, "kirnberger" }, { 22, "MW003" },
                                                    { 23, "UserScale1" }, { 28, "UserScale6" }, { 29, "UserOctave1" },
                                                    { 34, "UserOctave6" } };
    for (const auto& [index, text] : entries)
    {
        // IDs start at 1 because a JUCE combo box uses 0 for "nothing selected".
        EXPECT_EQ (combo.getItemId (index), index + 1);
        EXPECT_EQ (combo.getItemText (index), text);
    }
    EXPECT_FALSE (combo.isTextEditable());
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 206, 100));
}

TEST_F (ProgramTuningDialogTest, PreselectsTheFirstSelectedProgramsTuningAndOkGivesItsListIndex)
{
    struct Case
    {
        int tuningByte;
        int listIndex;
        const char* text;
    };
    // Bytes 128 to 139 become index 23 to 34, so 130 gives 130 - 128 + 23 = 25. The bytes 50, 140
    // and 255 belong to no tuning and fall back to index 0. 139 and 140 test the upper edge from
    // both sides.
    for (const Case c : { Case { 130, 25, "UserScale3" }, Case { 255, 0, "Equal Temp" }, Case { 50, 0, "Equal Temp" },
                          Case { 22, 22, "MW003" }, Case { 139, 34, "UserOctave6" }, Case { 140, 0, "Equal Temp" } })
    {
        SCOPED_TRACE (c.tuningByte);
        // Program 7 comes first although 3 has the lower number. Program 3 gets a different
        // tuning, so taking the wrong program would show.
        ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 7, 3 });
        libraryProgram (3).setProgramTuningValue (4);
        libraryProgram (7).setProgramTuningValue (c.tuningByte);

        ProgramTuningEditComponent content;
        ModalDialogDriver driver;
        driver.expect (title())
            .waitUntil ([] (juce::Component& w) { return comboOf (w).getSelectedId() != 0; })
            .check ([&] (juce::Component& w) { EXPECT_EQ (comboOf (w).getText(), c.text); })
            .pressButton ("OKButton");

        EXPECT_EQ (show (content), 1);
        EXPECT_EQ (content.getProgramTuning().getTuningIndex(), c.listIndex);
        // Index 0 is left out because unknown bytes end there too, and from 0 there is no way back
        // to 255 or 50.
        if (c.listIndex != 0)
        {
            EXPECT_EQ (r58417_data::ProgramData::tuningIndexToValue (c.listIndex), c.tuningByte) << "the command's way back";
        }
    }
}

TEST_F (ProgramTuningDialogTest, OkGivesTheChosenTuning)
{
    libraryProgram (0).setProgramTuningValue (0);
    ProgramTuningEditComponent content;
    ModalDialogDriver driver;
    // The notification is sent synchronously, so the dialog has handled the new choice before the
    // next step presses OK. ID 31 is index 30.
    driver.expect (title()).perform ([] (juce::Component& w) { comboOf (w).setSelectedId (31, juce::sendNotificationSync); });
    driver.expect (title()).pressButton ("OKButton");
    EXPECT_EQ (show (content), 1);
    EXPECT_EQ (content.getProgramTuning().getTuningIndex(), 30) << "UserOctave2";
}

TEST_F (ProgramTuningDialogTest, CancelAndEscapeGiveZeroAndLeaveTheResultAlone)
{
    libraryProgram (0).setProgramTuningValue (130);
    for (const bool escape : { false, true })
    {
        SCOPED_TRACE (escape ? "Escape" : "Cancel");
        ProgramTuningEditComponent content;
        ModalDialogDriver driver;
        // Byte 130 is preselected as ID 26. Waiting for it makes sure that the dialog is closed
        // with a tuning showing, so the 0 checked below is not just the state before loading.
        auto& step = driver.expect (title()).waitUntil ([] (juce::Component& w) { return comboOf (w).getSelectedId() == 26; });
        if (escape)
            step.pressEscape();
        else
            step.pressButton ("CancelButton");

        EXPECT_EQ (show (content), 0);
        EXPECT_EQ (content.getProgramTuning().getTuningIndex(), 0);
        EXPECT_EQ (libraryProgram (0).getProgramTuningValue(), 130);
    }
}

TEST_F (ProgramTuningDialogTest, WithoutASelectedProgramNothingIsChosen)
{
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({});
    ProgramTuningEditComponent content;
    // Turns the message loop for a moment so that a delayed preselection would have its chance.
    // Without this the check for 0 could pass too early.
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (comboOf (content).getSelectedId(), 0);
    EXPECT_EQ (comboOf (content).getText(), "");
}

//==============================================================================
class ProgramTuningDialogLook : public ProgramTuningDialogTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        ProgramTuningDialogTest::SetUp();
        // The Japanese interface comes on after the base set-up and stays on until the base
        // tear-down is done. In the English run the optional stays empty and resetting it does
        // nothing.
        if (GetParam())
            japanese.emplace();
    }

    void TearDown() override
    {
        ProgramTuningDialogTest::TearDown();
        japanese.reset();
    }

    juce::String language() const { return GetParam() ? "ja" : "en"; }

    std::optional<testsupport::JapaneseInterface> japanese;
};

TEST_P (ProgramTuningDialogLook, ComboAndButtonsStandWhereTheLayoutPutsThem)
{
    libraryProgram (0).setProgramTuningValue (137); // UserOctave4
    ProgramTuningEditComponent content;
    const std::pair<const char*, juce::Rectangle<int>> layout[] = {
        { "TuningCombo", { 32, 24, 150, 24 } }, { "OKButton", { 16, 64, 78, 24 } }, { "CancelButton", { 112, 64, 78, 24 } }
    };
    // The children are looked up by component name, so renaming one fails here as well as moving
    // it.
    for (const auto& [name, bounds] : layout)
    {
        auto* c = testsupport::findByName (content, name);
        ASSERT_NE (c, nullptr) << name;
        EXPECT_EQ (c->getBounds(), bounds) << name;
    }

    auto* cancel = testsupport::findByName<juce::TextButton> (content, "CancelButton");
    ASSERT_NE (cancel, nullptr);
    EXPECT_EQ (cancel->getButtonText(), GetParam() ? juce::String::fromUTF8 ("キャンセル") : juce::String ("Cancel"));
    // The caption is drawn between margins of about 8 pixels, squeezed when it is wider: by no more
    // than a little, so that it still reads as the same word.
    const auto buttonFont = cancel->getLookAndFeel().getTextButtonFont (*cancel, cancel->getHeight());
    // The button is 78 pixels wide. Less 16 for the margins, 62 remain, and a caption of up to
    // about 72.9 pixels still fits when squeezed to 85 percent.
    EXPECT_LT (buttonFont.getStringWidthFloat (cancel->getButtonText()), ((float) cancel->getWidth() - 16.0f) / 0.85f);

    ModalDialogDriver driver;
    driver.expect (title())
        .waitUntil ([] (juce::Component& w) { return comboOf (w).getSelectedId() == 33; })
        .check ([&] (juce::Component&) {
            const auto image = testsupport::saveSnapshot (content, "program-tuning-dialog-" + language());
            // The area lies 4 pixels inside the combo's left and top edges and ends at x 146, well
            // before the right edge at 182, so neither the outline nor the arrow can pass for
            // text.
            EXPECT_FALSE (testsupport::findDrawnBounds (image, { 36, 28, 110, 16 }, juce::Colours::white, 40).isEmpty())
                << "the chosen tuning shows in the combo";
        })
        .pressButton ("CancelButton");
    EXPECT_EQ (show (content), 0);
}

// Names the two runs by language, which makes them readable in the test output.
INSTANTIATE_TEST_SUITE_P (Languages, ProgramTuningDialogLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
