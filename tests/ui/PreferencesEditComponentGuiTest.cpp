/*
 * Runs the preferences dialog the way a user would and checks what ends up in the preferences
 * store. A typical test fills the store, builds the component, queues steps on a ModalDialogDriver
 * and then calls show, which blocks until a step closes the dialog. That order matters: the
 * controls take their start values from the store, and the steps must be waiting before the modal
 * loop begins. Afterwards the tests compare the dialog's result and the stored keys, and in two
 * cases the number of notifications. The store is a singleton, while the MIDI ports come from a
 * virtual backend that the fixture makes current.
 */
#include "ui/PreferencesEditComponent.h"

#include "data/CHBWResource.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "platform/midi/VirtualMidiBackend.h"

#include "DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <optional>

namespace
{
using testsupport::ModalDialogDriver;

// Asks for the singleton on each call instead of keeping a reference, because the slider test
// deletes the instance between its cases and a kept reference would dangle.
r58417_preferences::PreferencesData& store() { return *r58417_preferences::PreferencesData::getInstance(); }

// Counts the preferences notifications.
struct PreferencesObserver final : application::PreferencesDataChangeBroadcasterObserver
{
    void preferencesDataChanged() override { ++calls; }
    int calls = 0;
    // Declared after calls, so the counter is already zero when the observation starts and still
    // exists when the observation is destroyed.
    data::ScopedObservation<application::PreferencesDataChangeBroadcaster> observation { this };
};

// A virtual MIDI system with two sources and two destinations of its own, so that the dialog lists
// known port names.
class PreferencesDialogTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        // Must happen before a test builds the component, whose port lists are filled from the
        // current backend.
        platform::MidiBackend::setCurrent (backend);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the virtual backend is withdrawn before the base
        // class tears down its part.
        platform::MidiBackend::setCurrent (nullptr);
        testsupport::GuiTest::TearDown();
    }

    // Not part of SetUp, so that a test can also run with empty lists. The dialog joins the two
    // names, so "Keys" and "Port 1" appear as "Keys - Port 1", and the order of the calls here
    // decides the item ids 1 and 2 that the tests select by.
    void addPorts()
    {
        backend->addSource ("quillotan", "MIDI 1");
        backend->addSource ("Keys", "Port 1");
        backend->addDestination ("quillotan", "MIDI 1");
        backend->addDestination ("Thru", "Port 2");
    }

    // Returns only when the dialog has ended, with 1 for OK and 0 for Cancel or Escape. The title
    // is the same localized text that the driver steps wait for, so both must change together.
    static int show (PreferencesEditComponent& content)
    {
        return testsupport::showContentModally (content, getLocalizedText ("PreferencesDialogTitle"));
    }

    // GoogleTest builds a new fixture for each test, so ports added by one test do not reach the
    // next. The fixture keeps its own pointer in order to add ports after the backend has been
    // made current.
    std::shared_ptr<platform::VirtualMidiBackend> backend = std::make_shared<platform::VirtualMidiBackend>();
};

template <typename Type>
Type& child (juce::Component& root, const char* name)
{
    auto* found = testsupport::findByName<Type> (root, name);
    if (found == nullptr)
    {
        ADD_FAILURE() << "no child " << name;
        // The function returns a reference and so cannot report a missing child to its caller.
        // ADD_FAILURE alone would let execution run on to the null dereference below.
        std::abort();
    }
    return *found;
}

juce::ComboBox& inputCombo (juce::Component& root) { return child<juce::ComboBox> (root, "InputPortCombo"); }
juce::ComboBox& outputCombo (juce::Component& root) { return child<juce::ComboBox> (root, "OutputPortCombo"); }
// Shows the opposite of the stored MidiPortAutoScan: a stored true leaves this toggle off and the
// two port combos disabled.
juce::Button& manualToggle (juce::Component& root) { return child<juce::ToggleButton> (root, "ManualPortToggle"); }
juce::Slider& slider (juce::Component& root) { return child<juce::Slider> (root, "FontSizeSlider"); }
// The label counts from 1 while the slider counts from 0, so position 4 reads "5".
juce::String sliderLabel (juce::Component& root) { return child<juce::Label> (root, "FontSizeValue").getText(); }

// Keeps the order of the list and its duplicates, so a comparison also covers the position of each
// port.
juce::StringArray itemTexts (juce::ComboBox& combo)
{
    juce::StringArray texts;
    for (int i = 0; i < combo.getNumItems(); ++i)
        texts.add (combo.getItemText (i));
    return texts;
}

