// The preset information dialog: its children where the layout puts them, OK copying what was typed
// (spaces included) and the two numbers, Cancel, Escape and the close button copying nothing, the
// sliders' ranges, and the dialog as it looks in English and Japanese.
#include "ui/PresetInformationEditComponent.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <vector>

namespace
{
using testsupport::ModalDialogDriver;

// Used both to open the window and to find it from the driver steps, so the two cannot drift
// apart.
const juce::String title ("Preset Pack Information");
// Serves as the window's background and as the reference colour for the picture checks.
const juce::Colour white { 0xffffffff };

// Looks at direct children only and returns them in the parent's child order. The tests rely on
// that order to tell the fields apart: editor 0 is the data ID, slider 0 the version and slider 1
// the program count. The pointers stay owned by the parent.
template <typename ComponentType>
std::vector<ComponentType*> childrenOf (juce::Component& parent)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            found.push_back (typed);
    return found;
}

// Shows the component in a dialog window as the caller does; the caller keeps the component.
int showModally (PresetInformationEditComponent& component)
{
    // The first flag lets Escape act as the close button, which the Escape case needs; the other
    // two give a window of fixed size. The call blocks until the dialog ends, so driver steps have
    // to be queued before it.
    return juce::DialogWindow::showModalDialog (title, &component, nullptr, white, true, false, false);
}

// Returns void because ASSERT_NE needs that, and takes the window so that it can be handed to a
// driver step as it is. triggerClick only posts the click, which is handled later by the message
// loop.
void pressCloseButton (juce::Component& window)
{
    auto* documentWindow = dynamic_cast<juce::DocumentWindow*> (&window);
    ASSERT_NE (documentWindow, nullptr);
    ASSERT_NE (documentWindow->getCloseButton(), nullptr);
    documentWindow->getCloseButton()->triggerClick();
}

class PresetInformationEditComponentTest : public testsupport::GuiTest
{
};

// Needs no window: the constructor already sets the size and places the children.
TEST_F (PresetInformationEditComponentTest, TheChildrenStandWhereTheLayoutPutsThem)
{
    PresetInformationEditComponent component;
    EXPECT_EQ (component.getBounds(), juce::Rectangle<int> (0, 0, 480, 380));

    // Listed in child order, which the loop below depends on. The last label is wider than the
    // others and ends at 24 + 128 = 152, exactly where the slider beside it starts.
    const std::pair<const char*, juce::Rectangle<int>> labels[] = {
        { "data ID", { 24, 24, 120, 24 } },   { "display name", { 24, 64, 120, 24 } }, { "author", { 24, 104, 120, 24 } },
        { "date", { 24, 144, 120, 24 } },     { "copyright", { 24, 184, 120, 24 } },    { "version", { 24, 224, 120, 24 } },
        { "Program       1  ~", { 24, 264, 128, 24 } },
    };
    const auto shownLabels = childrenOf<juce::Label> (component);
    // Must stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ (shownLabels.size(), std::size (labels));
    for (size_t i = 0; i < shownLabels.size(); ++i)
    {
        EXPECT_EQ (shownLabels[i]->getText(), labels[i].first);
        EXPECT_EQ (shownLabels[i]->getBounds(), labels[i].second) << labels[i].first;
        EXPECT_FALSE (shownLabels[i]->isEditable());
    }

    const auto editors = childrenOf<juce::TextEditor> (component);
    ASSERT_EQ (editors.size(), 5u);
    for (size_t i = 0; i < editors.size(); ++i)
    {
        EXPECT_EQ (editors[i]->getBounds(), juce::Rectangle<int> (152, 24 + 40 * (int) i, 288, 24)) << i;
        EXPECT_FALSE (editors[i]->isMultiLine());
        EXPECT_FALSE (editors[i]->getReturnKeyStartsNewLine());
        EXPECT_FALSE (editors[i]->isReadOnly());
        EXPECT_TRUE (editors[i]->getText().isEmpty());
    }

    const auto sliders = childrenOf<juce::Slider> (component);
    ASSERT_EQ (sliders.size(), 2u);
    // In slider order: the version goes up to 1000, the program count up to 200.
    const double maxima[] = { 1000.0, 200.0 };
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        EXPECT_EQ (sliders[i]->getBounds(), juce::Rectangle<int> (152, 224 + 40 * (int) i, 150, 24)) << i;
        EXPECT_EQ (sliders[i]->getSliderStyle(), juce::Slider::IncDecButtons);
        EXPECT_EQ (sliders[i]->getTextBoxPosition(), juce::Slider::TextBoxLeft);
        // With the text box locked, a user cannot type a number and has to use the increment and
        // decrement buttons.
        EXPECT_FALSE (sliders[i]->isTextBoxEditable());
        EXPECT_EQ (sliders[i]->getValue(), 1.0);
        EXPECT_EQ (sliders[i]->getMinimum(), 1.0);
        EXPECT_EQ (sliders[i]->getMaximum(), maxima[i]);
        EXPECT_EQ (sliders[i]->getInterval(), 1.0);

        // The range holds whatever is asked.
        sliders[i]->setValue (5000.0);
        // 5000 is cut to 1000 on the first slider and to 200 on the second; below, -3 is raised to
        // 1.
        EXPECT_EQ (sliders[i]->getValue(), maxima[i]);
        sliders[i]->setValue (-3.0);
        EXPECT_EQ (sliders[i]->getValue(), 1.0);
    }

    const std::pair<const char*, juce::Rectangle<int>> buttons[] = { { "OK", { 272, 320, 78, 24 } }, { "Cancel", { 360, 320, 78, 24 } } };
    for (const auto& [text, bounds] : buttons)
    {
        // Found by its text, so the position of the buttons among the children does not matter.
        auto* button = testsupport::findButton (component, text);
        ASSERT_NE (button, nullptr) << text;
        EXPECT_EQ (button->getBounds(), bounds) << text;
    }
}

