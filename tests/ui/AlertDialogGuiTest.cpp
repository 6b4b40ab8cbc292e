// The message boxes driven as a user answers them: each kind with each of its buttons, Escape and
// the window's close button; no box over another modal dialog; the layout with short and long
// messages, with snapshots in English and Japanese.
#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "ui/AlertDialog.h"
#include "ui/AlertDialogComponent.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
using testsupport::ModalDialogDriver;
using Kind = AlertDialogComponent::Kind;

// Every box here opens under this title, and the driver's expect() is given the same string to
// recognise it. A box opened with another title would not match its step.
const juce::String title ("Box Title");
// Handed to findDrawnBounds in messageInk as the background colour that the message's ink stands
// out from.
const juce::Colour white { 0xffffffff };

// The answer of the box of the kind: showOk's none as 1, showOkCancel's bool as 1 or 0.
int ask (Kind kind, const juce::String& message)
{
    // A new AlertDialog for each call, so no answer can carry over from the box before.
    AlertDialog dialog;
    switch (kind)
    {
        // showOk returns nothing, so the 1 says just that the call came back. Whether a box was
        // really shown has to be checked through the driver.
        case Kind::ok: dialog.showOk (title, message); return 1;
        case Kind::okCancel: return dialog.showOkCancel (title, message) ? 1 : 0;
        case Kind::yesNoCancel: return dialog.showYesNoCancel (title, message);
    }
    // Reached just for a value outside the three kinds. -1 is no expected answer in these tests,
    // so a comparison with it fails.
    return -1;
}

// The predicate accepts every candidate, so the type alone decides. Callers check the result for
// null before they use it.
template <typename ComponentType>
ComponentType* findFirst (juce::Component& window)
{
    return testsupport::findComponent<ComponentType> (window, [] (ComponentType&) { return true; });
}

// The key is turned into the text of the current language first, so the same call works in the
// English and the Japanese runs. Null means either that no button has this text or that it has one
// which is not visible in the window; the tests for hidden buttons rely on both giving null.
juce::Button* shownButton (juce::Component& window, const char* key)
{
    auto* button = testsupport::findButton (window, getLocalizedText (key));
    return button != nullptr && testsupport::isVisibleWithin (*button, window) ? button : nullptr;
}

// The ASSERT macros leave the function with a plain return, so it has to return void. The
// signature also fits the driver's perform(), which passes the window in. triggerClick posts the
// click to the message loop, so the box is still open when this function returns.
void pressCloseButton (juce::Component& window)
{
    auto* documentWindow = dynamic_cast<juce::DocumentWindow*> (&window);
    ASSERT_NE (documentWindow, nullptr);
    ASSERT_NE (documentWindow->getCloseButton(), nullptr);
    documentWindow->getCloseButton()->triggerClick();
}

class AlertDialogTest : public testsupport::GuiTest
{
};

TEST_F (AlertDialogTest, EachButtonEscapeAndTheCloseButtonGiveTheirAnswer)
{
    enum class Press { button, escape, closeButton };
    struct Case
    {
        Kind kind;
        Press press;
        // Null unless press is Press::button; the trace text below tests it before making a string
        // of it.
        const char* buttonKey;
        int expected;
    };
    // For the two kinds with an answer, Escape and the close button must count as Cancel, which is
    // 0. Yes is 1 and No is 2, so a caller can tell No from giving up. The OK box has one outcome,
    // so its three rows all expect 1.
    const Case cases[] = {
        { Kind::ok, Press::button, "CommonOK", 1 },
        { Kind::ok, Press::escape, nullptr, 1 },
        { Kind::ok, Press::closeButton, nullptr, 1 },
        { Kind::okCancel, Press::button, "CommonOK", 1 },
        { Kind::okCancel, Press::button, "CommonCancel", 0 },
        { Kind::okCancel, Press::escape, nullptr, 0 },
        { Kind::okCancel, Press::closeButton, nullptr, 0 },
        { Kind::yesNoCancel, Press::button, "CommonYes", 1 },
        { Kind::yesNoCancel, Press::button, "CommonNo", 2 },
        { Kind::yesNoCancel, Press::button, "CommonCancel", 0 },
        { Kind::yesNoCancel, Press::escape, nullptr, 0 },
        { Kind::yesNoCancel, Press::closeButton, nullptr, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("kind ") + juce::String ((int) c.kind) + ", "
                      + (c.buttonKey != nullptr ? juce::String (c.buttonKey) : c.press == Press::escape ? "Escape" : "close button"));
        // The driver gets its steps before the box opens, because ask() comes back only after the
        // box is closed and nothing could be queued in between.
        ModalDialogDriver driver;
        // The check runs while the box is up and sees the shared modal flag set. The reference is
        // kept so that the switch can add the matching key press or click to this same step.
        auto& step = driver.expect (title).check ([] (juce::Component&) {
            EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
        });
        switch (c.press)
        {
            case Press::button: step.pressButton (getLocalizedText (c.buttonKey)); break;
            case Press::escape: step.pressEscape(); break;
            case Press::closeButton: step.perform (pressCloseButton); break;
        }

        EXPECT_EQ (ask (c.kind, "Question?"), c.expected);
        // Needed above all for the OK box: ask() gives 1 for it even if no box appeared, and an
        // unfinished step is what reveals that.
        EXPECT_TRUE (driver.allStepsDone());
        // The flag must be down again after each way of closing, or the next case's box would be
        // refused.
        EXPECT_FALSE (ui::ModalDialogState::getInstance()->isModalDialogOpen());
    }
}