// Goes through a mouse click at the centre, in the component's own coordinates, so the toggle
// reacts as it does for a user rather than having its state set directly.
void clickCentre (juce::Component& c) { testsupport::sendClick (c, c.getLocalBounds().getCentre()); }

// A height between two rows moves up to the next one: 20 fits position 0, 21 already needs
// position 1, and 27 needs position 2. Values outside the range stop at the ends, so -5 gives 0
// and 41 gives 4, the same as 40. A missing key behaves like 0.
TEST_F (PreferencesDialogTest, TheSliderStandsAtTheFirstRowHeightAtLeastTheStoredOne)
{
    struct Case
    {
        std::optional<int> stored; // none: the key is missing
        int position;
    };
    for (const Case c : { Case { std::nullopt, 0 }, Case { 0, 0 }, Case { 20, 0 }, Case { 21, 1 }, Case { 25, 1 },
                          Case { 27, 2 }, Case { 40, 4 }, Case { 41, 4 }, Case { -5, 0 } })
    {
        SCOPED_TRACE (c.stored.has_value() ? juce::String (*c.stored).toStdString() : "missing");
        // Removes the instance and then its file, so the next access starts a store that holds
        // nothing from the previous case. Without this the "missing" case could find an old
        // height.
        delete r58417_preferences::PreferencesData::getInstanceWithoutCreating();
        r58417_preferences::PreferencesData::getPreferencesFile().deleteFile();
        if (c.stored.has_value())
            store().setIntValue ("ProgramListHeight", *c.stored);

        // Built anew for each case and after the height is stored. No dialog has to be shown,
        // because the slider and its label are already set once the constructor returns.
        PreferencesEditComponent content;
        EXPECT_EQ (slider (content).getValue(), c.position);
        EXPECT_EQ (sliderLabel (content), juce::String (c.position + 1));
        // The static conversion must agree with what the slider shows; it has no notion of a
        // missing key, so 0 stands in for it.
        EXPECT_EQ (PreferencesEditComponent::sliderPositionForHeight (c.stored.value_or (0)), c.position);
    }
}

// Changes all six settings and expects each of them in the store after OK. Two steps are used so
// that the second one looks at the dialog after the clicks of the first.
TEST_F (PreferencesDialogTest, OkStoresTheSixKeysAsTheControlsShowThem)
{
    addPorts();
    // As start-up leaves a fresh store: automatic search, receive and warning on, no ports.
    store().setBoolValue ("MidiPortAutoScan", true);
    store().setBoolValue ("AutoReceive", true);
    store().setBoolValue ("WarnBeforeWriting", true);
    store().setStringValue ("MidiInPort", "");
    store().setStringValue ("MidiOutPort", "");
    // Differs from the 40 expected at the end, so the test notices if OK leaves the height
    // unwritten.
    store().setIntValue ("ProgramListHeight", 27);

    PreferencesEditComponent content;
    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .check ([] (juce::Component& w) {
            EXPECT_FALSE (manualToggle (w).getToggleState());
            EXPECT_FALSE (inputCombo (w).isEnabled()) << "automatic search: the ports are not chosen";
            EXPECT_FALSE (outputCombo (w).isEnabled());
        })
        .perform ([] (juce::Component& w) {
            clickCentre (manualToggle (w));
            clickCentre (child<juce::ToggleButton> (w, "AutoReceiveToggle"));
            clickCentre (child<juce::ToggleButton> (w, "WarnBeforeWritingToggle"));
        });
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .check ([] (juce::Component& w) {
            EXPECT_TRUE (inputCombo (w).isEnabled()) << "the manual toggle enables the port lists";
            EXPECT_TRUE (outputCombo (w).isEnabled());
            // Item ids start at 1, because a JUCE combo box uses 0 for "nothing selected". Id 2 is
            // therefore the second source that addPorts created.
            inputCombo (w).setSelectedId (2); // "Keys - Port 1"
            outputCombo (w).setSelectedId (1); // "quillotan - MIDI 1"
            // The synchronous notification makes the dialog update the label before setValue
            // returns, so the next line can read it at once.
            slider (w).setValue (4.0, juce::sendNotificationSync);
            EXPECT_EQ (sliderLabel (w), "5");
        })
        .pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_TRUE (driver.allStepsDone());
    // The fallback is the opposite of the expected value here and in the checks below, so a key
    // that is missing altogether fails the test. For the port names "?" does the same.
    EXPECT_FALSE (store().getBoolValue ("MidiPortAutoScan", true));
    EXPECT_FALSE (store().getBoolValue ("AutoReceive", true));
    EXPECT_FALSE (store().getBoolValue ("WarnBeforeWriting", true));
    EXPECT_EQ (store().getStringValue ("MidiInPort", "?"), "Keys - Port 1");
    EXPECT_EQ (store().getStringValue ("MidiOutPort", "?"), "quillotan - MIDI 1");
    // Position 4 is stored as its row height of 40 pixels, not as the position or the label's
    // number.
    EXPECT_EQ (store().getIntValue ("ProgramListHeight", 0), 40);
}

