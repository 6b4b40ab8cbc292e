/*
 * Draws a fixed 600 by 400 box, a picture scaled to fill it with two text labels laid over its
 * lower edge. The constructor prepares the labels and fetches the picture before setSize, whose
 * call to resized puts the labels in place. The labels let clicks through, so mouseDown gets them
 * wherever they land in the box and ends the enclosing dialog.
 */
#include "ui/AboutComponent.h"

#include "ui/InterfacePictures.h"
#include "ui/ModalDialogWindow.h"
#include "ui/shared/FontLibrary.h"

namespace
{
// Layout in pixels; the labels lie over the picture's light bottom band.
constexpr int boxWidth = 600;
constexpr int boxHeight = 400;
// Both rectangles end at y = 368 + 24 = 392, 8 pixels above the lower edge; the version ends at x
// = 344 + 246 = 590, 10 pixels from the right side.
const juce::Rectangle<int> versionBounds { 344, 368, 246, 24 };
const juce::Rectangle<int> noticeBounds { 16, 368, 280, 24 };
constexpr float labelFontHeight = 15.0f;

const juce::Colour boxBackground { 0xffffffff };
} // namespace

AboutComponent::AboutComponent()
{
    const auto font = ui::FontLibrary::getInstance()->defaultFont.withHeight (labelFontHeight);
    const std::pair<juce::Label*, juce::Justification> labels[] = {
        { &versionLabel, juce::Justification::centredRight },
        { &noticeLabel, juce::Justification::centredLeft },
    };
    for (const auto& [label, justification] : labels)
    {
        label->setFont (font);
        label->setJustificationType (justification);
        label->setEditable (false, false, false);
        // The whole box closes on a click, the texts included.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    noticeLabel.setText (getNoticeText(), juce::dontSendNotification);
    versionLabel.setText (getVersionText(), juce::dontSendNotification);
    picture = ui::getInterfacePicture (ui::InterfacePicture::about);

    setSize (boxWidth, boxHeight);
}

AboutComponent::~AboutComponent() = default;

juce::String AboutComponent::getVersionText() { return "version: " JUCE_APPLICATION_VERSION_STRING; }

juce::String AboutComponent::getNoticeText() { return "Free software: GNU GPL version 3"; }

void AboutComponent::paint (juce::Graphics& g)
{
    // White stays visible where the picture is transparent, and fills the whole box if the image
    // is null.
    g.fillAll (boxBackground);
    g.drawImage (picture, juce::Rectangle<float> (0.0f, 0.0f, (float) boxWidth, (float) boxHeight));
}

void AboutComponent::resized()
{
    versionLabel.setBounds (versionBounds);
    noticeLabel.setBounds (noticeBounds);
}

void AboutComponent::mouseDown (const juce::MouseEvent&) { r58417_ui::closeEnclosingDialog (*this, 0); }
