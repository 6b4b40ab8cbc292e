#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The content of the modal Tuning Import dialog: imports a Scala keyboard map and a Scala scale
// into the user scale or user octave chosen in the tuning editor, and shows the name of the
// keyboard map that is loaded (it stays loaded between imports until cleared, or until a scale of
// another size drops it). OK ends the dialog with 1.
class TuningImportComponent : public juce::Component,
                              public juce::AsyncUpdater,
                              public juce::Button::Listener
{
public:
    TuningImportComponent();
    ~TuningImportComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Shows the loaded keyboard map's file name, or nothing when none is loaded.
    void handleAsyncUpdate() override;
    void buttonClicked (juce::Button* button) override;

private:
    void refreshLoadedMapLabel();

    juce::Label mapCaption, loadedMapLabel, scaleCaption;
    juce::TextButton mapImportButton, clearButton, scaleImportButton, okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuningImportComponent)
};