// The toggles and ports must survive an untouched OK, but the height does not: 27 puts the slider
// at position 2, the label reads "3", and OK writes that position's height, 30.
TEST_F (PreferencesDialogTest, OkWithoutChangesKeepsTheStoredValuesAndRoundsTheHeightUp)
{
    addPorts();
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setBoolValue ("AutoReceive", false);
    store().setBoolValue ("WarnBeforeWriting", true);
    store().setStringValue ("MidiInPort", "quillotan - MIDI 1");
    store().setStringValue ("MidiOutPort", "Thru - Port 2");
    store().setIntValue ("ProgramListHeight", 27);

    PreferencesEditComponent content;
    ModalDialogDriver driver;
    // The stored ports may be selected only after the dialog has opened, so the check waits for an
    // id other than 0 before it reads the combos.
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .waitUntil ([] (juce::Component& w) { return outputCombo (w).getSelectedId() != 0; })
        .check ([] (juce::Component& w) {
            EXPECT_TRUE (manualToggle (w).getToggleState());
            EXPECT_TRUE (inputCombo (w).isEnabled());
            EXPECT_EQ (inputCombo (w).getText(), "quillotan - MIDI 1");
            EXPECT_EQ (outputCombo (w).getText(), "Thru - Port 2");
            EXPECT_EQ (sliderLabel (w), "3");
        })
        .pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_FALSE (store().getBoolValue ("MidiPortAutoScan", true));
    EXPECT_FALSE (store().getBoolValue ("AutoReceive", true));
    EXPECT_TRUE (store().getBoolValue ("WarnBeforeWriting", false));
    EXPECT_EQ (store().getStringValue ("MidiInPort", "?"), "quillotan - MIDI 1");
    EXPECT_EQ (store().getStringValue ("MidiOutPort", "?"), "Thru - Port 2");
    EXPECT_EQ (store().getIntValue ("ProgramListHeight", 0), 30) << "27 is shown as the 30-pixel position";
}

// Cancel writes the height back just as it was, 27 and not the rounded 30, and this gives exactly
// one notification. The clicked warning toggle is dropped.
TEST_F (PreferencesDialogTest, CancelRestoresTheHeightWithOneNotificationAndWritesNothingElse)
{
    store().setBoolValue ("WarnBeforeWriting", true);
    store().setIntValue ("ProgramListHeight", 27);
    // Created after the two writes above, since only what the dialog itself causes is meant to be
    // counted.
    PreferencesObserver observer;

    PreferencesEditComponent content;
    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .perform ([] (juce::Component& w) {
            slider (w).setValue (0.0, juce::sendNotificationSync);
            clickCentre (child<juce::ToggleButton> (w, "WarnBeforeWritingToggle"));
        });
    driver.expect (getLocalizedText ("PreferencesDialogTitle")).pressButton ("CancelButton");

    EXPECT_EQ (show (content), 0);
    EXPECT_EQ (store().getIntValue ("ProgramListHeight", 0), 27);
    EXPECT_TRUE (store().getBoolValue ("WarnBeforeWriting", false));
    EXPECT_FALSE (store().getBoolValue ("AutoReceive", false)) << "not written: the key is still missing";
    // The notification is delivered through the message loop, so the count can still be 0 when
    // show returns. The extra run of the loop afterwards gives an unwanted second notification
    // time to arrive before the exact count is checked.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.calls > 0; }));
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (observer.calls, 1);
}

