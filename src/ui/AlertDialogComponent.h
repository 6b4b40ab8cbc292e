#pragma once

#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The content of a message box: the message, wrapped and shown whole, over one to three buttons.
// Its height follows the message; a button ends the enclosing dialog window's modal state with its
// answer (first 1, second 2, third 0).
class AlertDialogComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    enum Kind
    {
        ok = 0,          // OK
        okCancel = 1,    // OK and Cancel, OK on the right
        yesNoCancel = 2, // Yes, No and Cancel
    };

    // The answers, as the dialog window's modal result.
    static constexpr int firstButtonResult = 1;
    static constexpr int secondButtonResult = 2;
    static constexpr int thirdButtonResult = 0;

    AlertDialogComponent (Kind kind, const juce::String& message);
    ~AlertDialogComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    // The height of the wrapped message at the editor's width, as the editor lays it out.
    int getMessageTextHeight() const;

    r58417_ui::DefaultLookAndFeel lookAndFeel;
    const Kind kind;
    const juce::String message;

    juce::TextEditor messageEditor;
    juce::TextButton firstButton;
    juce::TextButton secondButton;
    juce::TextButton thirdButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertDialogComponent)
};
