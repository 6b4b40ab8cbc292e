#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of the micro-tuning chooser in a program list cell: its menu opens white with black
// text and a light grey highlight, while the closed box keeps the colours set on it. Each chooser
// owns one.
class ProgramListItemComboBoxLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ProgramListItemComboBoxLookAndFeel();
    ~ProgramListItemComboBoxLookAndFeel() override;

    // The named font "ProgramListScaleSet", for the text of the closed box.
    juce::Font getComboBoxFont (juce::ComboBox&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListItemComboBoxLookAndFeel)
};
