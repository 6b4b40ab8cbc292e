// The About box shown as the About command shows it: a click anywhere on it or Escape closes it
// with 0; its version and notice, with snapshots in English and Japanese.
#include "data/CHBWResource.h"
#include "ui/AboutComponent.h"
#include "ui/ModalDialogWindow.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"

namespace
{
using testsupport::ModalDialogDriver;

// Looked up at each call rather than kept in a constant, so the text is read only after a test's
// SetUp has chosen the language.
juce::String aboutTitle() { return getLocalizedText ("AboutDialogTitle"); }

// Blocks in the modal loop until the box closes, so the driver's steps must be listed before this
// call.
std::optional<int> showAbout()
{
    return r58417_ui::runModalDialog (aboutTitle(), [] { return std::make_unique<AboutComponent>(); });
}

// The predicate accepts any instance, so the type alone decides; callers check for a null result.
AboutComponent* findAbout (juce::Component& window)
{
    return testsupport::findComponent<AboutComponent> (window, [] (AboutComponent&) { return true; });
}

juce::Label* findLabel (juce::Component& window, const juce::String& text)
{
    return testsupport::findComponent<juce::Label> (window, [&] (juce::Label& l) { return l.getText() == text; });
}

class AboutComponentTest : public testsupport::GuiTest
{
};

TEST_F (AboutComponentTest, AClickAnywhereOrEscapeClosesItWithZero)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::Component& window)> close;
    };
    const auto clickAt = [] (juce::Point<int> position) {
        // The position is captured by value because the returned lambda outlives the call to
        // clickAt.
        return [position] (juce::Component& w) {
            if (auto* about = findAbout (w))
                testsupport::sendClick (*about, position);
        };
    };
    // On the bottom band the notice spans x from 16 to 296 and the version from 344 to 590, so x =
    // 310 hits the gap between them, while 60 and 500 hit the labels. If the layout moves, these
    // points must move with it.
    const Case cases[] = {
        { "click on the picture", clickAt ({ 300, 150 }) },
        { "click on the bottom band", clickAt ({ 310, 380 }) },
        { "click on the version", clickAt ({ 500, 380 }) },
        { "click on the notice", clickAt ({ 60, 380 }) },
        { "Escape", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case has its own driver, destroyed before the trace goes out of scope, so a step
        // that never ran is reported under the case's name.
        ModalDialogDriver driver;
        // Escape is sent through the dialog's window, so the step waits until that window exists
        // and is showing.
        auto& step = driver.expect (aboutTitle()).waitUntil ([] (juce::Component& w) { return w.isShowing() && w.getPeer() != nullptr; });
        // The empty function in the table marks the Escape case.
        if (c.close != nullptr)
            step.perform (c.close);
        else
            step.pressEscape();

        EXPECT_EQ (showAbout(), std::optional<int> (0));
        EXPECT_TRUE (driver.allStepsDone());
    }
}

// The parameter is true for Japanese and false for English.
class AboutComponentLooks : public testsupport::GuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        if (GetParam())
        {
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no English picture
            // is saved under the Japanese name.
            ASSERT_TRUE (testsupport::setUpJapaneseInterface()) << "the texts were read in English before";
        }
    }
};

TEST_P (AboutComponentLooks, ThePictureWithTheVersionAndTheNotice)
{
    ModalDialogDriver driver;
    driver.expect (aboutTitle())
        .check ([] (juce::Component& w) {
            // Saved before the assertions, so the picture is there to look at even when one of
            // them fails. A failed ASSERT_NE leaves only this lambda, not the whole test.
            const auto image = testsupport::saveSnapshot (w, juce::String ("about-") + (GetParam() ? "ja" : "en"));
            auto* about = findAbout (w);
            ASSERT_NE (about, nullptr);
            EXPECT_EQ (about->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, 600, 400));

            auto* version = findLabel (w, "version: " JUCE_APPLICATION_VERSION_STRING);
            auto* notice = findLabel (w, AboutComponent::getNoticeText());
            ASSERT_NE (version, nullptr);
            ASSERT_NE (notice, nullptr);
            // The lookup above follows the build's version, but this text is fixed, so it has to
            // be changed with each new version number.
            EXPECT_EQ (version->getText(), "version: 1.1.0");
            EXPECT_EQ (version->getBounds(), juce::Rectangle<int> (344, 368, 246, 24));
            EXPECT_EQ (notice->getBounds(), juce::Rectangle<int> (16, 368, 280, 24));

            // Label bounds count from the box's corner and image pixels from the window's. If the
            // box starts at (0, 30) in the window, a label at y = 368 is found at y = 398 in the
            // picture.
            const auto origin = w.getLocalPoint (about, juce::Point<int> (0, 0));
            for (auto* label : { version, notice })
            {
                // in the font the look-and-feel draws labels with, unsqueezed
                const auto font = label->getLookAndFeel().getLabelFont (*label);
                // Only the space inside the label's border is open to text, so the measured text
                // must fit that and not the full bounds.
                const auto room = label->getLookAndFeel().getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
                EXPECT_LE (font.getStringWidthFloat (label->getText()), (float) room.getWidth()) << label->getText();
                EXPECT_LE (font.getHeight(), (float) room.getHeight()) << label->getText();
                const auto area = label->getBounds().translated (origin.x, origin.y);
                const auto ink = testsupport::findDrawnBounds (image, area, image.getPixelAt (area.getX() + 1, area.getY() + 1), 80);
                EXPECT_GT (ink.getWidth(), 40) << label->getText() << " is drawn";
            }

            // the picture is drawn at half size: its dark top over the whole width, its light
            // band under the labels
            EXPECT_LT (juce::Colour (image.getPixelAt (origin.x + 300, origin.y + 20)).getPerceivedBrightness(), 0.3f);
            // The point (300, 370) lies level with the labels but between them, four pixels right
            // of the notice's end at 296, so no lettering affects the brightness.
            EXPECT_GT (juce::Colour (image.getPixelAt (origin.x + 300, origin.y + 370)).getPerceivedBrightness(), 0.85f);
        })
        .pressEscape();
    EXPECT_EQ (showAbout(), std::optional<int> (0));
}

// The generator puts the language into the test's name in place of a bare index.
INSTANTIATE_TEST_SUITE_P (Languages, AboutComponentLooks, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
