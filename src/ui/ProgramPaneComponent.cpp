/*
 * Stacks two panes over a filled background: a bottom strip of fixed height and, above it, the
 * list, which takes the remaining 212 of the initial 400 pixels.
 */
#include "ui/ProgramPaneComponent.h"

#include "ui/InterfaceColours.h"

ProgramPaneComponent::ProgramPaneComponent()
{
    addAndMakeVisible (rightPane);
    addAndMakeVisible (leftPane);
    setSize (initialWidth, initialHeight);
}

void ProgramPaneComponent::paint (juce::Graphics& g) { g.fillAll (ui::colours::paneBackground); }

void ProgramPaneComponent::resized()
{
    leftPane.setBounds (0, 0, getWidth(), getHeight() - favoritesHeight);
    rightPane.setBounds (0, getHeight() - favoritesHeight, getWidth(), favoritesHeight);
}
