/*
 * Tries out the GUI test helpers on small components made for the purpose: scripted modal dialogs,
 * snapshots with pixel probes, and synthetic mouse events. In the dialog tests a ModalDialogDriver
 * is given its steps first; runDialog() then blocks in a modal loop until something ends the
 * dialog, and its result tells what did. Tests of the driver's own failures put a whole driver
 * lifetime inside EXPECT_NONFATAL_FAILURE, so a failure reported on destruction is caught as well.
 */
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>

namespace
{
using testsupport::ModalDialogDriver;

// A dialog content with two buttons that end the dialog with 1 and 2.
class TwoButtonContent final : public juce::Component
{
public:
    TwoButtonContent()
    {
        // The names differ from the button texts, so pressing "Yes" proves a match by text and
        // "NoButton" a match by name.
        yes.setName ("YesButton");
        no.setName ("NoButton");
        yes.onClick = [this] { finish (1); };
        no.onClick = [this] { finish (2); };
        note.setText ("Keep the changes?", juce::dontSendNotification);
        // The casts give the braced list a single element type; TextButton* next to Label* would
        // not deduce.
        for (auto* c : { (juce::Component*) &yes, (juce::Component*) &no, (juce::Component*) &note })
            addAndMakeVisible (c);
        // Growing from 0 x 0 calls resized(), which places the children.
        setSize (300, 100);
    }

    void resized() override
    {
        note.setBounds (10, 10, 280, 30);
        yes.setBounds (10, 60, 80, 24);
        no.setBounds (100, 60, 80, 24);
    }

private:
    void finish (int result)
    {
        // Looked up at click time, because the content is built before it has a window. The result
        // passed on here is what runModal() returns.
        if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState (result);
    }

    juce::TextButton yes { "Yes" }, no { "No" };
    juce::Label note;
};

// Blocks until the dialog ends and returns its modal result: 1 or 2 from the buttons, 0 after
// Escape, or the value other code gives to exitModalState().
int runDialog (const juce::String& title)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setOwned (new TwoButtonContent());
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    return options.runModal();
}

class GuiHarness : public testsupport::GuiTest
{
};

TEST_F (GuiHarness, DriverChecksTheDialogAndPressesAButtonByTextOrNameOrEscape)
{
    struct Case
    {
        const char* press; // empty: Escape
        int result;
    };
    for (const Case c : { Case { "Yes", 1 }, Case { "NoButton", 2 }, Case { "", 0 } })
    {
        SCOPED_TRACE (c.press);
        ModalDialogDriver driver;
        // The step is kept by reference so that each case can choose its action after the check is
        // attached.
        auto& step = driver.expect ("Question").check ([] (juce::Component& dialog) {
            EXPECT_TRUE (testsupport::visibleTexts (dialog).contains ("Keep the changes?"));
        });
        if (juce::String (c.press).isEmpty())
            step.pressEscape();
        else
            step.pressButton (c.press);

        EXPECT_EQ (runDialog ("Question"), c.result);
        EXPECT_TRUE (driver.allStepsDone());
    }
}

TEST_F (GuiHarness, DriverActsOnTwoDialogsInTurn)
{
    ModalDialogDriver driver;
    driver.tolerate ("First"); // a step waiting for it still gets it
    driver.expect ("First").pressButton ("Yes");
    driver.expect ("Second").pressButton ("No");
    EXPECT_EQ (runDialog ("First"), 1);
    EXPECT_EQ (runDialog ("Second"), 2);
    driver.tolerate ("Third");
    driver.expect ("Fourth").pressButton ("Yes");
    // Queued now but delivered by the modal loop inside runDialog ("Third"), when that dialog is
    // already up. No button yields 5, so the result shows that the driver left the dialog alone
    // and kept its step for "Fourth".
    juce::MessageManager::callAsync ([] {
        if (auto* dialog = juce::Component::getCurrentlyModalComponent())
            dialog->exitModalState (5); // "Third" ends by itself
    });
    EXPECT_EQ (runDialog ("Third"), 5);
    EXPECT_EQ (runDialog ("Fourth"), 1);
}

TEST_F (GuiHarness, AnUnexpectedDialogFailsTheTestAndIsDismissed)
{
    // No dialog here returns -1, so the 0 checked below proves that the dialog ran and was
    // dismissed.
    int result = -1;
    EXPECT_NONFATAL_FAILURE (
        {
            ModalDialogDriver driver;
            result = runDialog ("Surprise");
        },
        "unexpected modal dialog \"Surprise\"");
    EXPECT_EQ (result, 0);

    // The macro accepts exactly one failure. The inner EXPECT_EQ must therefore pass, and the
    // waiting step must outlive the surprise without a second complaint.
    EXPECT_NONFATAL_FAILURE (
        {
            ModalDialogDriver driver;
            driver.expect ("Question").pressButton ("Yes");
            EXPECT_EQ (runDialog ("Surprise"), 0);
            result = runDialog ("Question"); // the expected one still gets its turn
        },
        "expected \"Question\"");
    EXPECT_EQ (result, 1);
}