TEST_F (AlertDialogTest, NoBoxOpensWhileAnotherModalDialogIsOpen)
{
    ModalDialogDriver driver; // expects no dialog: a box would be reported and dismissed

    {
        // Another dialog shown through a scope.
        const ui::ModalDialogScope other;
        // A refused box answers 0, the same as Cancel. Kind::ok is left out because ask() returns
        // 1 for it in any case; showOk is called directly below instead, with the driver watching
        // for a box.
        for (const auto kind : { Kind::okCancel, Kind::yesNoCancel })
            EXPECT_EQ (ask (kind, "Question?"), 0) << "kind " << (int) kind;
        AlertDialog().showOk (title, "Message");
        EXPECT_TRUE (ui::ModalDialogState::getInstance()->isModalDialogOpen()) << "the other dialog's flag stays";
    }

    // A native file chooser, which sets the flag without a scope.
    auto* state = ui::ModalDialogState::getInstance();
    // Set by hand here, so no scope clears it at the end of a block. The three checks after it use
    // EXPECT, which carries on after a failure, so the reset in the last line is reached.
    state->setModalDialogOpen (true);
    EXPECT_FALSE (AlertDialog().showOkCancel (title, "Question?"));
    EXPECT_EQ (AlertDialog().showYesNoCancel (title, "Question?"), 0);
    EXPECT_TRUE (state->isModalDialogOpen());
    state->setModalDialogOpen (false);
}

TEST_F (AlertDialogTest, AOneLineMessageLaysTheButtonsOutBelowItsText)
{
    struct Case
    {
        Kind kind;
        std::vector<std::pair<const char*, int>> buttonXs; // shown buttons, by text key, and their x
        std::vector<const char*> hidden;
    };
    // The buttons are 88 wide. The rightmost starts at 312 and ends at 400, in line with the
    // editor, which spans 16 to 400. OK and Cancel leave a gap of 16: 208 + 88 = 296, then 312.
    // Yes and No stand apart at the left: 16 + 88 = 104, then 120.
    const Case cases[] = {
        { Kind::ok, { { "CommonOK", 312 } }, { "CommonCancel", "CommonNo" } },
        { Kind::okCancel, { { "CommonCancel", 208 }, { "CommonOK", 312 } }, { "CommonNo" } },
        { Kind::yesNoCancel, { { "CommonYes", 16 }, { "CommonNo", 120 }, { "CommonCancel", 312 } }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("kind " + juce::String ((int) c.kind));
        ModalDialogDriver driver;
        // The lambda captures the case and the locals by reference. That holds because it runs
        // inside the ask() call below, while they are all still alive.
        driver.expect (title)
            .check ([&] (juce::Component& w) {
                auto* contentFound = findFirst<AlertDialogComponent> (w);
                auto* editorFound = findFirst<juce::TextEditor> (w);
                ASSERT_TRUE (contentFound != nullptr && editorFound != nullptr);
                auto& content = *contentFound;
                auto& editor = *editorFound;
                // Measured from the editor instead of written as a number, so the expectations
                // follow the font in use. The two limits after it make sure that it is one line
                // and not zero.
                const int textHeight = editor.getTextHeight();
                EXPECT_GT (textHeight, 10);
                EXPECT_LT (textHeight, 40) << "one line";
                EXPECT_EQ (content.getWidth(), 420);
                // The 81 is made up of 16 above the text, 25 between text and buttons, 24 for the
                // buttons and 16 below them. A text 20 high gives a box of 101 with the buttons at
                // y 61.
                EXPECT_EQ (content.getHeight(), textHeight + 81);
                EXPECT_EQ (editor.getBounds().getPosition(), juce::Point<int> (16, 16));
                EXPECT_EQ (editor.getWidth(), 384);
                EXPECT_TRUE (editor.isReadOnly());

                for (const auto& [key, x] : c.buttonXs)
                {
                    auto* button = shownButton (w, key);
                    ASSERT_NE (button, nullptr) << key;
                    EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 16 + textHeight + 25, 88, 24)) << key;
                }
                for (const auto* key : c.hidden)
                    EXPECT_EQ (shownButton (w, key), nullptr) << key;
            })
            .pressEscape();
        // The answer is dropped, as this test looks at the layout; the driver's Escape ends the
        // box.
        ask (c.kind, "Save the changes?");
    }
}

