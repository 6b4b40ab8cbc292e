#include "ui/LeftPaneComponent.h"

#include "data/DataCenter.h"
#include "ui/DragItems.h"
#include "ui/ProgramListRowHeight.h"

LeftPaneComponent::LeftPaneComponent()
    : view (r58417_data::DataCenter::getInstance()->getLibraryData()),
      controller (r58417_data::DataCenter::getInstance()->getLibraryData()),
      list (std::make_unique<ProgramListComponent> (&view, &controller, &rowMap))
{
    addAndMakeVisible (*list);
    list->setName ("Program List");
    list->setRowHeight (ui::getProgramListRowHeight());
    list->setHeaderHeight (headerHeight);
    list->setDragTypes (ui::programListDragItemType, ui::presetDataDragItemType);
    list->setListBackgroundColour (juce::Colour (listBackgroundColour));
    // Reaches the table, its header, its scroll bars and the name editors.
    list->setLookAndFeel (&lookAndFeel);
    list->setDropHighlightColour (juce::Colour (dropHighlightColour));
    list->setInsertionMarkColour (juce::Colour (insertionMarkColour));
    setSize (initialWidth, initialHeight);
}

// The members go in reverse: the observation, the list (before the look-and-feel it uses and the
// view it listens to), then the rest.
LeftPaneComponent::~LeftPaneComponent() = default;

void LeftPaneComponent::preferencesDataChanged() { list->setRowHeight (ui::getProgramListRowHeight()); }

void LeftPaneComponent::resized() { list->setBounds (getLocalBounds()); }
