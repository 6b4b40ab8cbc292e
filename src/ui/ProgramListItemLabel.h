#pragma once

#include "ui/ProgramListCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The name of a program in its program-list cell: grey text on the list, white when the row is
// selected; a double-click turns it into a text editor, and leaving the editor without Return
// discards the edit. Presses, releases and drags are passed on to its mouse listeners.
class ProgramListItemLabel : public juce::Label, public ProgramListCell
{
public:
    static constexpr juce::uint32 editorTextColour = 0xffffffff;
    static constexpr juce::uint32 editorHighlightColour = 0xff555555;

    ProgramListItemLabel();
    ~ProgramListItemLabel() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    void editorShown (juce::TextEditor*) override;
    void editorAboutToBeHidden (juce::TextEditor*) override;

private:
    void applyTextColour() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListItemLabel)
};
