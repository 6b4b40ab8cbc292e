/*
 * Asks for confirmation with two text lines, a toggle and two buttons, all worded from localized
 * resources. Both ways of answering pass through buttonClicked: OK turns the toggle into a
 * preference and ends the dialog with 1, while Cancel just ends it with 0. The children share one
 * look-and-feel member, attached in the constructor and detached in the destructor.
 */
#include "ui/WriteWarningComponent.h"

#include "data/CHBWResource.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "ui/ModalDialogWindow.h"
#include "ui/shared/FontLibrary.h"

namespace
{
// Layout in pixels.
constexpr int boxWidth = 455;
constexpr int boxHeight = 110;
const juce::Rectangle<int> line1Bounds { 16, 16, 424, 16 };
const juce::Rectangle<int> line2Bounds { 16, 40, 424, 16 };
const juce::Rectangle<int> toggleBounds { 16, 72, 256, 24 };
const juce::Rectangle<int> cancelBounds { 288, 72, 72, 24 };
const juce::Rectangle<int> okBounds { 368, 72, 72, 24 };

const juce::Colour boxBackground { 0xffffffff };
} // namespace

WriteWarningComponent::WriteWarningComponent()
{
    const auto& lineFont = ui::FontLibrary::getInstance()->getFont ("DialogText");
    // Pairs each label with its resource key, so both lines go through the same setup.
    const std::pair<juce::Label*, const char*> lines[] = {
        { &line1Label, "WriteWarningDialogLine1" },
        { &line2Label, "WriteWarningDialogLine2" },
    };
    for (const auto& [label, key] : lines)
    {
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setFont (lineFont);
        label->setText (getLocalizedText (key), juce::dontSendNotification);
    }

    okButton.setButtonText (getLocalizedText ("CommonOK"));
    cancelButton.setButtonText (getLocalizedText ("CommonCancel"));
    dontConfirmToggle.setButtonText (getLocalizedText ("WriteWarningDialogDontConfirmNext"));

    // The casts give the list a single element type, which the loop needs to treat labels and
    // buttons alike.
    for (auto* child : { (juce::Component*) &line1Label, (juce::Component*) &line2Label,
                         (juce::Component*) &dontConfirmToggle, (juce::Component*) &cancelButton,
                         (juce::Component*) &okButton })
    {
        // Set on each child, not on this component, so every child added here needs the matching
        // reset in the destructor.
        child->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (child);
    }
    for (auto* button : { (juce::Button*) &okButton, (juce::Button*) &cancelButton, (juce::Button*) &dontConfirmToggle })
        button->addListener (this);

    setSize (boxWidth, boxHeight);
}

WriteWarningComponent::~WriteWarningComponent()
{
    // Still reaches all the children, because they leave the child list only when the members are
    // destroyed, after this body.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void WriteWarningComponent::paint (juce::Graphics& g) { g.fillAll (boxBackground); }

void WriteWarningComponent::resized()
{
    line1Label.setBounds (line1Bounds);
    line2Label.setBounds (line2Bounds);
    dontConfirmToggle.setBounds (toggleBounds);
    cancelButton.setBounds (cancelBounds);
    okButton.setBounds (okBounds);
}

void WriteWarningComponent::buttonClicked (juce::Button* button)
{
    // A ticked toggle stores false, so the warning is off next time; an unticked one stores true.
    if (button == &okButton)
    {
        // In memory only; the store is written at its next save.
        r58417_preferences::PreferencesData::getInstance()->setBoolValue (
            r58417_preferences::keys::warnBeforeWriting, ! dontConfirmToggle.getToggleState());
        // Comes after the preference is set, so the new value is in place when the modal result is
        // delivered.
        r58417_ui::closeEnclosingDialog (*this, 1);
    }
    else if (button == &cancelButton)
    {
        r58417_ui::closeEnclosingDialog (*this, 0);
    }
    // The toggle counts only when OK is pressed.
}
