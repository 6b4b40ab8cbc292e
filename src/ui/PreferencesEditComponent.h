#pragma once

#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The content of the modal Preferences dialog: the MIDI ports (automatic search or fixed ports),
// the library receive at start-up, the write warning and the program list's row height. It reads
// the preferences when it opens and writes them on OK; saving the file and applying the settings
// is left to whoever opened it. OK ends the dialog with 1, Cancel (and Escape) with 0.
class PreferencesEditComponent : public juce::Component,
                                 public juce::ComboBox::Listener,
                                 public juce::Button::Listener,
                                 public juce::Slider::Listener
{
public:
    // Row heights in pixels of the five slider positions.
    static constexpr std::array<int, 5> rowHeights { 20, 25, 30, 35, 40 };

    // The first position whose row is at least the height; the last when none is.
    static int sliderPositionForHeight (int height);

    PreferencesEditComponent();
    ~PreferencesEditComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

private:
    void fillPortCombo (juce::ComboBox& combo, juce::StringArray& names, int numPorts,
                        juce::String (*nameOfPort) (int), const juce::String& storedName);
    void enablePortCombos();
    void showSliderPosition();
    int getSliderPosition() const;
    void storeAndClose();
    void restoreAndCancel();
    void closeDialog (int result);

    r58417_ui::DefaultLookAndFeel lookAndFeel;
    juce::StringArray inputNames, outputNames; // in the order of the combo items
    int heightAtOpening = 0;

    juce::GroupComponent midiPortGroup, otherGroup;
    juce::ToggleButton manualPortToggle, autoReceiveToggle, writeWarningToggle;
    juce::Label inputLabel, outputLabel, fontSizeLabel, sliderValueLabel;
    juce::ComboBox inputCombo, outputCombo;
    juce::Slider fontSizeSlider;
    juce::TextButton cancelButton, okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencesEditComponent)
};
