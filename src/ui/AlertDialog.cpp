/*
 * Turns three kinds of question into one modal call and its integer answer. The public methods
 * each pass their kind to showBox; showOk drops the result, showOkCancel reduces it to a bool and
 * showYesNoCancel returns it unchanged.
 */
#include "ui/AlertDialog.h"

#include "ui/AlertDialogComponent.h"
#include "ui/ModalDialogWindow.h"

namespace
{
// The window's result, or the Cancel answer when no box could be shown.
int showBox (AlertDialogComponent::Kind kind, const juce::String& title, const juce::String& message)
{
    // An empty result becomes 0, the same value Cancel gives, so callers cannot tell the two
    // apart.
    return r58417_ui::runModalDialog (title, [&] { return std::make_unique<AlertDialogComponent> (kind, message); })
        .value_or (AlertDialogComponent::thirdButtonResult);
}
} // namespace

void AlertDialog::showOk (const juce::String& title, const juce::String& message)
{
    showBox (AlertDialogComponent::ok, title, message);
}

bool AlertDialog::showOkCancel (const juce::String& title, const juce::String& message)
{
    return showBox (AlertDialogComponent::okCancel, title, message) == AlertDialogComponent::firstButtonResult;
}

int AlertDialog::showYesNoCancel (const juce::String& title, const juce::String& message)
{
    return showBox (AlertDialogComponent::yesNoCancel, title, message);
}
