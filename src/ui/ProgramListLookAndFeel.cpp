/*
 * Draws the scroll bars and the header of the program list in fixed colours. A scroll bar is built
 * up in layers: background, rounded slot with two gradients, thumb, shading on half of the thumb,
 * outline. The order of the drawing calls therefore decides what stays visible. The arrow buttons
 * are drawn by a separate call, from a table of triangle corners scaled to the button's size. The
 * header is a flat fill with one line of bold text for each column.
 */
#include "ui/ProgramListLookAndFeel.h"

namespace r58417_ui
{
namespace
{
// Corners of the arrow of a scroll bar button, as fractions of its width and height, by direction
// (0 up, 1 right, 2 down, 3 left).
constexpr float arrowCorners[4][6] = {
    { 0.5f, 0.2f, 0.1f, 0.7f, 0.9f, 0.7f },
    { 0.8f, 0.5f, 0.3f, 0.1f, 0.3f, 0.9f },
    { 0.5f, 0.8f, 0.1f, 0.3f, 0.9f, 0.3f },
    { 0.2f, 0.5f, 0.7f, 0.1f, 0.7f, 0.9f },
};

constexpr float buttonOutlineWidth = 0.5f;
constexpr float pressedButtonContrast = 0.2f;
constexpr float thumbOutlineWidth = 0.4f;
// Black at alpha 0x4c, 76 of 255 or about 30 %, so the outline darkens what lies under it instead
// of covering it.
constexpr juce::uint32 thumbOutline = 0x4c000000;
constexpr int headerTitleIndent = 4;
} // namespace

ProgramListLookAndFeel::ProgramListLookAndFeel() = default;
ProgramListLookAndFeel::~ProgramListLookAndFeel() = default;

void ProgramListLookAndFeel::drawScrollbarButton (juce::Graphics& g, juce::ScrollBar&, int width, int height,
                                                  int buttonDirection, bool, bool, bool isButtonDown)
{
    juce::Path arrow;
    // Any other direction leaves the path empty, and filling and stroking an empty path draws
    // nothing.
    if (buttonDirection >= 0 && buttonDirection < 4)
    {
        const auto w = (float) width, h = (float) height;
        const auto* c = arrowCorners[buttonDirection];
        // An up arrow on a button 20 wide and 10 high gets the corners (10, 2), (2, 7) and (18,
        // 7).
        arrow.addTriangle (c[0] * w, c[1] * h, c[2] * w, c[3] * h, c[4] * w, c[5] * h);
    }

    const juce::Colour fill (scrollbarButton);
    g.setColour (isButtonDown ? fill.contrasting (pressedButtonContrast) : fill);
    g.fillPath (arrow);
    g.setColour (juce::Colour (scrollbarButtonOutline));
    g.strokePath (arrow, juce::PathStrokeType (buttonOutlineWidth));
}

// The rounded slot and thumb of the V2 generation, with this list's two colours in place of the
// scroll bar's background and thumb colours.
void ProgramListLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                                            int height, bool isScrollbarVertical, int thumbStartPosition,
                                            int thumbSize, bool, bool)
{
    g.fillAll (juce::Colour (scrollbarBackground));

    // Bars up to 15 pixels thick have no slot margin. At 16 pixels the slot is inset by 1 and the
    // thumb by 2, which leaves 14 and 12 pixels; radii of 7 and 6 then make their ends half
    // circles.
    const float slotIndent = juce::jmin (width, height) > 15 ? 1.0f : 0.0f;
    const float thumbIndent = slotIndent + 1.0f;
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    juce::Path slot, thumb;
    juce::Point<float> shadeStart, shadeEnd, highlightStart, highlightEnd;
    if (isScrollbarVertical)
    {
        slot.addRoundedRectangle (fx + slotIndent, fy + slotIndent, fw - 2 * slotIndent, fh - 2 * slotIndent,
                                  (fw - 2 * slotIndent) * 0.5f);
        // A thumb size of 0 leaves the path empty, so the thumb fills and the outline further down
        // draw nothing.
        if (thumbSize > 0)
            thumb.addRoundedRectangle (fx + thumbIndent, (float) thumbStartPosition + thumbIndent, fw - 2 * thumbIndent,
                                       (float) thumbSize - 2 * thumbIndent, (fw - 2 * thumbIndent) * 0.5f);
        // The gradients run across the bar, not along it: on a bar 10 pixels wide the shade goes
        // from 0 to 7 and the highlight from 6 to 10, counted from x.
        shadeStart = { fx, 0.0f };
        shadeEnd = { fx + fw * 0.7f, 0.0f };
        highlightStart = { fx + fw * 0.6f, 0.0f };
        highlightEnd = { fx + fw, 0.0f };
    }
    else
    {
        slot.addRoundedRectangle (fx + slotIndent, fy + slotIndent, fw - 2 * slotIndent, fh - 2 * slotIndent,
                                  (fh - 2 * slotIndent) * 0.5f);
        if (thumbSize > 0)
            thumb.addRoundedRectangle ((float) thumbStartPosition + thumbIndent, fy + thumbIndent,
                                       (float) thumbSize - 2 * thumbIndent, fh - 2 * thumbIndent,
                                       (fh - 2 * thumbIndent) * 0.5f);
        shadeStart = { 0.0f, fy };
        shadeEnd = { 0.0f, fy + fh * 0.7f };
        highlightStart = { 0.0f, fy + fh * 0.6f };
        highlightEnd = { 0.0f, fy + fh };
    }

    const juce::Colour thumbColour (scrollbarThumb);
    juce::Colour track1, track2;
    // A track colour set on the bar or on this look-and-feel gives an even slot. Otherwise the
    // slot fades between two darkened thumb greys, about 75 and 92 where the thumb itself is 102.
    if (scrollbar.isColourSpecified (juce::ScrollBar::trackColourId) || isColourSpecified (juce::ScrollBar::trackColourId))
        track1 = track2 = scrollbar.findColour (juce::ScrollBar::trackColourId);
    else
    {
        track1 = thumbColour.overlaidWith (juce::Colour (0x44000000));
        track2 = thumbColour.overlaidWith (juce::Colour (0x19000000));
    }

    g.setGradientFill (juce::ColourGradient (track1, shadeStart, track2, shadeEnd, false));
    g.fillPath (slot);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, highlightStart, juce::Colour (0x19000000),
                                             highlightEnd, false));
    g.fillPath (slot);

    g.setColour (thumbColour);
    g.fillPath (thumb);
    {
        // The far half of the thumb a shade darker.
        juce::Graphics::ScopedSaveState state (g);
        // Only the start of this rectangle matters: it reaches past the bar, but reducing the clip
        // region can never enlarge it. The saved state ends with the block, so the outline goes
        // round the whole thumb.
        if (isScrollbarVertical)
            g.reduceClipRegion (x + width / 2, y, width, height);
        else
            g.reduceClipRegion (x, y + height / 2, width, height);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x10000000), highlightStart, juce::Colours::transparentBlack,
                                                 highlightEnd, false));
        g.fillPath (thumb);
    }

    g.setColour (juce::Colour (thumbOutline));
    g.strokePath (thumb, juce::PathStrokeType (thumbOutlineWidth));
}

void ProgramListLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent&)
{
    g.fillAll (juce::Colour (headerBackground));
}

void ProgramListLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                                    const juce::String& columnName, int, int width, int height, bool,
                                                    bool, int)
{
    g.setColour (juce::Colour (headerText));
    // The font follows the header height: 24 pixels give 12-pixel text.
    g.setFont (juce::Font ((float) height * 0.5f, juce::Font::bold));
    g.drawFittedText (columnName, headerTitleIndent, 0, width - 2 * headerTitleIndent, height,
                      juce::Justification::centredLeft, 1);
}
} // namespace r58417_ui
