/*
 * Builds the debug window and takes it down in two steps: the close button calls closeWindow(),
 * which only triggers an asynchronous update, and handleAsyncUpdate() deletes the window after the
 * button's handler has returned.
 */
#include "app/DebugWindowManager.h"

namespace
{
constexpr int canvasWidth = 600;
constexpr int canvasHeight = 400;
const juce::Colour white { 0xffffffff };
} // namespace

DebugMainComponent::DebugMainComponent() { setSize (canvasWidth, canvasHeight); }

void DebugMainComponent::paint (juce::Graphics& g) { g.fillAll (white); }

void DebugMainComponent::resized() {}

namespace r58417_debug
{
DebugWindow::DebugWindow() : juce::DocumentWindow ("Debug Window", white, juce::DocumentWindow::closeButton, true)
{
    // The window owns the canvas and, through the true, fits its own size to the canvas's 600 x
    // 400.
    setContentOwned (new DebugMainComponent(), true);
    setUsingNativeTitleBar (false);
    setResizable (true, false);
    setVisible (true);
}

void DebugWindow::closeButtonPressed() { DebugWindowManager::getInstance()->closeWindow(); }

DebugWindowManager::~DebugWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void DebugWindowManager::showWindow()
{
    if (window == nullptr)
        window = std::make_unique<DebugWindow>();
}

void DebugWindowManager::closeWindow() { triggerAsyncUpdate(); }

void DebugWindowManager::handleAsyncUpdate() { window.reset(); }
} // namespace r58417_debug
