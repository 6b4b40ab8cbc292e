/*
 * Shows the preferences in a dialog's content and writes them back on OK. The constructor fills
 * the controls from the preferences store before it registers itself as their listener. While the
 * dialog is open, changes stay in the controls: the manual toggle enables the port boxes and the
 * slider updates its number. OK copies the controls to the store, whereas Cancel puts back the row
 * height read at opening and notifies the observers; both then end the enclosing dialog.
 */
#include "ui/PreferencesEditComponent.h"

#include "data/CHBWResource.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "midi/CHBWMidi.h"

namespace
{
// Layout, in pixels.
constexpr int componentWidth = 540;
constexpr int componentHeight = 315;
// The two groups meet without a gap: this one ends at 8 + 136 = 144, where otherGroupBounds
// begins. Controls are placed relative to the component, not to their group, so moving a group
// means moving its controls too.
const juce::Rectangle<int> midiPortGroupBounds { 8, 8, 520, 136 };
const juce::Rectangle<int> manualPortToggleBounds { 32, 32, 344, 24 };
const juce::Rectangle<int> inputLabelBounds { 32, 64, 80, 24 };
const juce::Rectangle<int> inputComboBounds { 120, 64, 376, 24 };
const juce::Rectangle<int> outputLabelBounds { 32, 96, 80, 24 };
const juce::Rectangle<int> outputComboBounds { 120, 96, 376, 24 };
const juce::Rectangle<int> otherGroupBounds { 8, 144, 520, 120 };
const juce::Rectangle<int> autoReceiveToggleBounds { 32, 168, 416, 24 };
const juce::Rectangle<int> writeWarningToggleBounds { 32, 192, 416, 24 };
const juce::Rectangle<int> fontSizeLabelBounds { 48, 224, 160, 24 };
const juce::Rectangle<int> fontSizeSliderBounds { 216, 224, 184, 24 };
const juce::Rectangle<int> sliderValueLabelBounds { 416, 224, 32, 24 };
const juce::Rectangle<int> cancelButtonBounds { 328, 278, 94, 24 };
const juce::Rectangle<int> okButtonBounds { 432, 278, 94, 24 };

constexpr float labelFontHeight = 15.0f;
const juce::Colour background { 0xffffffff };

// Preference keys.
constexpr const char* autoScanKey = "MidiPortAutoScan";
constexpr const char* autoReceiveKey = "AutoReceive";
constexpr const char* warnBeforeWritingKey = "WarnBeforeWriting";
constexpr const char* inputPortKey = "MidiInPort";
constexpr const char* outputPortKey = "MidiOutPort";
// Holds the row height itself, not the slider position, so it has to be converted both when
// loading and when storing.
constexpr const char* rowHeightKey = "ProgramListHeight";

r58417_preferences::PreferencesData& preferences() { return *r58417_preferences::PreferencesData::getInstance(); }

void setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (labelFontHeight, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
}

void setUpCombo (juce::ComboBox& combo)
{
    combo.setEditableText (false);
    combo.setJustificationType (juce::Justification::centredLeft);
    combo.setTextWhenNothingSelected ({});
    combo.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
}

// Turns the selected id back into a name. Ids start at 1, so id 3 is names[2]. With nothing
// selected the id is 0, the index becomes -1 and the result is an empty string.
juce::String selectedName (const juce::ComboBox& combo, const juce::StringArray& names)
{
    const int index = combo.getSelectedId() - 1;
    return juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
}
} // namespace

// Picks the first row height that is at least the given one, which needs rowHeights in ascending
// order. With heights of, say, 20, 24 and 28, a stored 22 gives position 1.
int PreferencesEditComponent::sliderPositionForHeight (int height)
{
    for (int position = 0; position < (int) rowHeights.size(); ++position)
        if (rowHeights[(size_t) position] >= height)
            return position;
    // A height above the largest entry ends up at the last position.
    return (int) rowHeights.size() - 1;
}

