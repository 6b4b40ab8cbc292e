/*
 * Paints the interface's pictures in code, into images held in memory. paintInterfacePicture is
 * the way in: it looks up the picture's size, creates a cleared image and hands a Graphics on it
 * to the painter for that picture, which builds on shared helpers for gradients, text, the emblem,
 * buttons and two keyboards. The painters keep no state between calls; they share the constant
 * palette and the key tables. Painting runs from back to front, so the order of the calls decides
 * what covers what. Much of the layout is in fixed picture pixels, so changing a picture's size
 * means changing its painter too.
 */
#include "ui/InterfacePicturePainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Serves both to build the fonts and to look for the typeface among the installed ones, so the two
// cannot drift apart.
const char* const pictureTypefaceName = "Liberation Sans";

namespace
{
//==============================================================================
// One palette for every picture: dark graphite panels, warm off-white text, amber lights.
namespace palette
{
const juce::Colour shadow { 0xff0b0c0e };     // outlines and the keyboard's case
const juce::Colour ink { 0xff111316 };        // display screens, the darkest faces
// From here to raisedHigh the greys rise in brightness. A face with the lighter of two on top
// looks raised; with the darker on top, as on a pressed button, it looks sunk.
const juce::Colour panelLow { 0xff16181c };
const juce::Colour panel { 0xff1d2025 };
const juce::Colour panelHigh { 0xff262a30 };
const juce::Colour raised { 0xff30353c };
const juce::Colour raisedHigh { 0xff3c424a };
const juce::Colour edge { 0xff2c3137 };
const juce::Colour text { 0xffece8e0 };
const juce::Colour textDim { 0xff8e959d };
const juce::Colour amber { 0xffeaa23c };
const juce::Colour amberBright { 0xfff6c46e };
const juce::Colour amberDeep { 0xff4a3414 };
const juce::Colour ivory { 0xfff4f1ea };
const juce::Colour ivoryShade { 0xffddd8cc };
const juce::Colour ivoryFront { 0xffcbc5b8 };
const juce::Colour ebony { 0xff15171a };
const juce::Colour ebonyHigh { 0xff2d3136 };
const juce::Colour band { 0xffe9e6df };      // the About box's light band under its labels
} // namespace palette

// The height is in picture pixels. The extra kerning is a share of that height, so 0.14 on a line
// of 62 pixels adds about 8.7 pixels per letter, and the spacing keeps its look at other sizes.
juce::Font pictureFont (float height, bool bold = false, float extraKerning = 0.0f)
{
    juce::Font font (pictureTypefaceName, height, bold ? juce::Font::bold : juce::Font::plain);
    font.setExtraKerningFactor (extraKerning);
    return font;
}

// The gradient runs over area, not over the path's own bounds, so the two can differ. It stays set
// as the fill of g afterwards: set a colour before drawing anything else.
void fillVertical (juce::Graphics& g, const juce::Path& path, juce::Rectangle<float> area, juce::Colour top,
                   juce::Colour bottom)
{
    g.setGradientFill (juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom()));
    g.fillPath (path);
}

