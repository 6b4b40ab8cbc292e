#include "ui/shared/ImageTextButton.h"

#include "ui/shared/FontLibrary.h"

namespace ui
{
ImageTextButton::ImageTextButton (const juce::String& name)
    : juce::ImageButton (name),
      captionFont (FontLibrary::getInstance()->getFont ("ImageTextButton"))
{
}

void ImageTextButton::setCaptionFont (const juce::Font& font)
{
    captionFont = font;
    repaint();
}

void ImageTextButton::setCaptionColour (juce::Colour colour)
{
    captionColour = colour;
    repaint();
}

void ImageTextButton::paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown)
{
    juce::ImageButton::paintButton (g, isMouseOverButton, isButtonDown);

    g.setFont (captionFont);
    g.setColour (captionColour);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}
} // namespace ui