PreferencesEditComponent::PreferencesEditComponent()
{
    midiPortGroup.setText (getLocalizedText ("PreferencesDialogGroupMidiPort"));
    otherGroup.setText (getLocalizedText ("PreferencesDialogGroupOther"));
    manualPortToggle.setButtonText (getLocalizedText ("PreferencesDialogMidiPortManualSetting"));
    autoReceiveToggle.setButtonText (getLocalizedText ("PreferencesDialogAutoReceive"));
    writeWarningToggle.setButtonText (getLocalizedText ("PreferencesDialogWarningBeforeWriting"));
    setUpLabel (inputLabel, getLocalizedText ("PreferencesDialogMidiInPort"));
    setUpLabel (outputLabel, getLocalizedText ("PreferencesDialogMidiOutPort"));
    setUpLabel (fontSizeLabel, getLocalizedText ("PreferencesDialogFontSize"));
    setUpLabel (sliderValueLabel, {});
    setUpCombo (inputCombo);
    setUpCombo (outputCombo);
    cancelButton.setButtonText (getLocalizedText ("CommonCancel"));
    okButton.setButtonText (getLocalizedText ("CommonOK"));

    fontSizeSlider.setSliderStyle (juce::Slider::LinearBar);
    // Positions are indices into rowHeights, so the range ends at its size minus one and moves in
    // whole steps.
    fontSizeSlider.setRange (0.0, (double) rowHeights.size() - 1.0, 1.0);
    fontSizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    midiPortGroup.setName ("MidiPortGroup");
    otherGroup.setName ("OtherGroup");
    manualPortToggle.setName ("ManualPortToggle");
    autoReceiveToggle.setName ("AutoReceiveToggle");
    writeWarningToggle.setName ("WarnBeforeWritingToggle");
    inputLabel.setName ("InputPortLabel");
    outputLabel.setName ("OutputPortLabel");
    fontSizeLabel.setName ("FontSizeLabel");
    sliderValueLabel.setName ("FontSizeValue");
    inputCombo.setName ("InputPortCombo");
    outputCombo.setName ("OutputPortCombo");
    fontSizeSlider.setName ("FontSizeSlider");
    cancelButton.setName ("CancelButton");
    okButton.setName ("OKButton");

    // The groups first, so that the controls inside them lie above them.
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &midiPortGroup, &otherGroup, &manualPortToggle, &inputLabel, &inputCombo, &outputLabel, &outputCombo,
             &autoReceiveToggle, &writeWarningToggle, &fontSizeLabel, &fontSizeSlider, &sliderValueLabel,
             &cancelButton, &okButton })
    {
        addAndMakeVisible (child);
        // The component does not own a look-and-feel set this way, so the destructor has to take
        // it off again.
        child->setLookAndFeel (&lookAndFeel);
    }

    auto& store = preferences();
    // Kept for restoreAndCancel, which writes this value back.
    heightAtOpening = store.getIntValue (rowHeightKey, 0);

    // The store says whether ports are searched for automatically, while the toggle says they are
    // set by hand, so the value is inverted here and again in storeAndClose.
    manualPortToggle.setToggleState (! store.getBoolValue (autoScanKey, true), juce::dontSendNotification);
    autoReceiveToggle.setToggleState (store.getBoolValue (autoReceiveKey, true), juce::dontSendNotification);
    writeWarningToggle.setToggleState (store.getBoolValue (warnBeforeWritingKey, true), juce::dontSendNotification);

    // An asynchronous notification arrives from the message loop after the constructor, when the
    // listener is registered.
    fontSizeSlider.setValue (sliderPositionForHeight (heightAtOpening), juce::sendNotificationAsync);
    // Called directly because the slider sends no notification when the value it is given equals
    // the one it has.
    showSliderPosition();

    // The toggle was set without a notification, so buttonClicked has not run and the boxes must
    // be matched to it here.
    enablePortCombos();
    fillPortCombo (inputCombo, inputNames, CHBWMidi::getNumberOfSources(), &CHBWMidi::getSourceName,
                   store.getStringValue (inputPortKey, {}));
    fillPortCombo (outputCombo, outputNames, CHBWMidi::getNumberOfDestinations(), &CHBWMidi::getDestinationName,
                   store.getStringValue (outputPortKey, {}));

    manualPortToggle.addListener (this);
    autoReceiveToggle.addListener (this);
    writeWarningToggle.addListener (this);
    inputCombo.addListener (this);
    outputCombo.addListener (this);
    fontSizeSlider.addListener (this);
    cancelButton.addListener (this);
    okButton.addListener (this);

    // Triggers resized, which gives the children their places.
    setSize (componentWidth, componentHeight);
}