// Returned as a path, so that the same shape can be filled, stroked or used to build a clip
// region.
juce::Path roundedRectangle (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

//==============================================================================
// The emblem: notes nudged sharp and flat about a pitch line, the picture of micro-tuning.
const float emblemDeviations[] = { 4.0f, -12.0f, 16.0f, -3.0f, 10.0f, -16.0f, 7.0f };

// Draws the pitch line first and the bars over it, positive deviations upwards and negative ones
// downwards. Everything scales with area: in the 288 x 230 pixels of the application icon the bars
// stand about 41.1 apart and are about 23 wide.
void drawEmblemBars (juce::Graphics& g, juce::Rectangle<float> area)
{
    const int numBars = (int) std::size (emblemDeviations);
    const auto centreY = area.getCentreY();
    const auto spacing = area.getWidth() / (float) numBars;
    const auto barWidth = spacing * 0.56f;
    // The floor of 1.5 pixels keeps the line visible on a small emblem. The share of the height
    // takes over above about 54 pixels, so the header logo, with about 52, gets the floor.
    const auto lineThickness = juce::jmax (1.5f, area.getHeight() * 0.028f);

    g.setColour (palette::text.withAlpha (0.85f));
    g.fillRoundedRectangle (area.getX(), centreY - lineThickness * 0.5f, area.getWidth(), lineThickness,
                            lineThickness * 0.5f);

    for (int i = 0; i < numBars; ++i)
    {
        const auto deviation = emblemDeviations[i];
        // The fixed 7% lets a small deviation still show, and the largest, 16, reaches 47% of the
        // height, just inside the half it has. For -3 the length is 0.07 + 0.40 * 3 / 16 = 0.145
        // of the height. A deviation above about 17 would leave the area.
        const auto length = area.getHeight() * (0.07f + 0.40f * std::abs (deviation) / 16.0f);
        const auto x = area.getX() + spacing * ((float) i + 0.5f) - barWidth * 0.5f;
        // y is the upper edge of the bar: an upward bar ends on the pitch line, a downward one
        // starts there.
        const auto y = deviation > 0.0f ? centreY - length : centreY;
        // The larger the deviation, the brighter the bar, up to 60% of the way to the bright amber
        // at 16.
        g.setColour (palette::amber.interpolatedWith (palette::amberBright, std::abs (deviation) / 16.0f * 0.6f));
        g.fillRoundedRectangle (x, y, barWidth, length, barWidth * 0.5f);
    }
}

// The emblem on a small plate of its own (the header logo).
void drawEmblemPlate (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Corner, outline and inset are shares of the plate's size, so the emblem looks alike at 260
    // pixels in the About box and at 76 in the header; the outline comes to 6.5 and 1.9 pixels
    // there.
    const auto corner = area.getWidth() * 0.2f;
    const auto plate = roundedRectangle (area, corner);
    fillVertical (g, plate, area, palette::ink, palette::panelLow);
    g.setColour (palette::edge);
    g.strokePath (plate, juce::PathStrokeType (juce::jmax (1.0f, area.getWidth() * 0.025f)));
    drawEmblemBars (g, area.reduced (area.getWidth() * 0.17f, area.getHeight() * 0.16f));
}

// "quillotan" in amber over "Tonvarium" in off-white.
void drawWordmark (juce::Graphics& g, juce::Rectangle<float> makerLine, juce::Rectangle<float> productLine,
                   juce::Justification justification)
{
    // The rectangles set the type size as well as the place, since each font takes the full height
    // of its line. Text too long for its rectangle is not shortened with an ellipsis, so keep the
    // widths generous.
    g.setColour (palette::amber);
    g.setFont (pictureFont (makerLine.getHeight(), false, 0.14f));
    g.drawText ("quillotan", makerLine, justification, false);

    g.setColour (palette::text);
    g.setFont (pictureFont (productLine.getHeight(), true, 0.01f));
    g.drawText ("Tonvarium", productLine, justification, false);
}

// A small engraved caption on a panel.
void drawPanelCaption (juce::Graphics& g, const juce::String& caption, juce::Rectangle<float> area,
                       juce::Justification justification = juce::Justification::centredLeft)
{
    // Here too the height of the area is the font height. The caption stays on one line and may be
    // squeezed to 80% of its width to fit.
    g.setColour (palette::textDim);
    g.setFont (pictureFont (area.getHeight(), true, 0.12f));
    g.drawFittedText (caption, area.toNearestInt(), justification, 1, 0.8f);
}

//==============================================================================
// The one-octave keyboard of the tuning editor, in the units in which the octave guides are laid
// over it (450 x 186): seven white keys of 64, and the black keys where the editor puts their
// note and cents boxes.
namespace octaveKeyboard
{
// -1 marks a black key; the other entries count the white keys from the left.
const int whiteIndexOfPitchClass[] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
// The zeros stand at white keys and are not read, because keyArea asks isBlack first. The centres
// are not the borders between white keys: C and D meet at 65, while the key between them is
// centred at 58.
const float blackKeyCentre[] = { 0.0f, 58.0f, 0.0f, 136.0f, 0.0f, 0.0f, 250.0f, 0.0f, 321.0f, 0.0f, 392.0f, 0.0f };
const float width = 450.0f;
const float height = 186.0f;
// Seven of these make 448, which leaves one unit of the case at each end of the 450.
const float whiteKeyWidth = 64.0f;
const float blackKeyWidth = 42.0f;
const float blackKeyLength = 110.0f;

// Reads the table without a range check, so the pitch class must be 0 to 11. Code that steps to a
// neighbouring key has to test the range first.
bool isBlack (int pitchClass) { return whiteIndexOfPitchClass[pitchClass] < 0; }

// The whole column of a white key or the body of a black key, without the gaps between keys.
juce::Rectangle<float> keyArea (int pitchClass)
{
    // Pitch class 1 gives 58 - 21 = 37, so it spans 37..79, and the white key 2 spans 65..129. The
    // two areas overlap, as the black key lies on top of the white ones.
    if (isBlack (pitchClass))
        return { blackKeyCentre[pitchClass] - blackKeyWidth * 0.5f, 0.0f, blackKeyWidth, blackKeyLength };
    return { 1.0f + whiteKeyWidth * (float) whiteIndexOfPitchClass[pitchClass], 0.0f, whiteKeyWidth, height };
}

// The keyboard as the tuning editor's background shows it; scale maps keyboard units to pixels.
void draw (juce::Graphics& g, juce::Point<float> origin, float scale)
{
    // Scales first and then adds the origin, so the origin is in pixels and not in keyboard units.
    const auto toPixels = [&] (juce::Rectangle<float> r) {
        return r.withPosition (origin + r.getPosition() * scale).withSize (r.getWidth() * scale, r.getHeight() * scale);
    };
    // One unit off each side of a white key leaves two units of the dark case, painted next,
    // showing between neighbours.
    const auto gap = scale;

    g.setColour (palette::shadow);
    g.fillRect (toPixels ({ 0.0f, 0.0f, width, height }));

    // The white keys need a pass of their own: a black key and its shadow lie over the white keys
    // on both sides, so both must be there already.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        if (isBlack (pitchClass))
            continue;
        // In the editor's picture, with the origin at 0, 325 and a scale of 2, the first key's
        // column 2..130 becomes a face from 4 to 128.
        const auto key = toPixels (keyArea (pitchClass)).reduced (gap, 0.0f).withTrimmedBottom (gap * 1.5f);
        juce::Path face;
        // Only the two lower corners are round; the upper ones are square.
        face.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 3.0f * scale, 3.0f * scale,
                                  false, false, true, true);
        fillVertical (g, face, key, palette::ivory, palette::ivoryShade);

        // the front edge of the key, and the shade under the key slip
        g.setColour (palette::ivoryFront);
        // This strip runs from 5 to 3 units above the lower edge. It stops where the 3-unit
        // corners begin, so its square ends do not stick out of the rounded face.
        g.fillRect (key.withTop (key.getBottom() - 5.0f * scale).withTrimmedBottom (3.0f * scale));
        // The gradient reaches full transparency at 5 units, the height of the rectangle it fills,
        // so the shade ends without a visible edge.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.35f), key.getY(),
                                                           juce::Colours::transparentBlack, key.getY() + 5.0f * scale));
        g.fillRect (key.withHeight (5.0f * scale));
    }

    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        if (! isBlack (pitchClass))
            continue;
        const auto key = toPixels (keyArea (pitchClass));

        // its shadow on the white keys
        g.setColour (juce::Colours::black.withAlpha (0.22f));
        // Shifted to the right and 4 units longer than the key, so it shows only along the right
        // side and below the end; the body drawn next covers the rest.
        g.fillRoundedRectangle (key.translated (2.5f * scale, 0.0f).withHeight (key.getHeight() + 4.0f * scale), 3.0f * scale);

        juce::Path body;
        body.addRoundedRectangle (key.getX(), key.getY(), key.getWidth(), key.getHeight(), 2.5f * scale, 2.5f * scale,
                                  false, false, true, true);
        fillVertical (g, body, key, palette::ebonyHigh, palette::ebony);

        // the top face, a little lower than the sides, and the lighter front lip
        const auto top = key.reduced (1.5f * scale, 0.0f).withTrimmedBottom (9.0f * scale);
        g.setGradientFill (juce::ColourGradient::vertical (palette::ebony, top.getY(), palette::ebonyHigh.darker (0.2f),
                                                           top.getBottom()));
        g.fillRect (top);
        g.setColour (palette::ebonyHigh.brighter (0.1f));
        // The lip starts where the top face ends, 9 units before the end of the key, and is 6
        // units high. The last 3 units stay in the body's colour, and the inset keeps the lip
        // clear of the round corners.
        g.fillRect (key.withTop (top.getBottom()).withTrimmedBottom (3.0f * scale).reduced (2.5f * scale, 0.0f));
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        // A faint light along the left edge, the side away from the shadow.
        g.fillRect (top.withWidth (1.0f * scale));
    }
}

