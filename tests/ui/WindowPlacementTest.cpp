/*
 * Runs a table of stored window rectangles against two displays standing side by side and compares
 * each verdict with the expected one. What decides is how much of the window's top edge a display
 * shows, not how much of its whole area. A further test passes an empty display list, against
 * which even an ordinary position is refused.
 */
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

namespace
{
using r58417_ui::WindowPlacement;

// A main display of 1600 x 1200 and a second one of 1280 x 1024 to its right.
const juce::Array<juce::Rectangle<int>> twoDisplays { juce::Rectangle<int> (0, 0, 1600, 1200), juce::Rectangle<int> (1600, 0, 1280, 1024) };

TEST (WindowPlacement, AStoredPositionIsUsedOnlyWhereADisplayShowsTheWindowsTopEdge)
{
    struct Case
    {
        juce::Rectangle<int> stored;
        bool usable;
        const char* why;
    };
    // Some rows pin a limit from both sides. In width, x 1590 leaves 1600 - 1590 = 10 pixels and
    // is refused, while 1560 leaves 40 and passes. In height, y 1195 leaves 1200 - 1195 = 5 and is
    // refused, while 1184 leaves 16 and passes.
    const Case cases[] = {
        { { 100, 100, 250, 500 }, true, "on the main display" },
        { { 2000, 100, 250, 500 }, true, "on the second display" },
        { { 1500, 100, 250, 500 }, true, "across both" },
        { { 1590, 1100, 250, 500 }, false, "10 pixels of the top edge on the main display, the second ends above" },
        { { 1560, 1100, 250, 500 }, true, "40 pixels of the top edge are enough to drag it" },
        { { 3000, 100, 250, 500 }, false, "right of every display" },
        { { 100, 1195, 250, 500 }, false, "the top edge below the bottom but 5 pixels" },
        { { 100, 1184, 250, 500 }, true, "16 pixels of the top edge" },
        { { 2000, 1100, 250, 500 }, false, "below the second display" },
        { { 1590, 10, 8, 8 }, true, "a window smaller than the graspable part, wholly on screen" },
        { { -1, 100, 250, 500 }, false, "no position stored" },
        { { 100, -1, 250, 500 }, false, "no position stored" },
        { { -300, -40, 250, 500 }, false, "a display left of and above the main one" },
        { { 0, 0, 0, 0 }, true, "an empty size at the origin" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (WindowPlacement::isUsableStoredPosition (c.stored, twoDisplays), c.usable) << c.why << ": " << c.stored.toString();
}

TEST (WindowPlacement, WithoutDisplaysNoPositionIsUsable)
{
    EXPECT_FALSE (WindowPlacement::isUsableStoredPosition ({ 100, 100, 250, 500 }, {}));
}
} // namespace
