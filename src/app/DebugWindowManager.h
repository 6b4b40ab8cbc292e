#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The debug window's content: a plain white canvas of 600 x 400 for a developer's experiments.
class DebugMainComponent : public juce::Component
{
public:
    DebugMainComponent();
    void paint (juce::Graphics& g) override;
    void resized() override;
};

namespace r58417_debug
{
// A plain non-modal window titled "Debug Window", opened by the Option menu in debug mode.
class DebugWindow : public juce::DocumentWindow
{
public:
    DebugWindow();
    void closeButtonPressed() override;
};

// Owns the debug window: creates it on demand and deletes it after it was closed, later on the
// message thread (never from inside the window's own close handler).
class DebugWindowManager : public Singleton<DebugWindowManager>,
                           public juce::DeletedAtShutdown,
                           public juce::AsyncUpdater
{
public:
    ~DebugWindowManager() override;

    // Creates and shows the window when there is none; an open window is left where it is.
    void showWindow();
    void closeWindow();
    void handleAsyncUpdate() override;

    DebugWindow* getWindow() const noexcept { return window.get(); }

private:
    std::unique_ptr<DebugWindow> window;
};
} // namespace r58417_debug
