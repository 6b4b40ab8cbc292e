#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace r58417_ui
{
// Shows a dialog content the way the program shows every modal dialog: JUCE's dialog window with
// the title, centred on the screen, white, closed by Escape and its close button (result 0), not
// resizable, inside a ui::ModalDialogScope. The content is made only when no other modal dialog is
// open; it is deleted when the window has closed, before the modal flag is cleared.
//
// The window's modal result, or nothing when another modal dialog was open and nothing was shown.
std::optional<int> runModalDialog (const juce::String& title,
                                   const std::function<std::unique_ptr<juce::Component>()>& makeContent);

// Ends the modal state of the dialog window that holds the component with the result; nothing
// when the component is not inside one.
void closeEnclosingDialog (juce::Component& content, int result);
} // namespace r58417_ui