// The lit key of a held pitch class, transparent elsewhere.
void drawHighlight (juce::Graphics& g, int pitchClass, float scale)
{
    // There is no origin here: the highlight picture starts at the keyboard's upper left corner,
    // so keyArea alone puts the light on the right key.
    const auto toPixels = [&] (juce::Rectangle<float> r) {
        return juce::Rectangle<float> (r.getX() * scale, r.getY() * scale, r.getWidth() * scale, r.getHeight() * scale);
    };
    const auto key = toPixels (keyArea (pitchClass));

    if (isBlack (pitchClass))
    {
        // Kept one unit in from the sides and the end, so that the key's dark edge still frames
        // the light.
        const auto lit = key.reduced (1.0f * scale, 0.0f).withTrimmedBottom (1.0f * scale);
        juce::Path body;
        body.addRoundedRectangle (lit.getX(), lit.getY(), lit.getWidth(), lit.getHeight(), 2.5f * scale, 2.5f * scale,
                                  false, false, true, true);
        g.setGradientFill (juce::ColourGradient::vertical (palette::amber.withAlpha (0.38f), lit.getY(),
                                                           palette::amber.withAlpha (0.58f), lit.getBottom()));
        g.fillPath (body);
        g.setColour (palette::amberBright.withAlpha (0.9f));
        // A brighter bar, 4 units high, set 3 units above the end of the lit area.
        g.fillRect (lit.withTop (lit.getBottom() - 7.0f * scale).withTrimmedBottom (3.0f * scale).reduced (2.0f * scale, 0.0f));
        return;
    }

    // a white key is lit around the black keys beside it
    juce::Graphics::ScopedSaveState state (g);
    // The range test must come before isBlack, which would otherwise read outside its table for -1
    // and 12. Pitch classes 4 and 5 are white neighbours of each other, so each is cut on one side
    // only. The changed clip region lasts until state goes out of scope.
    for (const int neighbour : { pitchClass - 1, pitchClass + 1 })
    {
        if (neighbour < 0 || neighbour > 11 || ! isBlack (neighbour))
            continue;
        // The black key is widened by a unit on each side, lengthened by one and rounded outwards
        // to whole pixels, so no light falls on it. At scale 1 pitch class 1, at 37..79, cuts out
        // 36..80 down to 111; pitch class 0 is then lit across 2..36 above that line and across
        // 2..64 below it.
        const auto blackKey = toPixels (keyArea (neighbour)).expanded (1.0f * scale, 0.0f);
        g.excludeClipRegion (blackKey.withHeight (blackKey.getHeight() + 1.0f * scale).getSmallestIntegerContainer());
    }

    const auto lit = key.reduced (1.0f * scale, 0.0f).withTrimmedBottom (1.5f * scale);
    juce::Path face;
    face.addRoundedRectangle (lit.getX(), lit.getY(), lit.getWidth(), lit.getHeight(), 3.0f * scale, 3.0f * scale,
                              false, false, true, true);
    g.setGradientFill (juce::ColourGradient::vertical (palette::amber.withAlpha (0.22f), lit.getY(),
                                                       palette::amber.withAlpha (0.52f), lit.getBottom()));
    // The path is the whole column of the key; the notches for the black keys come from the clip
    // region alone.
    g.fillPath (face);
    g.setColour (palette::amber.withAlpha (0.95f));
    g.fillRect (lit.withTop (lit.getBottom() - 5.0f * scale).withTrimmedBottom (1.5f * scale).reduced (2.0f * scale, 0.0f));
}
} // namespace octaveKeyboard

