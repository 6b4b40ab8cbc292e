#include "ui/ProgramPaneComponent.h"

#include "app/ApplicationMenuManager.h"
#include "ui/DroppedFiles.h"
#include "ui/InterfaceColours.h"

ProgramPaneComponent::ProgramPaneComponent()
{
    addAndMakeVisible (rightPane);
    addAndMakeVisible (leftPane);
    setSize (initialWidth, initialHeight);
}

juce::ApplicationCommandTarget* ProgramPaneComponent::getNextCommandTarget()
{
    return &r58417_menu::ApplicationMenuManager::getInstance()->getCommands();
}

bool ProgramPaneComponent::isInterestedInFileDrag (const juce::StringArray& files) { return ui::isInterestedInDroppedFiles (files); }

void ProgramPaneComponent::filesDropped (const juce::StringArray& files, int, int) { ui::openDroppedFiles (files); }

void ProgramPaneComponent::paint (juce::Graphics& g) { g.fillAll (ui::colours::paneBackground); }

void ProgramPaneComponent::resized()
{
    leftPane.setBounds (0, 0, getWidth(), getHeight() - favoritesHeight);
    rightPane.setBounds (0, getHeight() - favoritesHeight, getWidth(), favoritesHeight);
}
