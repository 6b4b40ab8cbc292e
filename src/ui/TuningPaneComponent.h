/*
 * Declares a page that owns its tuning editor and shows it as a fixed-width column over a picture.
 */
#pragma once

#include "ui/tuning/TuningEditComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The MICROTUNING page: the tuning editor over its background picture.
class TuningPaneComponent : public juce::Component
{
public:
    static constexpr int initialWidth = 940;
    static constexpr int initialHeight = 450;
    // The editor spans x 75 to 865, which leaves 75 pixels on its right at the initial width.
    static constexpr int editorX = 75;
    static constexpr int editorWidth = 790;

    TuningPaneComponent();

    TuningEditComponent* getTuningEditComponent() noexcept { return &tuningEditor; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Image background;
    TuningEditComponent tuningEditor;
};