//==============================================================================
// The small keyboards of the octave keys: 42 x 16 pixels for twelve notes, white keys 6 pixels
// apart (5 of key and 1 of gap), black keys 4 x 10 over the gaps.
namespace miniKeyboard
{
const int whiteIndexOfPitchClass[] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };
// Each black key starts on the last pixel of the white key to its left: the one at 4 covers pixels
// 4 to 7, with the gap at 5 among them. The zeros stand at white keys and are not read.
const int blackKeyLeft[] = { 0, 4, 0, 10, 0, 0, 22, 0, 28, 0, 34, 0 };

bool isBlack (int pitchClass) { return whiteIndexOfPitchClass[pitchClass] < 0; }

// In the key's own pixels (42 x 16).
juce::Rectangle<int> keyArea (int pitchClass)
{
    if (isBlack (pitchClass))
        return { blackKeyLeft[pitchClass], 0, 4, 10 };
    // The last white key begins at 36 and takes 5 pixels; with the gap after it the octave fills
    // the 42 exactly.
    return { 6 * whiteIndexOfPitchClass[pitchClass], 0, 5, 16 };
}

// Notes 0 .. lastPitchClass of an octave; the rest stays transparent.
void draw (juce::Graphics& g, int lastPitchClass)
{
    // If the last note is a black key, the white key below it sets the width. That step always
    // finds one, since pitch class 0 is white and no two black keys are adjacent. For 7 the white
    // index is 4 and the ground is 30 pixels wide; for 11 it is the full 42.
    const int lastWhite = whiteIndexOfPitchClass[lastPitchClass - (isBlack (lastPitchClass) ? 1 : 0)];
    g.setColour (palette::edge.darker (0.3f));
    g.fillRect (0, 0, 6 * (lastWhite + 1), 16);

    for (int pitchClass = 0; pitchClass <= lastPitchClass; ++pitchClass)
    {
        if (isBlack (pitchClass))
            continue;
        const auto key = keyArea (pitchClass);
        g.setColour (palette::ivory);
        g.fillRect (key);
        g.setColour (palette::ivoryShade.darker (0.1f));
        g.fillRect (key.withHeight (1));
        g.setColour (palette::ivoryFront);
        // Row 15 is the last of the 16, so the front edge is a single row, like the shade at the
        // top.
        g.fillRect (key.withTop (15));
    }
    // As on the large keyboard, the black keys overlap their white neighbours and so are drawn
    // after them.
    for (int pitchClass = 0; pitchClass <= lastPitchClass; ++pitchClass)
    {
        if (! isBlack (pitchClass))
            continue;
        const auto key = keyArea (pitchClass);
        g.setColour (palette::ebony);
        g.fillRect (key);
        g.setColour (palette::ebonyHigh);
        // Leaves a dark border of one pixel at the sides and the top and two at the end, which
        // makes the lighter face 2 x 7 pixels.
        g.fillRect (key.reduced (1, 0).withTrimmedBottom (2).withTrimmedTop (1));
    }
}

// The held mark of a pitch class, in units of the 42 x 16 key; the picture's pixels are those units
// times the scales.
void drawHeldMark (juce::Graphics& g, int pitchClass, float scaleX, float scaleY)
{
    // On a black key the mark takes up most of the key, 3 x 8 units. On a white one it starts at
    // 10.5, just past the black keys, which end at 10, and is 4 x 4.5, so it never runs into a
    // black neighbour.
    const auto key = keyArea (pitchClass).toFloat();
    const auto mark = isBlack (pitchClass) ? key.reduced (0.5f, 0.0f).withTrimmedTop (1.0f).withTrimmedBottom (1.0f)
                                           : key.reduced (0.5f, 0.0f).withTrimmedTop (10.5f).withTrimmedBottom (1.0f);
    // Width and height scale separately, because the picture need not have the proportions of the
    // 42 x 16 key.
    const juce::Rectangle<float> pixels (mark.getX() * scaleX, mark.getY() * scaleY, mark.getWidth() * scaleX,
                                         mark.getHeight() * scaleY);
    g.setColour (palette::amber);
    // The corner radii, here and on the inner light, are picture pixels and do not follow the
    // scales.
    g.fillRoundedRectangle (pixels, 1.5f);
    g.setColour (palette::amberBright);
    g.fillRoundedRectangle (pixels.reduced (pixels.getWidth() * 0.25f, pixels.getHeight() * 0.2f), 1.0f);
}
} // namespace miniKeyboard

//==============================================================================
// Buttons, 160 x 48, drawn at half size with a caption over their middle.
enum class ButtonLook
{
    // raised and pressed are the two header button pictures; latched and unlatched are the on and
    // off pictures of the tuning buttons.
    raised,
    pressed,
    latched,
    unlatched
};

