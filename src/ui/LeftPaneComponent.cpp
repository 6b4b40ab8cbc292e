#include "ui/LeftPaneComponent.h"

#include "data/DataCenter.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "ui/DragItems.h"

namespace
{
int rowHeightPreference()
{
    return r58417_preferences::PreferencesData::getInstance()->getIntValue (r58417_preferences::keys::programListHeight, 0);
}
} // namespace

LeftPaneComponent::LeftPaneComponent()
    : view (r58417_data::DataCenter::getInstance()->getLibraryData()),
      controller (r58417_data::DataCenter::getInstance()->getLibraryData()),
      list (std::make_unique<ProgramListComponent> (&view, &controller, &rowMap))
{
    addAndMakeVisible (*list);
    list->setName ("Program List");
    list->setRowHeight (rowHeightPreference());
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

void LeftPaneComponent::preferencesDataChanged() { list->setRowHeight (rowHeightPreference()); }

void LeftPaneComponent::resized() { list->setBounds (getLocalBounds()); }
