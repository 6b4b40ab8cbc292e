#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_ui
{
// Where a window stored at the end of the last run may open again. A position is usable when both
// coordinates are 0 or more (a negative one means none was stored) and enough of the window's top
// edge, where its title bar is grasped, lies on one of the displays connected now. A window last
// closed on a display that has since gone would otherwise open where nobody can see or move it;
// callers centre it instead, as when no position was stored.
struct WindowPlacement
{
    // The part of the top edge that must be on a display: wide enough to grasp and drag the
    // window, or the whole width of a narrower window.
    static constexpr int graspableWidth = 40;
    static constexpr int graspableHeight = 16;

    // Against the displays connected now.
    static bool isUsableStoredPosition (juce::Rectangle<int> storedBounds);
    // Against the given display areas (each display's whole area, in desktop coordinates).
    static bool isUsableStoredPosition (juce::Rectangle<int> storedBounds, const juce::Array<juce::Rectangle<int>>& displayAreas);
};
} // namespace r58417_ui
