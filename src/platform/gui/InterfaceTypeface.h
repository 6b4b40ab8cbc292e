#pragma once

#include <juce_graphics/juce_graphics.h>

namespace platform
{
// The family in which the interface draws all its text. The font library asks for "Arial Unicode
// MS", which Linux rarely has, and JUCE draws nothing at all for a family that is not installed
// (it reads the font folders itself and falls back per glyph to nothing). So the family is chosen
// among the installed ones:
//   1. "Arial Unicode MS" when present;
//   2. with a Japanese interface, a family that has both Latin and Japanese glyphs (IPAPGothic of
//      fonts-ipafont-gothic, or a close relative), since JUCE takes every glyph from one family;
//   3. an Arial-metric sans (Liberation Sans of fonts-liberation2), so that texts fit the fixed
//      layouts as they were measured;
//   4. else JUCE's default sans-serif, which it maps to whatever sans it finds.
juce::String chooseInterfaceTypeface (bool japanese, const juce::StringArray& installedFamilies);

// The same choice among the families JUCE finds on this machine.
juce::String resolveInterfaceTypeface (bool japanese);
} // namespace platform