// Clears the pointers to lookAndFeel while all members still exist, so that no control refers to
// it after its destruction, whatever the order of the members.
PreferencesEditComponent::~PreferencesEditComponent()
{
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void PreferencesEditComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void PreferencesEditComponent::resized()
{
    midiPortGroup.setBounds (midiPortGroupBounds);
    manualPortToggle.setBounds (manualPortToggleBounds);
    inputLabel.setBounds (inputLabelBounds);
    inputCombo.setBounds (inputComboBounds);
    outputLabel.setBounds (outputLabelBounds);
    outputCombo.setBounds (outputComboBounds);
    otherGroup.setBounds (otherGroupBounds);
    autoReceiveToggle.setBounds (autoReceiveToggleBounds);
    writeWarningToggle.setBounds (writeWarningToggleBounds);
    fontSizeLabel.setBounds (fontSizeLabelBounds);
    fontSizeSlider.setBounds (fontSizeSliderBounds);
    sliderValueLabel.setBounds (sliderValueLabelBounds);
    cancelButton.setBounds (cancelButtonBounds);
    okButton.setBounds (okButtonBounds);
}

// Fills the box and the list of names in step: the port at index i has the id i + 1, because JUCE
// reserves id 0 for no selection. selectedName depends on this numbering.
void PreferencesEditComponent::fillPortCombo (juce::ComboBox& combo, juce::StringArray& names, int numPorts,
                                              juce::String (*nameOfPort) (int), const juce::String& storedName)
{
    names.clear();
    for (int i = 0; i < numPorts; ++i)
    {
        names.add (nameOfPort (i));
        combo.addItem (names[i], i + 1);
    }

    // Two ports of the same name: the first is the one the device manager would open too.
    const int index = names.indexOf (storedName);
    // A stored port that is not present now leaves the box without a selection.
    if (index >= 0)
        combo.setSelectedId (index + 1, juce::sendNotificationAsync);
}

// Disabled boxes keep their selection, so storeAndClose can still read it.
void PreferencesEditComponent::enablePortCombos()
{
    const bool manual = manualPortToggle.getToggleState();
    inputCombo.setEnabled (manual);
    outputCombo.setEnabled (manual);
}

void PreferencesEditComponent::showSliderPosition()
{
    // Shown counting from 1: position 0 appears as 1.
    sliderValueLabel.setText (juce::String (getSliderPosition() + 1), juce::dontSendNotification);
}

// Rounds the slider's double to an index and limits it to rowHeights, so callers can use it as a
// subscript without a check.
int PreferencesEditComponent::getSliderPosition() const
{
    return juce::jlimit (0, (int) rowHeights.size() - 1, juce::roundToInt (fontSizeSlider.getValue()));
}

// Required by the listener interface; the selection is read only when storeAndClose runs.
void PreferencesEditComponent::comboBoxChanged (juce::ComboBox*) {}

void PreferencesEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &manualPortToggle)
        enablePortCombos();
    else if (button == &okButton)
        storeAndClose();
    else if (button == &cancelButton)
        restoreAndCancel();
}

void PreferencesEditComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &fontSizeSlider)
        showSliderPosition();
}

// Writes each setting from its control, then closes. The store must be written first, since
// closing lets the code waiting for the dialog go on.
void PreferencesEditComponent::storeAndClose()
{
    auto& store = preferences();
    store.setBoolValue (warnBeforeWritingKey, writeWarningToggle.getToggleState());
    store.setBoolValue (autoReceiveKey, autoReceiveToggle.getToggleState());
    store.setBoolValue (autoScanKey, ! manualPortToggle.getToggleState());
    // Stored also when the search is on, so the ports are still chosen when it is turned off.
    store.setStringValue (inputPortKey, selectedName (inputCombo, inputNames));
    store.setStringValue (outputPortKey, selectedName (outputCombo, outputNames));
    // Converts the position back to a height. A stored height between two entries is therefore
    // replaced by the next larger one, even if the slider was not moved.
    store.setIntValue (rowHeightKey, rowHeights[(size_t) getSliderPosition()]);
    closeDialog (1);
}

// The other settings need no restoring, because they are written only in storeAndClose.
void PreferencesEditComponent::restoreAndCancel()
{
    preferences().setIntValue (rowHeightKey, heightAtOpening);
    // Comes after the value is restored, so that observers such as LeftPaneComponent, which sets
    // its row height again, find the old height.
    application::PreferencesDataChangeBroadcaster::getInstance()->notify();
    closeDialog (0);
}

// Ends the modal state with 1 for OK or 0 for Cancel. Outside a DialogWindow nothing happens, so
// the component can also be used without one.
void PreferencesEditComponent::closeDialog (int result)
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}
