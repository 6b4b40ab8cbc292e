#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace r58417_ui
{
// The application's single tooltip window, while the main window exists.
class TooltipWindowManager : public Singleton<TooltipWindowManager>, public juce::DeletedAtShutdown
{
public:
    static constexpr int delayMilliseconds = 700;

    ~TooltipWindowManager() override;

    void enable();
    void disable();
    juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }

private:
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace r58417_ui
