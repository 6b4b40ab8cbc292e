#pragma once

#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The question before data on the instrument is overwritten, with a toggle to stop asking. OK ends
// the enclosing dialog window's modal state with 1 and stores whether to ask next time; Cancel
// ends it with 0 and stores nothing.
class WriteWarningComponent : public juce::Component,
                              public juce::Button::Listener
{
public:
    WriteWarningComponent();
    ~WriteWarningComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    r58417_ui::DefaultLookAndFeel lookAndFeel;

    juce::Label line1Label;
    juce::Label line2Label;
    juce::ToggleButton dontConfirmToggle;
    juce::TextButton cancelButton;
    juce::TextButton okButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteWarningComponent)
};
