#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_ui
{
// The preset window: a freely resizable window of its own holding the preset list. It opens where
// it was when it was last destroyed, and stores its position and size when it is destroyed. Its
// close button asks the window manager to delete it later.
class PresetWindow : public juce::DocumentWindow
{
public:
    static constexpr int minimumStoredSize = 100;

    PresetWindow();
    ~PresetWindow() override; // stores the remembered bounds

    void closeButtonPressed() override;
    void moved() override;
    void resized() override;

    juce::Rectangle<int> getRememberedBounds() const noexcept { return rememberedBounds; }

private:
    void restoreBounds();

    juce::Rectangle<int> rememberedBounds; // follows every move and resize

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetWindow)
};
} // namespace r58417_ui