//==============================================================================
// The boxes as they look, in both languages: short and long messages, wrapped at the editor's
// width, shown whole above the buttons.
class AlertDialogLooks : public testsupport::GuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The base set-up comes first and the switch to Japanese straight after it, before the test
    // body looks up its first button text.
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        if (japanese())
        {
            ASSERT_TRUE (testsupport::setUpJapaneseInterface()) << "the texts were read in English before";
        }
    }

    bool japanese() const { return GetParam(); }
    // Ends the snapshot names, so the two runs of a test do not write over each other's pictures.
    juce::String language() const { return japanese() ? "ja" : "en"; }

    juce::String shortMessage() const
    {
        // fromUTF8 is needed because juce::String's plain constructor expects ASCII characters.
        return japanese() ? juce::String::fromUTF8 ("ライブラリーは編集されています。保存しますか？")
                          : juce::String ("The library has been edited. Do you want to save it?");
    }

    // About eight lines at the box's width, with a long file name that has no blank to wrap at.
    juce::String longMessage() const
    {
        return japanese()
                 ? juce::String::fromUTF8 ("ファイル「/home/user/Documents/quillotan/Libraries/2024-Sound-Design-Session-Final-Version.qltnlib」を読み込めませんでした。"
                                           "ファイルが壊れているか、別の製品のために作られたファイルです。ファイルを確認してから、もう一度読み込んでください。"
                                           "この操作を続けると、開いているライブラリーの編集内容は失われます。")
                 : juce::String ("The file \"/home/user/Documents/quillotan/Libraries/2024-Sound-Design-Session-Final-Version.qltnlib\" "
                                 "could not be read. The file is damaged, or it was made for another product. Check the file and "
                                 "open it again. If you go on, the edits of the open library are lost. This message is long "
                                 "on purpose, so that it wraps over many lines and the box must grow to show all of it.");
    }
};

// Ink of the message between the top of the editor and the top of the buttons.
juce::Rectangle<int> messageInk (const juce::Image& image, juce::Component& window, juce::TextEditor& editor, int buttonTop)
{
    // The image shows the whole window, so the editor's corner is converted to window coordinates.
    // The height is a difference of two y values inside the content, so it needs no conversion:
    // with buttonTop 61 and the editor at 16 it is 45.
    const auto editorTopLeft = window.getLocalPoint (&editor, juce::Point<int> (0, 0));
    return testsupport::findDrawnBounds (image, { editorTopLeft.x, editorTopLeft.y, editor.getWidth(), buttonTop - editor.getY() }, white, 40);
}

