/*
 * Builds the form that collects a preset pack's description: text fields, stepped number fields
 * and two buttons at fixed places in a white box. The constructor sets up the children, gives them
 * one shared look-and-feel and then sizes the box, which triggers the layout. Typing and stepping
 * change only the controls themselves; buttonClicked() is where their contents are copied into
 * information, handed to onConfirmed and followed by the end of the dialog. Cancel skips the
 * copying and just ends it.
 */
#include "ui/PresetInformationEditComponent.h"

#include "ui/ModalDialogWindow.h"
#include "ui/shared/FontLibrary.h"

namespace
{
// Layout in pixels.
constexpr int boxWidth = 480;
constexpr int boxHeight = 380;
// Rows start at 24 and follow every 40 pixels: the seventh, the program count, is at 24 + 6 * 40 =
// 264. A label shares its top with the control beside it, so moving a row means changing both
// rectangles.
const juce::Rectangle<int> dataIDLabelBounds { 24, 24, 120, 24 };
const juce::Rectangle<int> nameLabelBounds { 24, 64, 120, 24 };
const juce::Rectangle<int> authorLabelBounds { 24, 104, 120, 24 };
const juce::Rectangle<int> dateLabelBounds { 24, 144, 120, 24 };
const juce::Rectangle<int> copyrightLabelBounds { 24, 184, 120, 24 };
const juce::Rectangle<int> versionLabelBounds { 24, 224, 120, 24 };
// Up to the slider: the text does not fit 96 pixels in the label font without being squeezed.
const juce::Rectangle<int> programCountLabelBounds { 24, 264, 128, 24 };
const juce::Rectangle<int> dataIDEditorBounds { 152, 24, 288, 24 };
const juce::Rectangle<int> nameEditorBounds { 152, 64, 288, 24 };
const juce::Rectangle<int> authorEditorBounds { 152, 104, 288, 24 };
const juce::Rectangle<int> dateEditorBounds { 152, 144, 288, 24 };
const juce::Rectangle<int> copyrightEditorBounds { 152, 184, 288, 24 };
const juce::Rectangle<int> versionSliderBounds { 152, 224, 150, 24 };
const juce::Rectangle<int> programCountSliderBounds { 152, 264, 150, 24 };
const juce::Rectangle<int> okBounds { 272, 320, 78, 24 };
const juce::Rectangle<int> cancelBounds { 360, 320, 78, 24 };
constexpr int sliderValueBoxWidth = 80;
constexpr int sliderValueBoxHeight = 20;
constexpr float labelFontHeight = 15.0f;

// Upper limits; the constructor sets the lower one to 1 for both. A program count of 0 therefore
// cannot be chosen here, which matters because the preset list shows such a pack with all its
// programs.
constexpr int maxVersion = 1000;
constexpr int maxProgramCount = 200;

const juce::Colour boxBackground { 0xffffffff };
} // namespace

