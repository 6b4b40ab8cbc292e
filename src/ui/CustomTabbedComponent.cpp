/*
 * Puts the tabs at the top and passes each tab change, index and name, to the shared
 * SelectedTabStatus instance.
 */
#include "ui/CustomTabbedComponent.h"

#include "data/SelectedTabStatus.h"

namespace ui
{
CustomTabbedComponent::CustomTabbedComponent() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop) {}

void CustomTabbedComponent::currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    ui::SelectedTabStatus::getInstance()->setSelectedTab (newCurrentTabIndex, newCurrentTabName);
}
} // namespace ui
