#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The colours the windows paint with themselves, beside those of the look-and-feel: one palette,
// so a component names what it draws instead of spelling out a colour.
namespace colours
{
// The header's program display: white text on the black window behind the display frame.
inline const juce::Colour programDisplayWindow { 0xff000000 };
inline const juce::Colour programDisplayText { 0xffffffff };

// The header's picture buttons: their captions, and the light veil over the picture while the
// pointer is over a button or presses it (none when idle).
inline const juce::Colour headerButtonCaption { 0xffffffff };
inline const juce::Colour headerButtonIdleOverlay { 0x00000000 };
inline const juce::Colour headerButtonActiveOverlay { 0x25e4e4e4 };

// The number and name written on a favourite tile's dark screen.
inline const juce::Colour favoriteTileText { 0xffffffff };

// The main window: its frame, the ground behind the panes and the colour of the two tabs.
inline const juce::Colour mainWindowBackground { 0xffd3d3d3 };
inline const juce::Colour paneBackground { 0x80a6a6a6 };
inline const juce::Colour tabColour { 0xffd3d3d3 };
} // namespace colours
} // namespace ui
