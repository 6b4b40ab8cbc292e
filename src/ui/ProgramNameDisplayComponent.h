#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two lines of the header's program display: the program's number above its name, in white on
// the display's black window. Each line keeps leading spaces that grow as the text gets shorter.
class ProgramNameDisplayComponent : public juce::Component
{
public:
    ProgramNameDisplayComponent();
    ~ProgramNameDisplayComponent() override;

    // Stores both lines, each with its leading spaces, and repaints.
    void setTexts (const juce::String& line1, const juce::String& line2);

    // The lines as stored, leading spaces included.
    const juce::String& getLine1() const noexcept { return line1Text; }
    const juce::String& getLine2() const noexcept { return line2Text; }

    // The text with 8 - length / 2 spaces before it (truncated toward zero; none when that is not
    // positive): 8 for an empty text, 4 for one of eight characters, none from fifteen on.
    static juce::String withLeadingSpaces (const juce::String& text);

    void paint (juce::Graphics&) override;

private:
    juce::String line1Text;
    juce::String line2Text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramNameDisplayComponent)
};
