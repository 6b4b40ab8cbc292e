#pragma once

#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "ui/ProgramListComponent.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListIndexMap.h"
#include "ui/ProgramListLookAndFeel.h"
#include "ui/ProgramListView.h"

#include <memory>

// The upper part of the program pane: the program list over the open library, drawn light on dark,
// with the row height of the preferences.
class LeftPaneComponent : public juce::Component, public application::PreferencesDataChangeBroadcasterObserver
{
public:
    static constexpr int headerHeight = 28;
    static constexpr juce::uint32 listBackgroundColour = 0xff000000;
    static constexpr juce::uint32 dropHighlightColour = 0xdd430303;
    static constexpr juce::uint32 insertionMarkColour = 0xff730303;
    static constexpr int initialWidth = 1110;
    static constexpr int initialHeight = 400;

    LeftPaneComponent();
    ~LeftPaneComponent() override;

    // The row height follows "ProgramListHeight".
    void preferencesDataChanged() override;

    // The main component registers it with the tab bar.
    ProgramListComponent* getProgramListComponent() noexcept { return list.get(); }

    void resized() override;

private:
    // Built in this order; the list goes first and the view last.
    r58417_ui::ProgramListView view;
    r58417_ui::ProgramListController controller;
    r58417_ui::ProgramListLookAndFeel lookAndFeel;
    ProgramListIndexMap rowMap;
    std::unique_ptr<ProgramListComponent> list;
    data::ScopedObservation<application::PreferencesDataChangeBroadcaster> preferencesObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LeftPaneComponent)
};
