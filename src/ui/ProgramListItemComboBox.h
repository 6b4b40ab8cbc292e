#pragma once

#include "ui/ProgramListItemComboBoxLookAndFeel.h"
#include "ui/ProgramListCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The micro-tuning of a program in its program-list cell. A single press does not open the menu:
// presses, releases and drags are passed on to its mouse listeners, so that they select rows as on
// any other cell; a double-click opens the menu of the 35 tunings.
class ProgramListItemComboBox : public juce::ComboBox, public ProgramListCell
{
public:
    static constexpr juce::uint32 arrowColour = 0xffd3d3d3;

    // The entries of the menu, item IDs 1 to 35: the 23 built-in scales, user scales 1 to 6 and
    // user octaves 1 to 6, shown as written. One list, built on first use, for every chooser.
    static const juce::StringArray& getTuningList();
    static constexpr int numTunings = 35;
    // The program's micro-tuning byte of an item ID: ID - 1 for the built-in scales, ID + 104 for
    // the user tunings (ID 24 is user scale 1, byte 128).
    static int tuningValueOfId (int itemId);

    ProgramListItemComboBox();
    ~ProgramListItemComboBox() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    void applyTextColour() override;

    ProgramListItemComboBoxLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListItemComboBox)
};
