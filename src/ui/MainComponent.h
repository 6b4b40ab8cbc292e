#pragma once

#include "data/SelectedTabStatus.h"
#include "ui/CustomTabbedComponent.h"
#include "ui/HeaderComponent.h"
#include "ui/PageContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of the main window: the header over the PROGRAM LIST and MICROTUNING tabs. It lets
// drags run that start inside it, takes files dropped from the desktop and passes commands invoked
// while the focus is inside the window on to the menu commands.
class MainComponent : public juce::Component, public ui::PageContainer
{
public:
    static constexpr int headerHeight = 70;
    static constexpr int tabBarDepth = 30;
    static constexpr int initialWidth = 790;
    static constexpr int initialHeight = 520;
    static constexpr int programListTab = ui::SelectedTabStatus::programListTab;
    static constexpr int microtuningTab = ui::SelectedTabStatus::microtuningTab;

    MainComponent();
    ~MainComponent() override;

    // True while the PROGRAM LIST page is the one shown (the data code reads it through
    // TuningEditorState): the program list sets it and the tuning editor clears it.
    static bool isProgramListPageActive();
    static void setProgramListPageActive();
    static void clearProgramListPageActive();

    HeaderComponent& getHeader() noexcept { return *header; }
    ui::CustomTabbedComponent& getTabs() noexcept { return *tabs; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Outlives the tab buttons it draws.
    TabBarButtonComponentLookAndFeel tabButtonLookAndFeel;
    std::unique_ptr<HeaderComponent> header;
    std::unique_ptr<ui::CustomTabbedComponent> tabs;

    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
