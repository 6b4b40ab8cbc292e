#include "ui/ProgramNameDisplayComponent.h"

#include "ui/InterfaceColours.h"
#include "ui/shared/FontLibrary.h"

namespace
{
constexpr int initialWidth = 200;
constexpr int initialHeight = 40;

// Each line is centred in its own box, the name's below the number's.
const juce::Rectangle<int> line1Area { 0, 0, 192, 18 };
const juce::Rectangle<int> line2Area { 0, 18, 192, 18 };

constexpr double centreCharacters = 8.0;
} // namespace

ProgramNameDisplayComponent::ProgramNameDisplayComponent()
{
    setTexts ({}, {});
    setSize (initialWidth, initialHeight);
}

ProgramNameDisplayComponent::~ProgramNameDisplayComponent() = default;

juce::String ProgramNameDisplayComponent::withLeadingSpaces (const juce::String& text)
{
    const auto spaces = static_cast<int> (centreCharacters - text.length() / 2.0);
    if (spaces <= 0)
        return text;
    return juce::String::repeatedString (" ", spaces) + text;
}

void ProgramNameDisplayComponent::setTexts (const juce::String& line1, const juce::String& line2)
{
    line1Text = withLeadingSpaces (line1);
    line2Text = withLeadingSpaces (line2);
    repaint();
}

void ProgramNameDisplayComponent::paint (juce::Graphics& g)
{
    g.setColour (ui::colours::programDisplayText);
    g.setFont (ui::FontLibrary::getInstance()->getFont ("HeaderProgDisplay"));
    // Centred with their leading spaces, so short texts sit right of the centre; cut, not
    // shortened with an ellipsis, when too long.
    g.drawText (line1Text, line1Area, juce::Justification::centred, false);
    g.drawText (line2Text, line2Area, juce::Justification::centred, false);
}