// Escape returns 0 like Cancel but does not write the height back, so no notification follows. It
// also shows that moving the slider alone leaves the stored height at 35.
TEST_F (PreferencesDialogTest, EscapeEndsWithZeroWithoutWritingOrNotifying)
{
    store().setIntValue ("ProgramListHeight", 35);
    PreferencesObserver observer;

    PreferencesEditComponent content;
    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .perform ([] (juce::Component& w) {
            slider (w).setValue (1.0, juce::sendNotificationSync);
            clickCentre (manualToggle (w));
        });
    driver.expect (getLocalizedText ("PreferencesDialogTitle")).pressEscape();

    EXPECT_EQ (show (content), 0);
    EXPECT_EQ (store().getIntValue ("ProgramListHeight", 0), 35);
    // The key was not set in this test, so the fallback true comes back unless the clicked toggle
    // was written as false.
    EXPECT_TRUE (store().getBoolValue ("MidiPortAutoScan", true));
    // There is no event to wait for when nothing should happen, so the loop runs for a fixed time
    // and the count must still be 0.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (observer.calls, 0);
}

// Covers two stored names that do not match exactly one port: the input name occurs twice and the
// output name not at all.
TEST_F (PreferencesDialogTest, ThePortListsNameTheMidiLayersPortsAndSelectTheFirstOfTheStoredName)
{
    addPorts();
    backend->addSource ("quillotan", "MIDI 1"); // a second source of the same name, at position 3
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setStringValue ("MidiInPort", "quillotan - MIDI 1");
    store().setStringValue ("MidiOutPort", "Gone - Port 9");

    PreferencesEditComponent content;
    EXPECT_EQ (itemTexts (inputCombo (content)), juce::StringArray ({ "quillotan - MIDI 1", "Keys - Port 1", "quillotan - MIDI 1" }));
    EXPECT_EQ (itemTexts (outputCombo (content)), juce::StringArray ({ "quillotan - MIDI 1", "Thru - Port 2" }));
    // Ids follow the position, index 2 having id 3, so two ports with equal names remain separate
    // choices.
    EXPECT_EQ (inputCombo (content).getItemId (2), 3);

    ModalDialogDriver driver;
    // Waits on the input combo only: the output combo has nothing to select, so a wait on it would
    // not end.
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .waitUntil ([] (juce::Component& w) { return inputCombo (w).getSelectedId() != 0; })
        .check ([] (juce::Component& w) {
            EXPECT_EQ (inputCombo (w).getSelectedId(), 1) << "the first of two equal names";
            EXPECT_EQ (outputCombo (w).getSelectedId(), 0) << "a port that is gone selects nothing";
            EXPECT_EQ (outputCombo (w).getText(), "");
        })
        .pressButton ("OKButton");

    EXPECT_EQ (show (content), 1);
    EXPECT_EQ (store().getStringValue ("MidiInPort", "?"), "quillotan - MIDI 1");
    // OK writes what the combo shows, so the stored "Gone - Port 9" is replaced by an empty name.
    EXPECT_EQ (store().getStringValue ("MidiOutPort", "?"), "") << "nothing selected stores the empty name";
}

// Leaves out addPorts on purpose. Both stored names then match no item, and OK overwrites them
// with empty ones; the fallback "?" tells a written empty name from a missing key.
TEST_F (PreferencesDialogTest, WithoutPortsTheListsOfferNoChoicesAndOkStoresEmptyNames)
{
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setStringValue ("MidiInPort", "quillotan - MIDI 1");
    store().setStringValue ("MidiOutPort", "quillotan - MIDI 1");

    PreferencesEditComponent content;
    EXPECT_EQ (inputCombo (content).getNumItems(), 0);
    EXPECT_EQ (outputCombo (content).getNumItems(), 0);
    EXPECT_EQ (inputCombo (content).getTextWhenNoChoicesAvailable(), "(no choices)");

    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("PreferencesDialogTitle")).pressButton ("OKButton");
    EXPECT_EQ (show (content), 1);
    EXPECT_EQ (store().getStringValue ("MidiInPort", "?"), "");
    EXPECT_EQ (store().getStringValue ("MidiOutPort", "?"), "");
}

//==============================================================================
class PreferencesDialogLook : public PreferencesDialogTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The Japanese interface must be in place before the test body builds the component, which
    // takes its texts then.
    void SetUp() override
    {
        PreferencesDialogTest::SetUp();
        if (GetParam())
            japanese.emplace();
    }

    // Ends the Japanese interface after the base fixture is done. In the English run the optional
    // is empty and reset does nothing.
    void TearDown() override
    {
        PreferencesDialogTest::TearDown();
        japanese.reset();
    }

    // Goes into the snapshot's name, so the two runs do not overwrite each other's picture.
    juce::String language() const { return GetParam() ? "ja" : "en"; }

    std::optional<testsupport::JapaneseInterface> japanese;
};

