#pragma once

#include <functional>

namespace r58417_application
{
// The rule every quit request ends in (the window's close button, the Exit and Init commands):
// after the unsaved-edits question, the program quits unless a device search is running, in which
// case the request is dropped without a message. True when quitting. What must happen only when
// the program really quits (Init empties the preset store) runs just before it quits.
bool quitAfterUnsavedEditsQuestion (const std::function<void()>& beforeQuitting = {});

// What quitting does: the framework's quit, unless a test installs something else (nullptr puts
// the framework's back).
void setQuitAction (std::function<void()> action);
void quitApplication();
} // namespace r58417_application
