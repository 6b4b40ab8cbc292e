/*
 * Runs the Scala import commands from two buttons and mirrors the importer's keyboard map file
 * name in a label. The component keeps no copy of the import state: the name is fetched from
 * ScalaDataImporter through a static call, once shortly after construction and again after each
 * click other than OK. OK only closes the dialog.
 */
#include "ui/TuningImportComponent.h"

#include "app/ApplicationMenuCommands.h"
#include "data/CHBWResource.h"
#include "files/ScalaDataImporter.h"
#include "ui/ModalDialogWindow.h"

namespace
{
// Layout, in pixels.
constexpr int componentWidth = 470;
constexpr int componentHeight = 144;
const juce::Rectangle<int> mapCaptionBounds { 24, 24, 64, 24 };
const juce::Rectangle<int> mapImportButtonBounds { 96, 24, 88, 24 };
const juce::Rectangle<int> loadedMapLabelBounds { 200, 24, 160, 24 };
const juce::Rectangle<int> clearButtonBounds { 376, 24, 62, 24 };
const juce::Rectangle<int> scaleCaptionBounds { 24, 65, 64, 24 };
const juce::Rectangle<int> scaleImportButtonBounds { 96, 65, 88, 24 };
const juce::Rectangle<int> okButtonBounds { 368, 112, 94, 24 };

constexpr float labelFontHeight = 15.0f;
// The captions are narrow for their words: a small margin keeps them from being squeezed.
const juce::BorderSize<int> captionBorder { 1, 2, 1, 2 };
const juce::Colour background { 0xffffffff };
const juce::Colour loadedMapBackground { 0xffffffff };
const juce::Colour loadedMapOutline { 0xff000000 };
const juce::Colour clearButtonText { 0xff000000 };

// Sets a label up as plain display text. The component name is passed apart from the visible text,
// so it stays the same in every language.
void setUpLabel (juce::Label& label, const juce::String& name, const juce::String& text)
{
    label.setName (name);
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (labelFontHeight, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
}

void setUpButton (juce::TextButton& button, const juce::String& name, const juce::String& text)
{
    button.setName (name);
    button.setButtonText (text);
}
} // namespace

TuningImportComponent::TuningImportComponent()
{
    setUpLabel (mapCaption, "MapCaption", TRANS ("Map File"));
    setUpLabel (loadedMapLabel, "LoadedMapLabel", {});
    setUpLabel (scaleCaption, "ScaleCaption", TRANS ("Scala File"));
    // Replaces the label's default border, so it must stay in step with the caption boxes' width
    // of 64 pixels: 2 on each side leave 60 for the words.
    mapCaption.setBorderSize (captionBorder);
    scaleCaption.setBorderSize (captionBorder);
    loadedMapLabel.setColour (juce::Label::backgroundColourId, loadedMapBackground);
    loadedMapLabel.setColour (juce::Label::outlineColourId, loadedMapOutline);

    setUpButton (mapImportButton, "MapImportButton", getLocalizedText ("CommonImport"));
    setUpButton (clearButton, "ClearButton", getLocalizedText ("CommonClear"));
    setUpButton (scaleImportButton, "ScaleImportButton", getLocalizedText ("CommonImport"));
    setUpButton (okButton, "OKButton", TRANS ("OK"));
    // Both toggle states get the same colour, so the caption stays black whichever state the
    // button is in.
    clearButton.setColour (juce::TextButton::textColourOffId, clearButtonText);
    clearButton.setColour (juce::TextButton::textColourOnId, clearButtonText);

    // The element type is spelled out because a braced list of label and button pointers has no
    // common type to deduce. The buttons alone, in the next loop, need no such help.
    for (auto* child : std::initializer_list<juce::Component*> { &mapCaption, &mapImportButton, &loadedMapLabel,
                                                                 &clearButton, &scaleCaption, &scaleImportButton, &okButton })
        addAndMakeVisible (child);

    for (auto* button : { &mapImportButton, &clearButton, &scaleImportButton, &okButton })
        button->addListener (this);

    // Changing the size from zero calls resized(), which places the children, so they exist and
    // are added before this.
    setSize (componentWidth, componentHeight);
    // The label shows a map imported in an earlier showing as soon as the dialog is up.
    triggerAsyncUpdate();
}

// The AsyncUpdater base cancels a refresh that is still pending, so a dialog closed early gets no
// late callback.
TuningImportComponent::~TuningImportComponent() = default;

void TuningImportComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void TuningImportComponent::resized()
{
    mapCaption.setBounds (mapCaptionBounds);
    mapImportButton.setBounds (mapImportButtonBounds);
    loadedMapLabel.setBounds (loadedMapLabelBounds);
    clearButton.setBounds (clearButtonBounds);
    scaleCaption.setBounds (scaleCaptionBounds);
    scaleImportButton.setBounds (scaleImportButtonBounds);
    okButton.setBounds (okButtonBounds);
}

// Runs from the message loop, after the constructor has returned.
void TuningImportComponent::handleAsyncUpdate() { refreshLoadedMapLabel(); }

void TuningImportComponent::refreshLoadedMapLabel()
{
    // Reads the name anew on each call, so a map dropped or replaced by the importer shows without
    // any notice from it.
    loadedMapLabel.setText (r58417_file::ScalaDataImporter::getKeyboardMapFileName(), juce::dontSendNotification);
}

void TuningImportComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        // Closing is the last thing done with this object in the click; the return keeps the label
        // refresh below from running on a dialog that is ending.
        r58417_ui::closeEnclosingDialog (*this, 1);
        return;
    }

    if (button == &scaleImportButton || button == &mapImportButton)
    {
        // Directly: the command manager swallows commands while this dialog is open. The Scala
        // choosers and their alerts open over it.
        r58417_menu::ApplicationMenuCommands commands;
        if (button == &scaleImportButton)
            commands.performFileImportTuning();
        else
            commands.performFileImportTuningMap();
    }
    else if (button == &clearButton)
    {
        // Resets the map only; no scale is touched here, and the label follows through the refresh
        // that ends this method.
        r58417_file::ScalaDataImporter::resetKeyboardMap();
    }

    // A scale whose size differs from the loaded map's drops the map.
    refreshLoadedMapLabel();
}