// The same bounds apply to both languages, so longer words must fit the fixed layout rather than
// widen it.
TEST_P (PreferencesDialogLook, ChildrenStandWhereTheLayoutPutsThemAndEveryTextFits)
{
    addPorts();
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setStringValue ("MidiInPort", "quillotan - MIDI 1");
    store().setStringValue ("MidiOutPort", "quillotan - MIDI 1");
    store().setIntValue ("ProgramListHeight", 25);

    PreferencesEditComponent content;
    EXPECT_EQ (content.getWidth(), 540);
    EXPECT_EQ (content.getHeight(), 315);
    // Each rectangle is x, y, width, height. The groups touch: the first starts at 8 and is 136
    // high, so it ends at 144, where the second begins.
    const std::pair<const char*, juce::Rectangle<int>> layout[] = {
        { "MidiPortGroup", { 8, 8, 520, 136 } },       { "ManualPortToggle", { 32, 32, 344, 24 } },
        { "InputPortLabel", { 32, 64, 80, 24 } },      { "InputPortCombo", { 120, 64, 376, 24 } },
        { "OutputPortLabel", { 32, 96, 80, 24 } },     { "OutputPortCombo", { 120, 96, 376, 24 } },
        { "OtherGroup", { 8, 144, 520, 120 } },        { "AutoReceiveToggle", { 32, 168, 416, 24 } },
        { "WarnBeforeWritingToggle", { 32, 192, 416, 24 } }, { "FontSizeLabel", { 48, 224, 160, 24 } },
        { "FontSizeSlider", { 216, 224, 184, 24 } },   { "FontSizeValue", { 416, 224, 32, 24 } },
        { "CancelButton", { 328, 278, 94, 24 } },      { "OKButton", { 432, 278, 94, 24 } },
    };
    for (const auto& [name, bounds] : layout)
    {
        auto* c = testsupport::findByName (content, name);
        // Ends the test here, because the following lines dereference the pointer.
        ASSERT_NE (c, nullptr) << name;
        EXPECT_EQ (c->getBounds(), bounds) << name;
        EXPECT_NE (&c->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel()) << name << " has the dialog's own";
    }

    // Every label and toggle text fits its child.
    const auto toggleFont = juce::Font (15.0f);
    // A toggle's tick box takes up part of its width, so the text must stay more than 30 pixels
    // narrower than the component: under 314 for the 344 of ManualPortToggle.
    for (const char* name : { "ManualPortToggle", "AutoReceiveToggle", "WarnBeforeWritingToggle" })
    {
        auto& toggle = child<juce::ToggleButton> (content, name);
        EXPECT_LT (toggleFont.getStringWidthFloat (toggle.getButtonText()), (float) toggle.getWidth() - 30.0f) << name;
    }
    for (const char* name : { "InputPortLabel", "OutputPortLabel", "FontSizeLabel" })
    {
        auto& label = child<juce::Label> (content, name);
        // A label draws its text inside its border, so only the width left after removing the
        // border counts.
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        EXPECT_LE (label.getLookAndFeel().getLabelFont (label).getStringWidthFloat (label.getText()), (float) area.getWidth()) << name;
    }

    ModalDialogDriver driver;
    driver.expect (getLocalizedText ("PreferencesDialogTitle"))
        .waitUntil ([] (juce::Component& w) { return inputCombo (w).getSelectedId() != 0; })
        .check ([&] (juce::Component&) {
            // Taken while the dialog is open and the input port is selected, so the picture holds
            // the port's name. The component outlives the step because show has not returned yet.
            const auto image = testsupport::saveSnapshot (content, "preferences-dialog-" + language());
            EXPECT_TRUE (testsupport::isFilledWith (image, { 0, 0, 540, 4 }, juce::Colours::white));
            // the combo shows the port name on white, inside its outline
            EXPECT_FALSE (testsupport::findDrawnBounds (image, { 124, 68, 300, 16 }, juce::Colours::white, 40).isEmpty());
        })
        .pressButton ("CancelButton");
    EXPECT_EQ (show (content), 0);
}

// Turns the parameter into a readable suffix for the test name, false being English and true
// Japanese.
INSTANTIATE_TEST_SUITE_P (Languages, PreferencesDialogLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