TEST_P (AlertDialogLooks, TheThreeKindsWithAShortMessage)
{
    const std::pair<Kind, const char*> kinds[] = { { Kind::ok, "ok" }, { Kind::okCancel, "ok-cancel" }, { Kind::yesNoCancel, "yes-no-cancel" } };
    for (const auto& [kind, name] : kinds)
    {
        ModalDialogDriver driver;
        // name comes from a structured binding, which a lambda could not capture directly before
        // C++20; kindName = name copies it into the lambda.
        driver.expect (title)
            .check ([&, kindName = name] (juce::Component& w) {
                // Saved before the first assertion, so there is a picture to look at when one of
                // them fails.
                const auto image = testsupport::saveSnapshot (w, juce::String ("alert-") + kindName + "-" + language());
                auto* contentFound = findFirst<AlertDialogComponent> (w);
                auto* editorFound = findFirst<juce::TextEditor> (w);
                ASSERT_TRUE (contentFound != nullptr && editorFound != nullptr);
                auto& content = *contentFound;
                auto& editor = *editorFound;
                const auto contentOrigin = w.getLocalPoint (&content, juce::Point<int> (0, 0));
                const int buttonTop = 16 + editor.getTextHeight() + 25;
                const auto ink = messageInk (image, w, editor, buttonTop);
                EXPECT_FALSE (ink.isEmpty()) << "the message is drawn";

                // each shown button's caption is drawn on its face
                for (auto* button : content.getChildren())
                {
                    if (dynamic_cast<juce::TextButton*> (button) == nullptr || ! button->isVisible())
                        continue;
                    // The bounds are relative to the content and are shifted to the window's.
                    // Taking 3 off each side turns 88 by 24 into 82 by 18 and keeps the button's
                    // outline from counting as caption.
                    const auto face = button->getBounds().translated (contentOrigin.x, contentOrigin.y).reduced (3);
                    // The background is sampled just inside the face's corner, so the check does
                    // not depend on the button's colour.
                    const auto caption = testsupport::findDrawnBounds (image, face, image.getPixelAt (face.getX() + 1, face.getY() + 1), 60);
                    EXPECT_GT (caption.getWidth(), 8) << dynamic_cast<juce::Button*> (button)->getButtonText();
                }
            })
            .pressEscape();
        ask (kind, shortMessage());
    }
}

TEST_P (AlertDialogLooks, ALongMessageIsShownWholeAndTheBoxGrowsWithIt)
{
    ModalDialogDriver driver;
    driver.expect (title)
        .check ([&] (juce::Component& w) {
            const auto image = testsupport::saveSnapshot (w, "alert-long-message-" + language());
            auto* contentFound = findFirst<AlertDialogComponent> (w);
            auto* editorFound = findFirst<juce::TextEditor> (w);
            ASSERT_TRUE (contentFound != nullptr && editorFound != nullptr);
            auto& content = *contentFound;
            auto& editor = *editorFound;
            const int textHeight = editor.getTextHeight();
            // With a line height of 15 the text has to be more than 86 high, well past the 56 that
            // the later checks compare with.
            EXPECT_GT ((float) textHeight, 56.0f + 2.0f * editor.getFont().getHeight()) << "several lines";
            EXPECT_EQ (content.getHeight(), textHeight + 81);
            EXPECT_GE (editor.getHeight(), textHeight + editor.getBorder().getTopAndBottom()) << "the editor shows the whole text";

            const int buttonTop = 16 + textHeight + 25;
            auto* yes = shownButton (w, "CommonYes");
            ASSERT_NE (yes, nullptr);
            EXPECT_EQ (yes->getY(), buttonTop);
            // With the editor at y 16, this and the check above hold its height between the text
            // plus its border and the text plus 25.
            EXPECT_LE (editor.getBottom(), buttonTop) << "the message does not reach the buttons";

            // the last line is drawn: the ink reaches the last line's height, far below the 56
            // pixels a fixed editor would show
            const auto ink = messageInk (image, w, editor, buttonTop);
            const auto editorTop = w.getLocalPoint (&editor, juce::Point<int> (0, 0)).y;
            const auto lineHeight = editor.getFont().getHeight();
            // Two line heights of slack allow for a last line with little ink low down. For a text
            // 120 high with lines of 15, the ink must pass 90 below the editor's top.
            EXPECT_GT (ink.getBottom(), editorTop + textHeight - 2 * lineHeight) << ink.toString();
            EXPECT_GT (ink.getBottom(), editorTop + 56 + lineHeight);
            EXPECT_LE (ink.getRight(), w.getLocalPoint (&editor, juce::Point<int> (editor.getWidth(), 0)).x) << "wrapped inside";
        })
        .pressButton (getLocalizedText ("CommonYes"));
    // Yes gives 1, which a refused box, answering 0, could not.
    EXPECT_EQ (ask (Kind::yesNoCancel, longMessage()), 1);
}

// The parameter is the answer of japanese(): false runs as English and true as Japanese.
INSTANTIATE_TEST_SUITE_P (Languages, AlertDialogLooks, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
