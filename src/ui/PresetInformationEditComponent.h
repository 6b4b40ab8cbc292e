#pragma once

#include "data/PresetData.h"
#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The description of a preset pack about to be saved from the library: data ID, display name,
// author, date, copyright, version and the number of programs the pack offers. OK copies the
// values into the information and ends the enclosing dialog window's modal state with 0; Cancel
// ends it with 1 and copies nothing. Escape and the window's close button end the window with 0
// too, so a caller knows an OK only from onConfirmed or wasConfirmed.
class PresetInformationEditComponent : public juce::Component,
                                       public juce::Slider::Listener,
                                       public juce::Button::Listener
{
public:
    static constexpr int okResult = 0;
    static constexpr int cancelResult = 1;

    PresetInformationEditComponent();
    ~PresetInformationEditComponent() override;

    // Empty texts until OK; Version and NumOfProg get their values only from OK.
    const r58417_data::PresetInformation& getPresetInformation() const noexcept { return information; }
    bool wasConfirmed() const noexcept { return confirmed; }

    // Called on OK with the information filled in, before the dialog closes (the dialog deletes its
    // content when it closes).
    std::function<void (const r58417_data::PresetInformation&)> onConfirmed;

    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

private:
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    r58417_data::PresetInformation information;
    bool confirmed = false;

    juce::Label dataIDLabel, nameLabel, authorLabel, dateLabel, copyrightLabel, versionLabel, programCountLabel;
    juce::TextEditor dataIDEditor, nameEditor, authorEditor, dateEditor, copyrightEditor;
    juce::Slider versionSlider, programCountSlider;
    juce::TextButton okButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetInformationEditComponent)
};
