#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The main window's tabs, at the top: the selected tab is kept in the process-wide tab status.
class CustomTabbedComponent : public juce::TabbedComponent
{
public:
    CustomTabbedComponent();
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
};
} // namespace ui

// The two tab buttons are drawn by the framework's older look, not the window's.
class TabBarButtonComponentLookAndFeel : public juce::LookAndFeel_V2
{
};
