#pragma once

#include "data/ProgramData.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the modal Program Tuning dialog: the 35 micro-tunings a program can use, with the
// tuning of the first selected program chosen. OK puts the chosen tuning list index into the
// result and ends the dialog with 1; Cancel (and Escape) end it with 0 and leave the result alone.
// The opener reads the result after the dialog has closed.
class ProgramTuningEditComponent : public juce::Component,
                                   public juce::ComboBox::Listener,
                                   public juce::Button::Listener
{
public:
    ProgramTuningEditComponent();
    ~ProgramTuningEditComponent() override;

    const r58417_data::ProgramTuning& getProgramTuning() const noexcept { return programTuning; }

    // The text of an entry of the micro-tuning list (0 to 34), as the framework translates it.
    static juce::String getTuningListName (int index);

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button* button) override;

private:
    void closeDialog (int result);

    r58417_data::ProgramTuning programTuning;
    juce::ComboBox tuningCombo;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramTuningEditComponent)
};