PresetInformationEditComponent::PresetInformationEditComponent()
{
    // With the slider beside it the program-count label reads as the range "Program 1 ~ n".
    const auto labelFont = ui::FontLibrary::getInstance()->defaultFont.withHeight (labelFontHeight);
    const std::pair<juce::Label*, const char*> labels[] = {
        { &dataIDLabel, "data ID" },       { &nameLabel, "display name" }, { &authorLabel, "author" },
        { &dateLabel, "date" },            { &copyrightLabel, "copyright" }, { &versionLabel, "version" },
        { &programCountLabel, "Program       1  ~" },
    };
    for (const auto& [label, text] : labels)
    {
        label->setText (juce::translate (text), juce::dontSendNotification);
        label->setFont (labelFont);
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        addAndMakeVisible (*label);
    }

    // Each text stays on a single line. The outline colour is read straight from the lookAndFeel
    // member because the editors are not given that look-and-feel until the end of the
    // constructor.
    for (auto* editor : { &dataIDEditor, &nameEditor, &authorEditor, &dateEditor, &copyrightEditor })
    {
        editor->setMultiLine (false);
        editor->setReturnKeyStartsNewLine (false);
        editor->setReadOnly (false);
        editor->setScrollbarsShown (true);
        editor->setCaretVisible (true);
        editor->setPopupMenuEnabled (true);
        // The look-and-feel draws text editors without an outline, so on this white box the
        // fields would not show: they take the outline of the sliders' value boxes.
        editor->setColour (juce::TextEditor::outlineColourId, lookAndFeel.findColour (juce::Slider::textBoxOutlineColourId));
        addAndMakeVisible (*editor);
    }

    const std::pair<juce::Slider*, int> sliders[] = { { &versionSlider, maxVersion }, { &programCountSlider, maxProgramCount } };
    for (const auto& [slider, maximum] : sliders)
    {
        slider->setSliderStyle (juce::Slider::IncDecButtons);
        // The value box is read-only: with typing ruled out and a step of 1, the value stays a
        // whole number within the range.
        slider->setTextBoxStyle (juce::Slider::TextBoxLeft, true, sliderValueBoxWidth, sliderValueBoxHeight);
        slider->setRange (1.0, (double) maximum, 1.0);
        slider->setValue (1.0, juce::dontSendNotification);
        slider->addListener (this);
        addAndMakeVisible (*slider);
    }

    okButton.setButtonText (juce::translate ("OK"));
    cancelButton.setButtonText (juce::translate ("Cancel"));
    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // Runs after every addAndMakeVisible(), since a child added later would be missed. The
    // children only refer to lookAndFeel; this component keeps owning it.
    for (auto* child : getChildren())
        child->setLookAndFeel (&lookAndFeel);

    setSize (boxWidth, boxHeight);
}

// Detaches the children while lookAndFeel still exists, so none refers to it when the members are
// destroyed.
PresetInformationEditComponent::~PresetInformationEditComponent()
{
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void PresetInformationEditComponent::paint (juce::Graphics& g) { g.fillAll (boxBackground); }

void PresetInformationEditComponent::resized()
{
    dataIDLabel.setBounds (dataIDLabelBounds);
    nameLabel.setBounds (nameLabelBounds);
    authorLabel.setBounds (authorLabelBounds);
    dateLabel.setBounds (dateLabelBounds);
    copyrightLabel.setBounds (copyrightLabelBounds);
    versionLabel.setBounds (versionLabelBounds);
    programCountLabel.setBounds (programCountLabelBounds);
    dataIDEditor.setBounds (dataIDEditorBounds);
    nameEditor.setBounds (nameEditorBounds);
    authorEditor.setBounds (authorEditorBounds);
    dateEditor.setBounds (dateEditorBounds);
    copyrightEditor.setBounds (copyrightEditorBounds);
    versionSlider.setBounds (versionSliderBounds);
    programCountSlider.setBounds (programCountSliderBounds);
    okButton.setBounds (okBounds);
    cancelButton.setBounds (cancelBounds);
}

// The values count only when OK is pressed.
void PresetInformationEditComponent::sliderValueChanged (juce::Slider*) {}

void PresetInformationEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        // Copied as typed, surrounding spaces included; Prefix is not edited and stays empty.
        information.setDataID (dataIDEditor.getText());
        information.setName (nameEditor.getText());
        information.setAuthor (authorEditor.getText());
        information.setDate (dateEditor.getText());
        information.setCopyright (copyrightEditor.getText());
        // The sliders hold whole numbers as doubles, so the casts lose nothing: 37.0 becomes 37.
        information.setVersion ((int32_t) versionSlider.getValue());
        information.setNumOfProg ((int32_t) programCountSlider.getValue());
        // Set before the callback, so that a handler asking wasConfirmed() already gets true.
        confirmed = true;

        // The callback is optional; calling an empty std::function would throw.
        if (onConfirmed)
            onConfirmed (information);
        // Has to come last: closing can delete this component, so no member may be used after it.
        r58417_ui::closeEnclosingDialog (*this, okResult);
    }
    else if (button == &cancelButton)
    {
        r58417_ui::closeEnclosingDialog (*this, cancelResult);
    }
}
