/*
 * Runs one modal dialog at a time and returns its result; closeEnclosingDialog lets the content
 * end it from inside.
 */
#include "ui/ModalDialogWindow.h"

#include "data/ModalDialogState.h"

namespace r58417_ui
{
namespace
{
const juce::Colour dialogBackground { 0xffffffff };
}

std::optional<int> runModalDialog (const juce::String& title,
                                   const std::function<std::unique_ptr<juce::Component>()>& makeContent)
{
    // Declared before the content, so it is destroyed after it on each return path.
    const ui::ModalDialogScope scope;
    if (scope.wasAlreadyModal)
        return std::nullopt;

    auto content = makeContent();
    if (content == nullptr)
        return std::nullopt;

    // Blocks until the dialog ends; the window only borrows the content.
    return juce::DialogWindow::showModalDialog (title, content.get(), nullptr, dialogBackground,
                                                true, false, false);
}

void closeEnclosingDialog (juce::Component& content, int result)
{
    if (auto* window = content.findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}
} // namespace r58417_ui
