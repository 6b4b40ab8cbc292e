/*
 * Puts a progress bar next to a plain slider with identical settings and sends the same mouse
 * gestures to both. The bar has to keep 37 and its text "37%" through each of them, while the
 * plain slider has to move. That second half is the control: without it, a gesture that never
 * arrived would look just like one the bar ignored.
 */
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/ProgressBarComponent.h"

#include "support/GuiTestSupport.h"

namespace
{
// The bar set up as the communication dialog sets it up.
void setUpAsInTheDialog (juce::Slider& bar, juce::LookAndFeel& lookAndFeel)
{
    bar.setLookAndFeel (&lookAndFeel);
    bar.setSliderStyle (juce::Slider::LinearBar);
    bar.setRange (0.0, 100.0, 1.0);
    bar.setTextBoxIsEditable (false);
    bar.setTextValueSuffix ("%");
    // Set after the range, which would otherwise limit the value, and without notification, so no
    // listener hears of the setup.
    bar.setValue (37.0, juce::dontSendNotification);
    bar.setBounds (0, 0, 420, 24);
}

class ProgressBarTest : public testsupport::GuiTest
{
};

TEST_F (ProgressBarTest, ShowsItsValueAndIgnoresTheMouse)
{
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    ui::ProgressBarComponent bar ("ProgressBar");
    juce::Slider plainSlider ("Control"); // the same slider without the bar's overrides
    juce::Component content;
    content.setSize (420, 60);
    for (auto* slider : { (juce::Slider*) &bar, &plainSlider })
    {
        setUpAsInTheDialog (*slider, lookAndFeel);
        content.addAndMakeVisible (slider);
    }
    plainSlider.setTopLeftPosition (0, 30);
    juce::DocumentWindow window ("Progress", juce::Colours::white, 0);
    window.setContentNonOwned (&content, true);
    window.setTopLeftPosition (80, 80);
    window.setVisible (true);

    EXPECT_EQ (bar.getName(), "ProgressBar");
    auto* valueText = testsupport::findComponent<juce::Label> (bar, [] (juce::Label&) { return true; });
    ASSERT_NE (valueText, nullptr);
    EXPECT_EQ (valueText->getText(), "37%");
    testsupport::saveSnapshot (bar, "progress-bar-37");

    using Gesture = std::function<void (juce::Component&)>;
    // The positions lie away from the current value: 37 of 100 on 420 pixels is near x 155, while
    // the click at x 400 means roughly 95. A slider that reacts therefore has to leave 37.
    const std::pair<const char*, Gesture> gestures[] = {
        { "click", [] (juce::Component& c) { testsupport::sendClick (c, { 400, 12 }); } },
        { "drag",
          [] (juce::Component& c) {
              testsupport::sendMouseDown (c, { 100, 12 });
              testsupport::sendMouseDrag (c, { 10, 12 });
              testsupport::sendMouseUp (c, { 10, 12 });
          } },
        { "double click", [] (juce::Component& c) { testsupport::sendDoubleClick (c, { 300, 12 }); } },
        { "wheel", [] (juce::Component& c) { testsupport::sendMouseWheel (c, { 200, 12 }, 1.0f); } },
    };
    for (const auto& [name, gesture] : gestures)
    {
        SCOPED_TRACE (name);
        gesture (bar);
        EXPECT_EQ (bar.getValue(), 37.0);
        EXPECT_EQ (valueText->getText(), "37%");

        // The same gesture moves a slider that has not been made a progress bar, so the events
        // did arrive.
        plainSlider.setValue (37.0, juce::dontSendNotification);
        // The plain slider is put back to 37 before each gesture, so a move left over from the
        // previous one cannot satisfy the check.
        gesture (plainSlider);
        EXPECT_NE (plainSlider.getValue(), 37.0);
    }

    bar.setLookAndFeel (nullptr);
    plainSlider.setLookAndFeel (nullptr);
}
} // namespace
