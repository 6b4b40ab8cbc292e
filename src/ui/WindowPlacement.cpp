/*
 * Tests a stored window rectangle against display areas; the one-argument form collects them from
 * the desktop and passes them to the other.
 */
#include "ui/WindowPlacement.h"

namespace r58417_ui
{
bool WindowPlacement::isUsableStoredPosition (juce::Rectangle<int> storedBounds)
{
    juce::Array<juce::Rectangle<int>> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.add (display.totalArea);
    return isUsableStoredPosition (storedBounds, areas);
}

bool WindowPlacement::isUsableStoredPosition (juce::Rectangle<int> storedBounds,
                                              const juce::Array<juce::Rectangle<int>>& displayAreas)
{
    if (storedBounds.getX() < 0 || storedBounds.getY() < 0)
        return false;

    // Reduces the window to its top strip: 600 by 400 becomes 600 by 16. Zero sizes count as 1, so
    // the intersection is never tested with an empty strip.
    const auto topEdge = storedBounds.withSize (juce::jmax (1, storedBounds.getWidth()),
                                                juce::jlimit (1, graspableHeight, storedBounds.getHeight()));
    const auto neededWidth = juce::jmin (graspableWidth, topEdge.getWidth());

    for (const auto& area : displayAreas)
    {
        const auto visible = topEdge.getIntersection (area);
        // One display must hold enough by itself; parts on two displays are not added up.
        if (visible.getWidth() >= neededWidth && visible.getHeight() == topEdge.getHeight())
            return true;
    }
    return false;
}
} // namespace r58417_ui
