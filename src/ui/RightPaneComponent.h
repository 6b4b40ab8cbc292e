#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The lower part of the program pane: the favourites in a viewport that neither scrolls nor shows
// scroll bars.
class RightPaneComponent : public juce::Component
{
public:
    static constexpr int initialWidth = 1110;
    static constexpr int initialHeight = 140;

    RightPaneComponent();
    void resized() override;

private:
    juce::Viewport viewport { "Right Pane Content" };
};
