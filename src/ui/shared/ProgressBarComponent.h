#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// The progress bar of the communication dialog: a slider that shows its value as a filled bar with
// the number on it but ignores the mouse, so the user cannot change it.
class ProgressBarComponent : public juce::Slider
{
public:
    explicit ProgressBarComponent (const juce::String& name);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressBarComponent)
};
} // namespace ui