TEST_F (GuiHarness, TheTimeLimitEndsADialogThatNeverBecomesReady)
{
    int result = -1;
    // The content has no "Maybe" button, so the step can never act and the short limit has to end
    // the dialog. The unfinished step must not add a second failure to the one expected.
    EXPECT_NONFATAL_FAILURE (
        {
            ModalDialogDriver driver (300);
            driver.expect ("Question").pressButton ("Maybe");
            result = runDialog ("Question");
        },
        "time limit passed; waiting for step 1 (\"Question\", button \"Maybe\")");
    EXPECT_EQ (result, 0);
}

TEST_F (GuiHarness, StepsThatNeverRanFailTheTest)
{
    // No dialog is shown, so the failure can only come when the driver is destroyed at the inner
    // closing brace, still within the macro.
    EXPECT_NONFATAL_FAILURE (
        {
            ModalDialogDriver driver;
            driver.expect ("Question").pressButton ("Yes");
        },
        "modal dialog steps never ran: step 1");
}

// Paints a known picture: white, a red square and a blue line.
class Picture final : public juce::Component
{
public:
    Picture() { setSize (40, 30); }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::white);
        g.setColour (juce::Colour (0xffff0000));
        g.fillRect (5, 5, 10, 10);
        g.setColour (juce::Colour (0xff0000ff));
        g.fillRect (20, 25, 15, 1);
    }
};

TEST_F (GuiHarness, SnapshotIsWrittenAsPngAndProbedPixelByPixel)
{
    Picture picture;
    const auto image = testsupport::saveSnapshot (picture, "harness-picture");
    // One image pixel per component pixel: the coordinates probed below depend on it.
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 40, 30));

    const auto file = testsupport::getTestOutputFolder().getChildFile ("harness-picture.png");
    const auto reread = juce::ImageFileFormat::loadFrom (file);
    ASSERT_TRUE (reread.isValid());
    EXPECT_EQ (reread.getPixelAt (7, 7), juce::Colour (0xffff0000));

    EXPECT_TRUE (testsupport::isFilledWith (image, { 5, 5, 10, 10 }, juce::Colour (0xffff0000)));
    // The blue line is 15 pixels wide and 1 high.
    EXPECT_EQ (testsupport::countPixels (image, image.getBounds(), juce::Colour (0xff0000ff)), 15);
    // The bounds span both shapes: from the square's corner (5, 5) to the line's right edge 20 +
    // 15 = 35 and bottom edge 25 + 1 = 26, hence 30 x 21.
    EXPECT_EQ (testsupport::findDrawnBounds (image, image.getBounds(), juce::Colours::white),
               juce::Rectangle<int> (5, 5, 30, 21));
    // This area covers x and y from 0 to 4 and stops just short of the square.
    EXPECT_TRUE (testsupport::findDrawnBounds (image, { 0, 0, 5, 5 }, juce::Colours::white).isEmpty());
}

// Counts the mouse events that arrive.
class MouseCounter final : public juce::Component
{
public:
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseDrag (const juce::MouseEvent& e) override { lastDrag = e.getPosition(); }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++doubleClicks; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override { wheel += w.deltaY; }

    int downs = 0, ups = 0, doubleClicks = 0;
    float wheel = 0;
    juce::Point<int> lastDrag;
};

TEST_F (GuiHarness, MouseEventsReachTheComponentThroughItsWindow)
{
    juce::DocumentWindow window ("Mouse", juce::Colours::white, 0);
    MouseCounter counter;
    counter.setSize (200, 100);
    // The counter lives on the stack, so the window must not own it. The true makes the window fit
    // the counter's 200 x 100.
    window.setContentNonOwned (&counter, true);
    window.setTopLeftPosition (100, 100);
    window.setVisible (true);

    testsupport::sendClick (counter, { 10, 10 });
    EXPECT_EQ (counter.downs, 1);
    EXPECT_EQ (counter.ups, 1);
    EXPECT_EQ (counter.doubleClicks, 0);

    testsupport::sendMouseDown (counter, { 50, 50 });
    testsupport::sendMouseDrag (counter, { 80, 60 });
    testsupport::sendMouseUp (counter, { 80, 60 });
    // Positions are relative to the counter, although the window stands at (100, 100) on the
    // screen.
    EXPECT_EQ (counter.lastDrag, juce::Point<int> (80, 60));

    testsupport::sendDoubleClick (counter, { 120, 40 });
    EXPECT_EQ (counter.doubleClicks, 1);

    testsupport::sendMouseWheel (counter, { 30, 30 }, 0.5f);
    EXPECT_FLOAT_EQ (counter.wheel, 0.5f);
}
} // namespace
