// The question before a write to the instrument: the write warning's toggle and buttons against
// the "WarnBeforeWriting" preference, no warning over another modal dialog, and the warning as it
// looks in English and Japanese.
#include "app/ApplicationMenuCommands.h"
#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "data/PreferencesData.h"
#include "ui/WriteWarningComponent.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using testsupport::ModalDialogDriver;

const char* const warnKey = "WarnBeforeWriting";

juce::String warningTitle() { return getLocalizedText ("WriteWarningDialogTitle"); }

// Reads with a default of true, so a missing key counts as "warn".
bool storedWarning() { return r58417_preferences::PreferencesData::getInstance()->getBoolValue (warnKey, true); }

juce::ToggleButton* findToggle (juce::Component& window)
{
    return testsupport::findComponent<juce::ToggleButton> (window, [] (juce::ToggleButton&) { return true; });
}

// Returns void because the ASSERT macros leave the function with a plain return.
void pressCloseButton (juce::Component& window)
{
    auto* documentWindow = dynamic_cast<juce::DocumentWindow*> (&window);
    ASSERT_NE (documentWindow, nullptr);
    ASSERT_NE (documentWindow->getCloseButton(), nullptr);
    // The click is posted as a message, so the dialog closes once the message loop gets to it and
    // not inside this call.
    documentWindow->getCloseButton()->triggerClick();
}

class WriteConfirmationTest : public testsupport::GuiTest
{
protected:
    r58417_menu::ApplicationMenuCommands commands;
};

// Only OK together with the toggle turns the warning off. Every other way out leaves the
// preference as it was, and every way out except OK stops the write.
TEST_F (WriteConfirmationTest, TheToggleAndTheButtonsAgainstThePreference)
{
    enum class Answer { ok, cancel, escape, closeButton };
    struct Case
    {
        const char* name;
        std::optional<bool> storedBefore; // nothing: the key is missing (read as true)
        // Whether the test clicks the toggle; it is off when the dialog opens, so false means
        // leaving it alone.
        bool toggleOn;
        Answer answer;
        // Expected result of confirmWrite().
        bool goesOn;
        // Expected preference afterwards, read with the same default as storedBefore.
        bool warnAfter;
    };
    const Case cases[] = {
        { "OK, toggle off, key missing", std::nullopt, false, Answer::ok, true, true },
        { "OK, toggle off", true, false, Answer::ok, true, true },
        { "OK, toggle on", true, true, Answer::ok, true, false },
        { "Cancel, toggle off", true, false, Answer::cancel, false, true },
        { "Cancel, toggle on", true, true, Answer::cancel, false, true },
        { "Escape, toggle on", true, true, Answer::escape, false, true },
        { "close button, toggle on", true, true, Answer::closeButton, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The object goes before its file, so that values held in memory cannot carry over from
        // the previous case. Deleting null is harmless when there is no instance.
        delete r58417_preferences::PreferencesData::getInstanceWithoutCreating();
        r58417_preferences::PreferencesData::getPreferencesFile().deleteFile();
        // A missing value writes nothing, which leaves the key absent for the first case.
        if (c.storedBefore.has_value())
            r58417_preferences::PreferencesData::getInstance()->setBoolValue (warnKey, *c.storedBefore);

        {
            // The steps must be set up before confirmWrite(), which shows the dialog and returns
            // after it has been answered.
            ModalDialogDriver driver;
            driver.expect (warningTitle())
                .check ([] (juce::Component& w) {
                    auto* toggle = findToggle (w);
                    ASSERT_NE (toggle, nullptr);
                    EXPECT_FALSE (toggle->getToggleState()) << "off when shown";
                    EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
                })
                .perform ([&] (juce::Component& w) {
                    // The click takes effect later, so its result cannot be checked in this same
                    // step.
                    if (c.toggleOn)
                        findToggle (w)->triggerClick();
                });
            // A second step for the same window: it waits for the toggle to reach its state before
            // the dialog is answered. With the toggle left off, the condition is already true.
            auto& step = driver.expect (warningTitle())
                             .waitUntil ([&] (juce::Component& w) { return findToggle (w)->getToggleState() == c.toggleOn; })
                             .check ([&] (juce::Component&) {
                                 EXPECT_EQ (storedWarning(), c.storedBefore.value_or (true)) << "the toggle alone stores nothing";
                             });
            switch (c.answer)
            {
                case Answer::ok: step.pressButton (getLocalizedText ("CommonOK")); break;
                case Answer::cancel: step.pressButton (getLocalizedText ("CommonCancel")); break;
                case Answer::escape: step.pressEscape(); break;
                case Answer::closeButton: step.perform (pressCloseButton); break;
            }

            // The driver carries out the steps while this call is running.
            EXPECT_EQ (commands.confirmWrite(), c.goesOn);
            EXPECT_TRUE (driver.allStepsDone());
            EXPECT_EQ (storedWarning(), c.warnAfter);
            EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
        }

        // The next write asks again exactly when the warning is still on (one driver at a time).
        ModalDialogDriver next;
        // With the warning turned off no step is set up, so a dialog that still appeared would be
        // unexpected.
        if (c.warnAfter)
            next.expect (warningTitle()).pressButton (getLocalizedText ("CommonCancel"));
        // When asked again, the answer is Cancel and the result false. After "OK, toggle on" no
        // question comes and the result is true at once.
        EXPECT_EQ (commands.confirmWrite(), ! c.warnAfter);
        EXPECT_TRUE (next.allStepsDone());
    }
}

TEST_F (WriteConfirmationTest, NoWarningOverAnotherModalDialogAndTheWriteDoesNotGoOn)
{
    ModalDialogDriver driver; // expects no dialog: a warning would be reported and dismissed
    {
        // Raises the modal flag for this block as an open dialog would. confirmWrite() must refuse
        // without lowering a flag it did not raise.
        const ui::ModalDialogScope other;
        EXPECT_FALSE (commands.confirmWrite());
        EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen()) << "the other dialog's flag stays";
    }
    EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
}

