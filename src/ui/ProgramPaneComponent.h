#pragma once

#include "ui/LeftPaneComponent.h"
#include "ui/PageContainer.h"
#include "ui/RightPaneComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The PROGRAM LIST page: the program list above the favourites. Drags from the list and the
// favourites run in this container; dropped files and commands are handled as by the main component.
class ProgramPaneComponent : public juce::Component, public ui::PageContainer
{
public:
    static constexpr int initialWidth = 790;
    static constexpr int initialHeight = 400;
    static constexpr int favoritesHeight = 188;

    ProgramPaneComponent();

    LeftPaneComponent* getLeftPaneComponent() noexcept { return &leftPane; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    RightPaneComponent rightPane;
    LeftPaneComponent leftPane;
};
