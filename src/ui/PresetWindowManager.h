#pragma once

#include "data/Singleton.h"
#include "ui/PresetWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace r58417_ui
{
// Opens and closes the preset window and records in "ShowPresetWindow" whether the user left it
// open, so that the next start opens it again. A window still open at shutdown is deleted without
// touching that preference.
class PresetWindowManager : public Singleton<PresetWindowManager>,
                            public juce::AsyncUpdater,
                            public juce::DeletedAtShutdown
{
public:
    ~PresetWindowManager() override;

    // Creates the window (it shows itself) when there is none.
    void showWindow();
    bool isShowing() const noexcept { return window != nullptr; }
    // Deletes the window later on the message thread, never inside its own close handler.
    void closeWindow();
    void handleAsyncUpdate() override;

    PresetWindow* getWindow() const noexcept { return window.get(); }

private:
    std::unique_ptr<PresetWindow> window;
};
} // namespace r58417_ui