// Builds the button in layers: a dark shape as the outline, the face with a gradient chosen by the
// look, a light or a shade at the top, and for a latched button the glow and its rim. The insets
// are fixed pixels; at 160 x 48 the face covers 2..158 x 2..46.
void drawButton (juce::Graphics& g, juce::Rectangle<float> area, ButtonLook look)
{
    // a thin outline, so that captions that nearly fill the button stay on its face
    const auto outer = area.reduced (0.5f);
    const auto corner = 9.0f;
    g.setColour (palette::shadow);
    g.fillPath (roundedRectangle (outer, corner));

    const auto faceArea = outer.reduced (1.5f);
    // The radius shrinks by as much as the inset, from 9 to 7.5 here and to 6.5 for the latched
    // rim, which keeps the curves parallel.
    const auto face = roundedRectangle (faceArea, corner - 1.5f);
    switch (look)
    {
        case ButtonLook::raised:
            fillVertical (g, face, faceArea, palette::raisedHigh, palette::panelHigh);
            break;
        case ButtonLook::pressed:
            fillVertical (g, face, faceArea, palette::panel, palette::panelHigh);
            break;
        case ButtonLook::unlatched:
            fillVertical (g, face, faceArea, palette::raised, palette::panelHigh.darker (0.1f));
            break;
        case ButtonLook::latched:
            fillVertical (g, face, faceArea, palette::amberDeep.brighter (0.3f), palette::amberDeep.darker (0.3f));
            break;
    }

    // light from above on a raised face, shade from above on a pressed one
    if (look == ButtonLook::pressed)
    {
        // Past its first 10 pixels the gradient stays at its transparent end colour, so filling
        // the whole face darkens only the top.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.5f), faceArea.getY(),
                                                           juce::Colours::transparentBlack, faceArea.getY() + 10.0f));
        g.fillPath (face);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (look == ButtonLook::latched ? 0.22f : 0.14f));
        // The inset of 5.4 pixels keeps the square ends of this line off most of the corners'
        // curve.
        g.fillRect (faceArea.reduced (corner * 0.6f, 0.0f).withHeight (2.0f));
    }

    // a latched button glows from below inside an amber rim
    if (look == ButtonLook::latched)
    {
        g.setGradientFill (juce::ColourGradient::vertical (palette::amber.withAlpha (0.0f), faceArea.getCentreY(),
                                                           palette::amber.withAlpha (0.35f), faceArea.getBottom()));
        g.fillPath (face);
        g.setColour (palette::amber);
        // The path lies one pixel inside the face and the stroke is 2 wide, so the outer edge of
        // the rim meets the edge of the face.
        g.strokePath (roundedRectangle (faceArea.reduced (1.0f), corner - 2.5f), juce::PathStrokeType (2.0f));
    }
}

//==============================================================================
void paintAbout (juce::Graphics& g, juce::Rectangle<float> area)
{
    // the labels of the About box lie over the light band (black text, 15 pixels at half size)
    const auto bandTop = area.getBottom() - 80.0f;
    // The dark part, 4 pixels of amber and the 80 of the band together cover the area without a
    // gap. They have to, because this picture has no alpha channel.
    const auto dark = area.withBottom (bandTop - 4.0f);
    g.setGradientFill (juce::ColourGradient::vertical (palette::panelHigh, dark.getY(), palette::panelLow, dark.getBottom()));
    g.fillRect (dark);
    // A radial glow around 226, 340, which is the middle of the emblem plate drawn below (96 +
    // 130, 210 + 130). Move the two together.
    g.setGradientFill (juce::ColourGradient (palette::amber.withAlpha (0.10f), 226.0f, 340.0f,
                                             palette::amber.withAlpha (0.0f), 226.0f + 330.0f, 340.0f, true));
    g.fillRect (dark);

    g.setColour (palette::amber);
    g.fillRect (area.withTop (bandTop - 4.0f).withHeight (4.0f));
    g.setColour (palette::band);
    g.fillRect (area.withTop (bandTop));

    drawEmblemPlate (g, { 96.0f, 210.0f, 260.0f, 260.0f });
    drawWordmark (g, { 404.0f, 214.0f, 700.0f, 62.0f }, { 396.0f, 272.0f, 760.0f, 136.0f },
                  juce::Justification::centredLeft);

    g.setColour (palette::textDim);
    g.setFont (pictureFont (34.0f));
    g.drawText ("Librarian for the quillotan synthesizer", juce::Rectangle<float> (404.0f, 416.0f, 760.0f, 40.0f),
                juce::Justification::centredLeft, false);

    // a cents scale from -50 to +50 with its pointer at the middle
    const auto scaleLeft = 408.0f, scaleRight = 1088.0f, scaleY = 560.0f;
    g.setColour (palette::textDim.withAlpha (0.5f));
    g.fillRect (scaleLeft, scaleY, scaleRight - scaleLeft, 2.0f);
    // 21 marks, 5 cents apart. 680 pixels for 100 cents make 6.8 pixels a cent, so +25 lands at
    // 408 + 75 * 6.8 = 918.
    for (int cents = -50; cents <= 50; cents += 5)
    {
        const auto x = juce::jmap ((float) cents, -50.0f, 50.0f, scaleLeft, scaleRight);
        // Only the ends and the middle divide by 50 and get the tallest mark; the other tens get
        // 16 pixels and the fives between them 8. Negative remainders do no harm, as they are only
        // compared with 0.
        const auto tall = cents % 50 == 0 ? 26.0f : (cents % 10 == 0 ? 16.0f : 8.0f);
        g.setColour (cents == 0 ? palette::amber : palette::textDim.withAlpha (0.65f));
        g.fillRect (x - 1.0f, scaleY - tall, 2.0f, tall);
    }
    g.setColour (palette::textDim);
    g.setFont (pictureFont (24.0f));
    const auto labelAt = [&] (float x, const char* label) {
        // The box of 120 pixels is centred on x, so a label stays under its mark whatever its
        // width.
        g.drawText (label, juce::Rectangle<float> (x - 60.0f, scaleY + 10.0f, 120.0f, 28.0f), juce::Justification::centred, false);
    };
    labelAt (scaleLeft, "-50");
    labelAt ((scaleLeft + scaleRight) * 0.5f, "0");
    labelAt (scaleRight, "+50");
    juce::Path pointer;
    const auto middle = (scaleLeft + scaleRight) * 0.5f;
    // The triangle points down and ends 30 pixels above the line, 4 clear of the middle mark,
    // which is 26 tall.
    pointer.addTriangle (middle - 10.0f, scaleY - 46.0f, middle + 10.0f, scaleY - 46.0f, middle, scaleY - 30.0f);
    g.setColour (palette::amber);
    g.fillPath (pointer);
}