// One case presses OK on an untouched dialog and one changes each field first. The texts carry
// leading and trailing spaces, which must come through untrimmed.
TEST_F (PresetInformationEditComponentTest, OKCopiesTheValuesAndEndsTheDialogWith0)
{
    struct Case
    {
        const char* name;
        juce::StringArray texts; // data ID, display name, author, date, copyright; empty: untouched
        // The version starts at 1, so two increments give the 3 expected in the "typed" case.
        int incrementsOfVersion;
        int programCount;
        int version;
    };
    const Case cases[] = {
        { "untouched", {}, 0, 1, 1 },
        { "typed", { " My Pack ", "Name", "  Author", "2024-05-01", "(c) Someone  " }, 2, 100, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetInformationEditComponent component;
        int confirmedCalls = 0;
        // Checks the count inside the callback, which shows that the information is already filled
        // in when onConfirmed runs. The call counter later makes sure that this happened exactly
        // once.
        component.onConfirmed = [&] (const r58417_data::PresetInformation& information) {
            ++confirmedCalls;
            EXPECT_EQ (information.getNumOfProg(), c.programCount);
        };

        ModalDialogDriver driver;
        driver.expect (title)
            .perform ([&] (juce::Component& window) {
                auto* content = testsupport::findComponent<PresetInformationEditComponent> (window, [] (auto&) { return true; });
                // Leaves only this lambda when it fails, not the whole test; the driver's next
                // step still runs.
                ASSERT_NE (content, nullptr);
                const auto editors = childrenOf<juce::TextEditor> (*content);
                // Does nothing for the untouched case, whose list is empty.
                for (int i = 0; i < c.texts.size(); ++i)
                    editors[(size_t) i]->setText (c.texts[i]);
                const auto sliders = childrenOf<juce::Slider> (*content);
                // The increment button, as a user clicks it.
                for (int i = 0; i < c.incrementsOfVersion; ++i)
                    if (auto* increment = testsupport::findComponent<juce::Button> (*sliders[0], [] (juce::Button& b) { return b.getButtonText() == "+"; }))
                        increment->triggerClick();
                sliders[1]->setValue (c.programCount);
            });
        // The clicks on the increment button are only posted, so OK has to wait until the slider
        // shows the expected version. Pressed earlier, it could copy 1 instead of 3.
        driver.expect (title).waitUntil ([&] (juce::Component&) { return (int) childrenOf<juce::Slider> (component)[0]->getValue() == c.version; })
            .pressButton ("OK");

        EXPECT_EQ (showModally (component), PresetInformationEditComponent::okResult);
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_TRUE (component.wasConfirmed());
        EXPECT_EQ (confirmedCalls, 1);

        const auto& information = component.getPresetInformation();
        // The untouched case has an empty list, so five empty strings take its place and the
        // checks below can index it.
        const auto texts = c.texts.isEmpty() ? juce::StringArray { "", "", "", "", "" } : c.texts;
        EXPECT_EQ (information.getDataID(), texts[0]);
        EXPECT_EQ (information.getName(), texts[1]);
        EXPECT_EQ (information.getAuthor(), texts[2]);
        EXPECT_EQ (information.getDate(), texts[3]);
        EXPECT_EQ (information.getCopyright(), texts[4]);
        // The dialog has no editor for the prefix, so it stays empty even when the other texts
        // were typed.
        EXPECT_TRUE (information.getPrefix().isEmpty());
        EXPECT_EQ (information.getVersion(), c.version);
        EXPECT_EQ (information.getNumOfProg(), c.programCount);
    }
}

// The return value cannot separate OK from Escape or the close button, so wasConfirmed and the
// silent callback are what these cases depend on.
TEST_F (PresetInformationEditComponentTest, CancelEscapeAndTheCloseButtonCopyNothing)
{
    enum class Press { cancel, escape, closeButton };
    const std::pair<Press, int> cases[] = {
        { Press::cancel, PresetInformationEditComponent::cancelResult },
        // JUCE's dialog window ends with 0 for these, the result of OK: only the flag tells.
        { Press::escape, 0 },
        { Press::closeButton, 0 },
    };
    for (const auto& [press, result] : cases)
    {
        SCOPED_TRACE ((int) press);
        PresetInformationEditComponent component;
        bool called = false;
        component.onConfirmed = [&] (const r58417_data::PresetInformation&) { called = true; };

        ModalDialogDriver driver;
        // Something has to be typed first, otherwise an empty data ID afterwards would prove
        // nothing.
        driver.expect (title).perform ([&] (juce::Component&) { childrenOf<juce::TextEditor> (component)[0]->setText ("Typed"); });
        // Kept as a reference so that the switch adds its action to the step already queued in the
        // driver.
        auto& step = driver.expect (title);
        switch (press)
        {
            case Press::cancel: step.pressButton ("Cancel"); break;
            case Press::escape: step.pressEscape(); break;
            case Press::closeButton: step.perform (pressCloseButton); break;
        }

        EXPECT_EQ (showModally (component), result);
        EXPECT_TRUE (driver.allStepsDone());
        EXPECT_FALSE (component.wasConfirmed());
        EXPECT_FALSE (called);
        EXPECT_TRUE (component.getPresetInformation().getDataID().isEmpty());
        // The count must still be the one a new PresetInformation starts with, not the slider's
        // value.
        EXPECT_EQ (component.getPresetInformation().getNumOfProg(), r58417_data::PresetInformation::defaultNumOfProg);
    }
}

// Shared by both languages, so it looks for drawn pixels and not for particular words. The two
// strips lie outside the content: the first row starts at 24, below the top 20 pixels, and the
// buttons end at 320 + 24 = 344, above the bottom strip at 350.
void checkPicture (const juce::Image& image)
{
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, 0, 480, 20 }, white));
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, 350, 480, 30 }, white));
    // Each label's text lies inside its bounds, starting at its left.
    for (const auto& area : { juce::Rectangle<int> (24, 24, 120, 24), juce::Rectangle<int> (24, 264, 128, 24) })
    {
        const auto drawn = testsupport::findDrawnBounds (image, area, white, 40);
        EXPECT_FALSE (drawn.isEmpty());
        // Text that was centred or pushed to the right would start further in than 8 pixels.
        EXPECT_LT (drawn.getX(), area.getX() + 8);
    }
    EXPECT_FALSE (testsupport::findDrawnBounds (image, { 360, 320, 78, 24 }, white).isEmpty());
}

TEST_F (PresetInformationEditComponentTest, LooksRightInEnglish)
{
    PresetInformationEditComponent component;
    checkPicture (testsupport::saveSnapshot (component, "PresetInformationEdit_en"));
}

TEST_F (PresetInformationEditComponentTest, LooksRightInJapanese)
{
    // Stops before the mappings are installed, so a failure here leaves nothing to undo.
    ASSERT_TRUE (testsupport::setUpJapaneseInterface());
    // The framework's words as start-up installs them for a Japanese user.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        juce::String::fromUTF8 ("language: Japanese\ncountries: ja\n\n\"OK\" = \"OK\"\n\"Cancel\" = \"キャンセル\"\n"), false));

    // Built only after the mappings are set, because the button takes its translated text during
    // construction.
    PresetInformationEditComponent component;
    EXPECT_NE (testsupport::findButton (component, juce::String::fromUTF8 ("キャンセル")), nullptr);
    checkPicture (testsupport::saveSnapshot (component, "PresetInformationEdit_ja"));
    // The mappings are global to JUCE, so leaving them in place would turn the "Cancel" of later
    // tests into Japanese. JUCE owns the installed object and deletes it here.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}
} // namespace
