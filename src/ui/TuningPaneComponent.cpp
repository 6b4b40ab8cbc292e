#include "ui/TuningPaneComponent.h"

#include "ui/InterfaceColours.h"
#include "ui/InterfacePictures.h"

TuningPaneComponent::TuningPaneComponent()
    : background (ui::getInterfacePicture (ui::InterfacePicture::tuningPaneBackground))
{
    addAndMakeVisible (tuningEditor);
    setSize (initialWidth, initialHeight);
}

void TuningPaneComponent::paint (juce::Graphics& g)
{
    g.fillAll (ui::colours::paneBackground);
    // At its natural size from the top-left corner; what lies outside the pane is clipped.
    g.drawImageAt (background, 0, 0);
}

void TuningPaneComponent::resized() { tuningEditor.setBounds (editorX, 0, editorWidth, getHeight()); }