void paintApplicationIcon (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto plateArea = area.reduced (16.0f);
    const auto plate = roundedRectangle (plateArea, 96.0f);
    fillVertical (g, plate, plateArea, palette::raised, palette::panelLow);
    g.setColour (palette::shadow);
    g.strokePath (plate, juce::PathStrokeType (4.0f));
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // The inset of 5 comes off the radius as well, 96 - 5 = 91, so this light line runs parallel
    // to the plate's edge.
    g.strokePath (roundedRectangle (plateArea.reduced (5.0f), 91.0f), juce::PathStrokeType (2.0f));

    // The emblem and both lines of the wordmark are centred on x = 256. The plate follows area,
    // but these numbers do not.
    drawEmblemBars (g, { 112.0f, 74.0f, 288.0f, 230.0f });
    drawWordmark (g, { 40.0f, 318.0f, 432.0f, 46.0f }, { 40.0f, 362.0f, 432.0f, 84.0f }, juce::Justification::centred);
}

void paintTuningPaneBackground (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient::vertical (palette::panel, 0.0f, palette::panelLow.darker (0.15f), area.getBottom()));
    g.fillRect (area);

    // the recess that holds the tuning editor (its picture covers 188..733 x 0..349 of the page)
    // and, under it, the octave keys (188..650 x 364..380) with their page names (y 385..400)
    juce::Path recess;
    // Starts 12 pixels above the picture, so the 10-pixel upper corners and the upper outline fall
    // outside it and the recess looks open at the top.
    recess.addRoundedRectangle (178.0f, -12.0f, 568.0f, 428.0f, 10.0f);
    g.setColour (palette::panelLow.darker (0.35f));
    g.fillPath (recess);
    g.setColour (palette::shadow);
    g.strokePath (recess, juce::PathStrokeType (2.0f));
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // The same outline moved down by 2 pixels, which leaves a faint light line under the recess's
    // lower edge.
    g.strokePath (recess, juce::PathStrokeType (1.0f), juce::AffineTransform::translation (0.0f, 2.0f));

    g.setColour (palette::shadow);
    // The octave keys' rectangle with 4 pixels added on each side: 188 - 4 = 184 and 364 - 4 =
    // 360, up to 654 and 384.
    g.fillRoundedRectangle (184.0f, 360.0f, 470.0f, 24.0f, 3.0f);

    drawPanelCaption (g, "SCALE PAGE", { 662.0f, 365.0f, 76.0f, 13.0f });
}

void paintHeaderLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto plateArea = area.reduced (2.0f);
    const auto plate = roundedRectangle (plateArea, 16.0f);
    fillVertical (g, plate, plateArea, palette::raised, palette::panelLow);
    g.setColour (palette::shadow);
    g.strokePath (plate, juce::PathStrokeType (3.0f));
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    g.fillRect (plateArea.reduced (14.0f, 0.0f).withY (plateArea.getY() + 2.0f).withHeight (2.0f));

    drawEmblemPlate (g, { 16.0f, 14.0f, 76.0f, 76.0f });
    drawWordmark (g, { 108.0f, 14.0f, 280.0f, 26.0f }, { 104.0f, 38.0f, 290.0f, 54.0f }, juce::Justification::centredLeft);
}

// The frame of the program display: in header pixels the display text lies in 290..482 x 14..50
// and the black screen behind it in 276..488 x 12..54, and the frame is drawn into 254..518 x 8..60.
const juce::Rectangle<float> displayWindowInFrame { 46.0f, 10.0f, 420.0f, 80.0f };

// Paints only a ring, so the display shows through the transparent middle. At two picture pixels
// to a header pixel the window, 46..466 x 10..90, comes to 277..487 x 13..53 in the header. That
// is one pixel inside the black screen on each side, so the frame covers the screen's edge.
void paintHeaderDisplayFrame (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path ring;
    ring.addRoundedRectangle (area.reduced (1.0f), 15.0f);
    ring.addRoundedRectangle (displayWindowInFrame, 8.0f);
    // Under the even-odd rule the inner rectangle becomes a hole. With the non-zero rule it would
    // be filled as well, because both outlines run in the same direction.
    ring.setUsingNonZeroWinding (false);

    fillVertical (g, ring, area, palette::raisedHigh, palette::panel);

    juce::Graphics::ScopedSaveState state (g);
    // A stroke lies half on each side of its path. The clip drops the half that falls into the
    // window or outside the frame, so of the 6 pixels around the window 3 show.
    g.reduceClipRegion (ring);
    g.setColour (palette::shadow);
    g.strokePath (roundedRectangle (area.reduced (1.0f), 15.0f), juce::PathStrokeType (3.0f));
    g.strokePath (roundedRectangle (displayWindowInFrame, 8.0f), juce::PathStrokeType (6.0f));
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.strokePath (roundedRectangle (displayWindowInFrame.expanded (4.0f), 11.0f), juce::PathStrokeType (1.5f));
    g.fillRect (area.reduced (16.0f, 0.0f).withY (3.0f).withHeight (1.5f));

    // screws on the two sides
    for (const float x : { 23.0f, area.getRight() - 31.0f })
    {
        // With a width of 8, starting 31 pixels before the right edge leaves 23 free there, as
        // many as on the left.
        const juce::Rectangle<float> screw (x, area.getCentreY() - 4.0f, 8.0f, 8.0f);
        g.setColour (palette::shadow);
        g.fillEllipse (screw);
        g.setColour (palette::raisedHigh.brighter (0.2f));
        g.fillEllipse (screw.reduced (1.5f));
        g.setColour (palette::shadow);
        // The slot of the screw, 5 pixels wide and 1 high.
        g.fillRect (screw.reduced (1.5f, 3.5f));
    }
}

