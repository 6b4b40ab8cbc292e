#pragma once

#include <juce_core/juce_core.h>

// The program's message boxes: a title, a wrapped message and one to three buttons, answered in a
// modal loop. Title and message arrive localized. No box opens while another modal dialog is open:
// the question is then answered as if the user had cancelled. Used as a short-lived local object,
// on the message thread.
class AlertDialog
{
public:
    virtual ~AlertDialog() = default;

    // OK only.
    void showOk (const juce::String& title, const juce::String& message);

    // True for OK; false for Cancel, Escape, the window's close button, or when no box was shown.
    bool showOkCancel (const juce::String& title, const juce::String& message);

    // 1 Yes, 2 No; 0 for Cancel, Escape, the window's close button, or when no box was shown.
    int showYesNoCancel (const juce::String& title, const juce::String& message);
};
