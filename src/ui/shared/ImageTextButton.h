#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// A picture button that writes its caption over its pictures (the header's mode buttons).
class ImageTextButton : public juce::ImageButton
{
public:
    explicit ImageTextButton (const juce::String& name);

    void setCaptionFont (const juce::Font& font);
    const juce::Font& getCaptionFont() const noexcept { return captionFont; }
    void setCaptionColour (juce::Colour colour);
    juce::Colour getCaptionColour() const noexcept { return captionColour; }

    void paintButton (juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

private:
    juce::Font captionFont;
    juce::Colour captionColour { 0xffffffff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageTextButton)
};
} // namespace ui