// A favourite tile, drawn at 86 x 80: the 3-digit number in white at 7..77 x 16..36 over a small
// screen, the program name under it at 46..66.
void paintFavoriteTile (juce::Graphics& g, juce::Rectangle<float> area, bool dragOver)
{
    const auto tileArea = area.reduced (3.0f);
    const auto tile = roundedRectangle (tileArea, 26.0f);
    g.setColour (palette::shadow);
    g.fillPath (tile);

    const auto faceArea = tileArea.reduced (4.0f);
    const auto face = roundedRectangle (faceArea, 22.0f);
    // Dragging changes only colours and line widths and adds a rim. The layout is the same in both
    // pictures, so a tile does not shift when they are swapped.
    fillVertical (g, face, faceArea, dragOver ? palette::raised.interpolatedWith (palette::amberDeep, 0.5f) : palette::raised,
                  dragOver ? palette::panel.interpolatedWith (palette::amberDeep, 0.35f) : palette::panel);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // The inset of 24 is more than the corner radius of 22, so the line stays on the straight part
    // of the upper edge.
    g.fillRect (faceArea.reduced (24.0f, 0.0f).withHeight (3.0f).translated (0.0f, 1.0f));

    // The screen, the thin rule and the lamp all have their centre at x = 158; keep them in step
    // when moving one.
    const juce::Rectangle<float> screen (30.0f, 44.0f, 256.0f, 92.0f);
    g.setColour (palette::ink);
    g.fillRoundedRectangle (screen, 14.0f);
    g.setColour (dragOver ? palette::amber : palette::shadow);
    g.drawRoundedRectangle (screen, 14.0f, dragOver ? 5.0f : 4.0f);

    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.fillRect (44.0f, 152.0f, 228.0f, 3.0f);

    const juce::Rectangle<float> lamp (128.0f, 246.0f, 60.0f, 9.0f);
    g.setColour (dragOver ? palette::amberBright : palette::amber.withAlpha (0.35f));
    g.fillRoundedRectangle (lamp, 4.5f);

    if (dragOver)
    {
        g.setColour (palette::amber);
        // Half of the 10 pixels fall outside the face: they cover the 4-pixel dark outline and
        // reach one pixel past it, still within the 3-pixel margin around the tile.
        g.strokePath (face, juce::PathStrokeType (10.0f));
    }
}

// The tuning editor's background, drawn at half size into 113..658 x 0.5..348.5 of the editor:
// slot buttons in two rows at y 40 and 104, the keyboard at 113..563 x 163..349, and the command
// buttons at x 579 (RECEIVE 163, WRITE 198, INITIALIZE 286, TEMPLATE 325).
void paintTuningEditorBackground (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Turns editor coordinates into picture pixels, so the numbers below can be read against the
    // editor's layout. The keyboard's corner at 113, 163 becomes 0, 325.
    const auto toPicture = [] (float editorX, float editorY) {
        return juce::Point<float> ((editorX - 113.0f) * 2.0f, (editorY - 0.5f) * 2.0f);
    };

    g.setGradientFill (juce::ColourGradient::vertical (palette::panelHigh, 0.0f, palette::panel, area.getBottom()));
    g.fillRect (area);

    const auto captionLine = [&] (const juce::String& caption, float editorY, float fromEditorX, float toEditorX) {
        const auto at = toPicture (fromEditorX, editorY);
        const auto end = toPicture (toEditorX, editorY);
        // Leaves 4 pixels free on the left and 8 on the right. From 579 to 658 in the editor is
        // 932..1090 in the picture, so that caption gets 936..1082.
        const juce::Rectangle<float> box (at.x + 4.0f, at.y, end.x - at.x - 12.0f, 20.0f);
        drawPanelCaption (g, caption, box);
        // The font must match the one drawPanelCaption uses, or the rule would run into the text
        // or start too far from it.
        const auto ruleLeft = box.getX() + pictureFont (box.getHeight(), true, 0.12f).getStringWidthFloat (caption) + 14.0f;
        // No rule is drawn when fewer than 16 pixels remain. That includes a caption wider than
        // its box, where ruleLeft lies past the right edge.
        if (box.getRight() - ruleLeft >= 16.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.fillRect (ruleLeft, box.getCentreY() - 1.0f, box.getRight() - ruleLeft, 2.0f);
        }
    };
    captionLine ("USER SCALE", 21.0f, 113.0f, 658.0f);
    captionLine ("USER OCTAVE", 85.0f, 113.0f, 658.0f);
    captionLine ("INSTRUMENT", 145.0f, 579.0f, 658.0f);
    captionLine ("EDIT", 267.0f, 579.0f, 658.0f);

    // the key slip: a dark rail with a strip of felt over the back of the keys
    const auto keyboardOrigin = toPicture (113.0f, 163.0f);
    // As wide as the keyboard, 900 pixels, and directly above it, from y 315 to 325. The felt
    // takes the last 3 of these rows.
    const juce::Rectangle<float> slip (0.0f, keyboardOrigin.y - 10.0f, octaveKeyboard::width * 2.0f, 10.0f);
    g.setColour (palette::shadow);
    g.fillRect (slip);
    g.setColour (palette::amberDeep.darker (0.2f));
    g.fillRect (slip.withTop (slip.getBottom() - 3.0f));
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRect (slip.withHeight (1.5f));

    octaveKeyboard::draw (g, keyboardOrigin, 2.0f);

    g.setColour (palette::shadow);
    // The border goes on last, over the keyboard, which begins at x 0. On the left it hides only
    // the dark case, as the first key's face starts at 4.
    g.drawRect (area, 2.0f);
}

