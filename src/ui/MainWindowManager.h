#pragma once

#include "data/Singleton.h"
#include "ui/MainAppWindow.h"
#include "ui/shared/DefaultLookAndFeel.h"

#include <memory>

namespace r58417_ui
{
// Creates the main window at start-up, then opens the MIDI ports; at shutdown closes them, then
// deletes the window.
class MainWindowManager : public Singleton<MainWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~MainWindowManager() override;

    // Nothing when the window exists already.
    void createWindow();
    // Nothing when there is no window.
    void deleteWindow();

    MainAppWindow* getWindow() const noexcept { return window.get(); }

private:
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<MainAppWindow> window;
};
} // namespace r58417_ui
