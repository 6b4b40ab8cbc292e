#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hears the edits of both program-list cell editors: a renamed program (labelTextChanged) and a
// chosen micro-tuning (comboBoxChanged).
class ProgramListItemComponentListener : public juce::Label::Listener, public juce::ComboBox::Listener
{
public:
    ~ProgramListItemComponentListener() override = default;
};