void paintTuningButton (juce::Graphics& g, juce::Rectangle<float> area, bool on)
{
    drawButton (g, area, on ? ButtonLook::latched : ButtonLook::unlatched);
}

void paintOctaveKey (juce::Graphics& g, bool last)
{
    miniKeyboard::draw (g, last ? 7 : 11); // the last octave key holds notes 120 to 127, C to G
}

void paintNoteGuideHeld (juce::Graphics& g, int pitchClass, float scaleX, float scaleY)
{
    miniKeyboard::drawHeldMark (g, pitchClass, scaleX, scaleY);
}
} // namespace

bool isPictureTypefaceInstalled()
{
    // JUCE falls back to another typeface when the name is not installed, so the pictures would
    // still be painted, but with other letter shapes and widths. This lets a caller find that out
    // beforehand.
    return juce::Font::findAllTypefaceNames().contains (pictureTypefaceName);
}

bool isOpaqueInterfacePicture (InterfacePicture picture)
{
    // These three fill their whole area before anything else shows. A picture added here must do
    // the same, because it loses its alpha channel and unpainted pixels would come out black.
    return picture == InterfacePicture::about || picture == InterfacePicture::tuningPaneBackground
        || picture == InterfacePicture::tuningEditorBackground;
}

juce::Image paintInterfacePicture (InterfacePicture picture)
{
    const auto& info = getInterfacePictureInfo (picture);
    // A width of 0 means there is nothing to paint; the caller gets a null image and has to allow
    // for that.
    if (info.width == 0)
        return {};

    // The image is cleared on creation, so whatever a painter leaves out is transparent in an ARGB
    // picture. The software image type keeps the pixels in ordinary memory instead of a native
    // platform image.
    juce::Image image (isOpaqueInterfacePicture (picture) ? juce::Image::RGB : juce::Image::ARGB, info.width, info.height, true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    const auto index = static_cast<int> (picture);

    // The two rows of twelve, one per pitch class, are ranges of the enumeration.
    const int firstHighlight = static_cast<int> (InterfacePicture::octaveGuideHighlightFirst);
    const int firstHeld = static_cast<int> (InterfacePicture::noteGuideHeldFirst);
    // The distance from the first entry is the pitch class, 0 to 11, so the twelve entries must
    // stay together and in that order. Both range tests return before the switch.
    if (index >= firstHighlight && index < firstHighlight + 12)
    {
        // The scale comes from the width alone, so the picture must keep the keyboard's
        // proportions of 450 to 186.
        octaveKeyboard::drawHighlight (g, index - firstHighlight, (float) info.width / octaveKeyboard::width);
        return image;
    }
    if (index >= firstHeld && index < firstHeld + 12)
    {
        paintNoteGuideHeld (g, index - firstHeld, (float) info.width / 42.0f, (float) info.height / 16.0f);
        return image;
    }

    switch (picture)
    {
        case InterfacePicture::about: paintAbout (g, area); break;
        case InterfacePicture::applicationIcon: paintApplicationIcon (g, area); break;
        case InterfacePicture::tuningPaneBackground: paintTuningPaneBackground (g, area); break;
        case InterfacePicture::headerLogo: paintHeaderLogo (g, area); break;
        case InterfacePicture::headerDisplayFrame: paintHeaderDisplayFrame (g, area); break;
        case InterfacePicture::headerButtonNormal: drawButton (g, area, ButtonLook::raised); break;
        case InterfacePicture::headerButtonDown: drawButton (g, area, ButtonLook::pressed); break;
        case InterfacePicture::favoriteTile: paintFavoriteTile (g, area, false); break;
        case InterfacePicture::favoriteTileDragOver: paintFavoriteTile (g, area, true); break;
        case InterfacePicture::tuningEditorBackground: paintTuningEditorBackground (g, area); break;
        case InterfacePicture::tuningButtonOff: paintTuningButton (g, area, false); break;
        case InterfacePicture::tuningButtonOn: paintTuningButton (g, area, true); break;
        case InterfacePicture::octaveKey: paintOctaveKey (g, false); break;
        case InterfacePicture::octaveKeyLast: paintOctaveKey (g, true); break;
        case InterfacePicture::noteGuideIdle: break; // nothing held: the octave key shows through
        case InterfacePicture::noteGuideHeld127:
            // drawn stretched into the 42 x 16 guide like the others, so G is drawn narrower here
            paintNoteGuideHeld (g, 7, (float) info.width / 42.0f, (float) info.height / 16.0f);
            break;
        case InterfacePicture::octaveGuideBase: break; // twelve lie on top of each other over the keyboard
        // The two range starts have already returned above and do not get here.
        case InterfacePicture::noteGuideHeldFirst:
        case InterfacePicture::octaveGuideHighlightFirst:
        case InterfacePicture::count: break;
    }
    return image;
}
} // namespace ui
