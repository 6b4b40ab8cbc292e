#include "ui/MainComponent.h"

#include "data/TuningEditorState.h"
#include "ui/InterfaceColours.h"
#include "ui/ProgramPaneComponent.h"
#include "ui/TuningPaneComponent.h"

MainComponent::MainComponent()
{
    header = std::make_unique<HeaderComponent>();
    addAndMakeVisible (*header);

    tabs = std::make_unique<ui::CustomTabbedComponent>();
    addAndMakeVisible (*tabs);
    tabs->setTabBarDepth (tabBarDepth);

    // The first tab added becomes the current one: the tab status holds it at once. The tab bar has
    // no listeners yet, so the panes hear of the tabs only when the user changes them.
    tabs->addTab (juce::translate ("PROGRAM LIST"), ui::colours::tabColour, new ProgramPaneComponent(), true);
    tabs->addTab (juce::translate ("MICROTUNING"), ui::colours::tabColour, new TuningPaneComponent(), true);
    tabs->setCurrentTabIndex (programListTab, true);

    for (const int tab : { programListTab, microtuningTab })
        if (auto* button = tabs->getTabbedButtonBar().getTabButton (tab))
            button->setLookAndFeel (&tabButtonLookAndFeel);

    setSize (initialWidth, initialHeight);

    auto& tabBar = tabs->getTabbedButtonBar();
    if (auto* programPane = dynamic_cast<ProgramPaneComponent*> (tabs->getTabContentComponent (programListTab)))
        if (auto* leftPane = programPane->getLeftPaneComponent())
            if (auto* programList = leftPane->getProgramListComponent())
                tabBar.addChangeListener (programList);
    if (auto* tuningPane = dynamic_cast<TuningPaneComponent*> (tabs->getTabContentComponent (microtuningTab)))
        if (auto* tuningEditor = tuningPane->getTuningEditComponent())
            tabBar.addChangeListener (tuningEditor);
}

MainComponent::~MainComponent()
{
    header.reset();
    tabs.reset();
}

bool MainComponent::isProgramListPageActive() { return TuningEditorState::isProgramListPageActive(); }
void MainComponent::setProgramListPageActive() { TuningEditorState::setProgramListPageActive(); }
void MainComponent::clearProgramListPageActive() { TuningEditorState::clearProgramListPageActive(); }

void MainComponent::paint (juce::Graphics& g) { g.fillAll (ui::colours::paneBackground); }

void MainComponent::resized()
{
    header->setBounds (0, 0, getWidth(), headerHeight);
    // The tabbed area is as high as the whole component: its lower part lies beyond the bottom
    // edge and is clipped, as the window has always been laid out.
    tabs->setBounds (0, headerHeight, getWidth(), getHeight());
}