//==============================================================================
class WriteWarningLooks : public testsupport::GuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The language has to be switched before the first text is read, so this happens here and not
    // in the test body.
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        if (GetParam())
        {
            ASSERT_TRUE (testsupport::setUpJapaneseInterface()) << "the texts were read in English before";
        }
    }
};

TEST_P (WriteWarningLooks, EveryTextIsDrawnWhole)
{
    r58417_menu::ApplicationMenuCommands commands;
    ModalDialogDriver driver;
    driver.expect (warningTitle())
        .check ([&] (juce::Component& w) {
            // Taken while the dialog is open; the parameter goes into the name so that the two
            // languages do not overwrite each other's picture.
            const auto image = testsupport::saveSnapshot (w, juce::String ("write-warning-") + (GetParam() ? "ja" : "en"));
            auto* content = testsupport::findComponent<WriteWarningComponent> (w, [] (WriteWarningComponent&) { return true; });
            ASSERT_NE (content, nullptr);
            EXPECT_EQ (content->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 455, 110));
            // The picture shows the whole window, while the children's bounds are relative to the
            // content, so they are shifted by the content's position.
            const auto origin = w.getLocalPoint (content, juce::Point<int> (0, 0));

            for (auto* child : content->getChildren())
            {
                const auto area = child->getBounds().translated (origin.x, origin.y);
                // Takes the colour just inside the child's corner as its background; whatever
                // stands out from it counts as drawn.
                const auto ground = image.getPixelAt (area.getX() + 2, area.getY() + 2);
                // Leaves out a rim of two pixels, so that a border is not mistaken for text.
                const auto ink = testsupport::findDrawnBounds (image, area.reduced (2), ground, 60);
                EXPECT_GT (ink.getWidth(), 8) << testsupport::visibleTexts (*child).joinIntoString (" ") << " is drawn";

                if (auto* label = dynamic_cast<juce::Label*> (child))
                {
                    // in the font the look-and-feel draws labels with, unsqueezed and uncut
                    const auto font = label->getLookAndFeel().getLabelFont (*label);
                    // The width left for the text once the label's border is taken off. A longer
                    // text would be squeezed or cut when drawn.
                    const auto room = label->getLookAndFeel().getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
                    EXPECT_LE (font.getStringWidthFloat (label->getText()), (float) room.getWidth()) << label->getText();
                    EXPECT_LE (font.getHeight(), (float) label->getHeight()) << label->getText();
                }
            }
        })
        .pressEscape();
    // Escape counts as a refusal.
    EXPECT_FALSE (commands.confirmWrite());
}

// Runs the test once for each language and names the runs after it instead of by index.
INSTANTIATE_TEST_SUITE_P (Languages, WriteWarningLooks, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
