#pragma once

#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the modal Tuning Template dialog: the moment one of the 23 built-in scales is
// chosen, it is loaded into the user scale or user octave chosen in the tuning editor, as one undo
// step per choice. OK ends the dialog with 1; Escape keeps what was applied.
class TuningTemplateComponent : public juce::Component,
                                public juce::ComboBox::Listener,
                                public juce::Button::Listener
{
public:
    TuningTemplateComponent();
    ~TuningTemplateComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void buttonClicked (juce::Button* button) override;

private:
    // Declared first: it outlives the children that draw with it.
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    juce::ComboBox templateCombo;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuningTemplateComponent)
};
