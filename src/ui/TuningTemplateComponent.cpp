/*
 * Applies a built-in tuning as soon as it is picked in a combo box. A choice travels from the item
 * ID to a template number, then into the current scale or octave data, depending on the slot type
 * selected in the editor state, and ends with a broadcast of the change. The OK button only closes
 * the dialog, as any choice has already been applied.
 */
#include "ui/TuningTemplateComponent.h"

#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataChangeBroadcaster.h"
#include "data/TuningEditorState.h"
#include "data/TuningTemplateNames.h"
#include "ui/ModalDialogWindow.h"

namespace
{
// Layout, in pixels.
constexpr int componentWidth = 250;
constexpr int componentHeight = 100;
const juce::Rectangle<int> templateComboBounds { 32, 24, 184, 24 };
const juce::Rectangle<int> okButtonBounds { 136, 64, 78, 24 };

const juce::Colour background { 0xffffffff };
} // namespace

TuningTemplateComponent::TuningTemplateComponent()
{
    setLookAndFeel (&lookAndFeel);

    templateCombo.setName ("TemplateCombo");
    templateCombo.setEditableText (false);
    templateCombo.setJustificationType (juce::Justification::centredLeft);
    templateCombo.setTextWhenNothingSelected ({});
    templateCombo.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    // Item ID minus 1 is the template number.
    for (int t = 0; t < r58417_data::numTuningTemplates; ++t)
        templateCombo.addItem (TRANS (r58417_data::tuningTemplateNames[t]), t + 1);
    templateCombo.setLookAndFeel (&lookAndFeel);

    okButton.setName ("OKButton");
    okButton.setButtonText (TRANS ("OK"));

    addAndMakeVisible (templateCombo);
    addAndMakeVisible (okButton);
    // Nothing is preselected, so opening the dialog loads no template; only a choice made
    // afterwards does.
    templateCombo.addListener (this);
    okButton.addListener (this);

    setSize (componentWidth, componentHeight);
}

TuningTemplateComponent::~TuningTemplateComponent()
{
    // The Component base outlives the lookAndFeel member, so the pointer to it has to be cleared
    // here, before the members are destroyed.
    templateCombo.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void TuningTemplateComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void TuningTemplateComponent::resized()
{
    templateCombo.setBounds (templateComboBounds);
    okButton.setBounds (okButtonBounds);
}

void TuningTemplateComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox != &templateCombo)
        return;

    // ID 1 is template 0. An empty selection has ID 0, which gives -1 and is turned away by the
    // range check.
    const int templateNumber = templateCombo.getSelectedId() - 1;
    if (! juce::isPositiveAndBelow (templateNumber, r58417_data::numTuningTemplates))
        return;

    // Each is one undo step that stores the template into the edited slot and sends it.
    if (TuningEditorState::isTuneScaleSlotSelected())
        r58417_data::CurrentTuneScaleData::getInstance()->loadTemplate (templateNumber);
    else
        r58417_data::CurrentTuneOctData::getInstance()->loadTemplate (templateNumber);

    // Sent after the load, so that listeners which read the data find the new template.
    data::DataChangeBroadcaster::getInstance()->notify();
}

void TuningTemplateComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
        r58417_ui::closeEnclosingDialog (*this, 1);
}
