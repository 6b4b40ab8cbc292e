#pragma once

#include "ui/ProgramListItemMouseListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The name of a program in its program-list cell: grey text on the list, white when the row is
// selected; a double-click turns it into a text editor, and leaving the editor without Return
// discards the edit. Presses, releases and drags are passed on to its mouse listeners.
class ProgramListItemLabel : public juce::Label, public ProgramListItemMouseListenerHolder
{
public:
    static constexpr juce::uint32 initialTextColour = 0xff808080;
    static constexpr juce::uint32 selectedTextColour = 0xffffffff;
    static constexpr juce::uint32 unselectedTextColour = 0xffd3d3d3;
    static constexpr juce::uint32 editorTextColour = 0xffffffff;
    static constexpr juce::uint32 editorHighlightColour = 0xff555555;
    static constexpr juce::uint32 transparent = 0x00000000;
    static constexpr int width = 220;

    ProgramListItemLabel();
    ~ProgramListItemLabel() override;

    void setSelected (bool isSelected);
    bool isSelected() const noexcept { return selected; }

    void setProgramNumber (int number) noexcept { programNumber = number; }
    int getProgramNumber() const noexcept { return programNumber; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    void editorShown (juce::TextEditor*) override;
    void editorAboutToBeHidden (juce::TextEditor*) override;

private:
    void applyTextColour();

    int programNumber = 0;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListItemLabel)
};
