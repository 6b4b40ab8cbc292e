#include "platform/ResourceBundle.h"
#include "ui/InterfacePicturePainter.h"
#include "ui/InterfacePictures.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using ui::InterfacePicture;

InterfacePicture pictureAt (int index) { return static_cast<InterfacePicture> (index); }

juce::String nameOf (InterfacePicture picture) { return ui::getInterfacePictureInfo (picture).name; }

// The picture drawn scaled into a transparent canvas of the given size at the given place, as the
// component that shows it draws it.
juce::Image compose (InterfacePicture picture, int canvasWidth, int canvasHeight, juce::Rectangle<float> target,
                     juce::RectanglePlacement placement = juce::RectanglePlacement::stretchToFit)
{
    juce::Image canvas (juce::Image::ARGB, canvasWidth, canvasHeight, true);
    juce::Graphics g (canvas);
    g.drawImage (ui::getInterfacePicture (picture), target, placement);
    return canvas;
}

// Pixels of the area whose alpha is at most (or above) the limit.
int countAlpha (const juce::Image& image, juce::Rectangle<int> area, bool above, int limit)
{
    int count = 0;
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if ((image.getPixelAt (x, y).getAlpha() > limit) == above)
                ++count;
    return count;
}

bool isTransparent (const juce::Image& image, juce::Rectangle<int> area)
{
    return countAlpha (image, area, true, 0) == 0;
}

bool isOpaque (const juce::Image& image, juce::Rectangle<int> area)
{
    return countAlpha (image, area, false, 254) == 0;
}

// The smallest rectangle holding the pixels whose alpha is above the limit.
juce::Rectangle<int> boundsAboveAlpha (const juce::Image& image, int limit)
{
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > limit)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

// The tuning editor's value boxes over the keys of its one-octave keyboard (editor pixels): a
// note box of 38 x 18 and a cents box of 32 x 18 per key, black text on white keys and white
// text on black keys.
struct KeyBoxes
{
    int pitchClass;
    juce::Point<int> noteBox, centsBox;
    bool black;

    juce::Rectangle<int> noteArea() const { return { noteBox.x, noteBox.y, 38, 18 }; }
    juce::Rectangle<int> centsArea() const { return { centsBox.x, centsBox.y, 32, 18 }; }
    int centreX() const { return noteBox.x + 19; }
};

const KeyBoxes editorKeys[] = {
    { 0, { 127, 320 }, { 130, 288 }, false }, { 1, { 152, 240 }, { 155, 208 }, true },
    { 2, { 191, 320 }, { 194, 288 }, false }, { 3, { 230, 240 }, { 233, 208 }, true },
    { 4, { 255, 320 }, { 258, 288 }, false }, { 5, { 319, 320 }, { 322, 288 }, false },
    { 6, { 344, 240 }, { 347, 208 }, true },  { 7, { 383, 320 }, { 386, 288 }, false },
    { 8, { 415, 240 }, { 418, 208 }, true },  { 9, { 447, 320 }, { 450, 288 }, false },
    { 10, { 486, 240 }, { 489, 208 }, true }, { 11, { 511, 320 }, { 514, 288 }, false },
};

// Where the tuning editor puts its pictures (editor pixels).
const juce::Rectangle<float> editorBackgroundArea { 113.0f, 0.0f, 545.0f, 349.0f };
const juce::Point<int> octaveGuideOrigin { 113, 163 };
} // namespace

TEST (InterfacePictures, OneTableNamesEveryEmbeddedPictureWithItsSize)
{
    const auto& table = ui::getInterfacePictureTable();
    ASSERT_EQ (table.size(), 41u);

    std::set<juce::String> names;
    const auto bundle = platform::ResourceBundle::makeEmbeddedBundle (false);
    for (int index = 0; index < ui::numInterfacePictures; ++index)
    {
        const auto picture = pictureAt (index);
        const auto& info = ui::getInterfacePictureInfo (picture);
        SCOPED_TRACE (info.name);
        EXPECT_TRUE (names.insert (info.name).second) << "name used twice";
        EXPECT_NE (bundle.findResource (info.name, "png"), nullptr);

        const auto image = ui::getInterfacePicture (picture);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), info.width);
        EXPECT_EQ (image.getHeight(), info.height);
    }

    // and resources/ holds no picture that the table does not name
    for (const auto& file : juce::File (TONVARIUM_SOURCE_DIR "/resources").findChildFiles (juce::File::findFiles, false, "*.png"))
        EXPECT_EQ (names.count (file.getFileNameWithoutExtension()), 1u) << file.getFileName();

    const std::tuple<InterfacePicture, const char*, int, int> spotChecks[] = {
        { InterfacePicture::about, "AboutPicture", 1200, 800 },
        { InterfacePicture::tuningPaneBackground, "TuningPaneBackground", 2160, 458 },
        { InterfacePicture::headerDisplayFrame, "HeaderDisplayFrame", 528, 104 },
        { InterfacePicture::octaveKeyLast, "OctaveKeyLast", 42, 16 },
        { ui::getNoteGuideHeldPicture (0), "NoteGuideHeld00", 84, 32 },
        { ui::getNoteGuideHeldPicture (11), "NoteGuideHeld11", 84, 32 },
        { ui::getNoteGuideHeldPicture (127), "NoteGuideHeld07", 84, 32 }, // a pitch class is taken modulo 12
        { InterfacePicture::noteGuideHeld127, "NoteGuideHeld127", 60, 32 },
        { ui::getOctaveGuideHighlightPicture (0), "OctaveGuideHighlight00", 900, 372 },
        { ui::getOctaveGuideHighlightPicture (-1), "OctaveGuideHighlight11", 900, 372 },
    };
    for (const auto& [picture, name, width, height] : spotChecks)
    {
        EXPECT_EQ (nameOf (picture), name);
        EXPECT_EQ (ui::getInterfacePictureInfo (picture).width, width) << name;
        EXPECT_EQ (ui::getInterfacePictureInfo (picture).height, height) << name;
    }

    EXPECT_FALSE (ui::getInterfacePicture (InterfacePicture::count).isValid());
}

// The committed files are what tools/MakeInterfacePictures draws: after a change of the drawing
// the files must be made again (MakeInterfacePictures resources).
TEST (InterfacePictures, CommittedFilesAreWhatThePainterDraws)
{
    ASSERT_TRUE (ui::isPictureTypefaceInstalled()) << ui::pictureTypefaceName << " (fonts-liberation2) is missing";

    for (int index = 0; index < ui::numInterfacePictures; ++index)
    {
        const auto picture = pictureAt (index);
        SCOPED_TRACE (nameOf (picture).toStdString());

        juce::MemoryOutputStream encoded;
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (ui::paintInterfacePicture (picture), encoded));
        // both through the PNG decoder, so that partly transparent pixels are rounded alike
        const auto drawn = juce::ImageFileFormat::loadFrom (encoded.getData(), encoded.getDataSize());
        const auto committed = ui::getInterfacePicture (picture);
        ASSERT_TRUE (drawn.isValid() && committed.isValid());
        ASSERT_EQ (drawn.getBounds(), committed.getBounds());

        int differing = 0;
        juce::Point<int> first;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
                if (drawn.getPixelAt (x, y) != committed.getPixelAt (x, y) && differing++ == 0)
                    first = { x, y };
        EXPECT_EQ (differing, 0) << "first at " << first.x << "," << first.y
                                 << ": run MakeInterfacePictures resources and commit the files";
    }
}

TEST (InterfacePictures, BackgroundsAreOpaqueAndOverlaysTransparentWhereThingsShowThrough)
{
    for (int index = 0; index < ui::numInterfacePictures; ++index)
    {
        const auto picture = pictureAt (index);
        if (ui::isOpaqueInterfacePicture (picture))
        {
            const auto image = ui::getInterfacePicture (picture);
            EXPECT_TRUE (isOpaque (image, image.getBounds())) << nameOf (picture);
        }
    }
    for (const auto picture : { InterfacePicture::about, InterfacePicture::tuningPaneBackground,
                                InterfacePicture::tuningEditorBackground, InterfacePicture::octaveKey })
    {
        const auto image = ui::getInterfacePicture (picture);
        EXPECT_TRUE (isOpaque (image, image.getBounds())) << nameOf (picture);
    }

    // the stacked guides: nothing shows while nothing is held
    for (const auto picture : { InterfacePicture::noteGuideIdle, InterfacePicture::octaveGuideBase })
    {
        const auto image = ui::getInterfacePicture (picture);
        EXPECT_TRUE (isTransparent (image, image.getBounds())) << nameOf (picture);
    }

    // the last octave key ends at G (notes 120 to 127 = five white keys of six pixels)
    const auto lastKey = ui::getInterfacePicture (InterfacePicture::octaveKeyLast);
    EXPECT_TRUE (isOpaque (lastKey, { 0, 0, 30, 16 }));
    EXPECT_TRUE (isTransparent (lastKey, { 30, 0, 12, 16 }));
}

// In the header the frame is drawn into 254, 8, 264 x 52 over a black screen at 276, 12, 212 x 42,
// and the program display's two lines are drawn into 290, 14, 192 x 36.
TEST (InterfacePictures, DisplayFrameIsOpenOverTheProgramDisplayAndClosedAroundTheScreen)
{
    const auto header = compose (InterfacePicture::headerDisplayFrame, 940, 70, { 254.0f, 8.0f, 264.0f, 52.0f });
    const juce::Rectangle<int> screen (276, 12, 212, 42);

    EXPECT_TRUE (isTransparent (header, { 290, 14, 192, 36 }));
    for (const auto& side : { screen.withWidth (1).translated (-1, 0), screen.withLeft (screen.getRight()).withWidth (1),
                              screen.withHeight (1).translated (0, -1), screen.withTop (screen.getBottom()).withHeight (1) })
        EXPECT_TRUE (isOpaque (header, side.expanded (side.getWidth() == 1 ? 0 : 1, side.getHeight() == 1 ? 0 : 1)))
            << side.toString();
}

// The keyboard of the editor's background lies under the value boxes: light under the boxes of the
// white keys (black text) and dark under those of the black keys (white text).
TEST (InterfacePictures, TuningEditorKeyboardLinesUpWithTheValueBoxes)
{
    const auto editor = compose (InterfacePicture::tuningEditorBackground, 790, 450, editorBackgroundArea,
                                 juce::RectanglePlacement::centred);
    for (const auto& key : editorKeys)
    {
        SCOPED_TRACE (key.pitchClass);
        for (const auto& box : { key.noteArea(), key.centsArea() })
        {
            const auto around = box.expanded (1);
            int wrong = 0;
            for (int y = around.getY(); y < around.getBottom(); ++y)
                for (int x = around.getX(); x < around.getRight(); ++x)
                {
                    const auto brightness = editor.getPixelAt (x, y).getPerceivedBrightness();
                    wrong += key.black ? brightness > 0.3f : brightness < 0.7f;
                }
            EXPECT_EQ (wrong, 0) << box.toString();
        }
    }
}

// Each highlight lights its own key, boxes included, and leaves every other key alone.
TEST (InterfacePictures, OctaveGuideHighlightsLightOnlyTheirKey)
{
    for (const auto& key : editorKeys)
    {
        SCOPED_TRACE (key.pitchClass);
        const auto guide = compose (ui::getOctaveGuideHighlightPicture (key.pitchClass), 450, 186, { 0.0f, 0.0f, 450.0f, 186.0f });
        const auto toGuide = [] (juce::Rectangle<int> box) { return box - octaveGuideOrigin; };

        for (const auto& other : editorKeys)
        {
            for (const auto& box : { toGuide (other.noteArea()), toGuide (other.centsArea()) })
            {
                if (other.pitchClass == key.pitchClass)
                    EXPECT_EQ (countAlpha (guide, box, false, 40), 0) << "own box not lit " << box.toString();
                else
                    EXPECT_TRUE (isTransparent (guide, box)) << "lights key " << other.pitchClass;
            }
        }

        const auto lit = boundsAboveAlpha (guide, 0);
        const int halfWidth = key.black ? 22 : 32;
        EXPECT_GE (lit.getX(), key.centreX() - octaveGuideOrigin.x - halfWidth) << lit.toString();
        EXPECT_LE (lit.getRight(), key.centreX() - octaveGuideOrigin.x + halfWidth) << lit.toString();
    }
}

// The twelve note guides of an octave lie on top of each other over its octave key: each marks its
// own key, so that any chord shows, and the note-127 mark, stretched like the others, sits on G.
TEST (InterfacePictures, NoteGuidesMarkTheirOwnKeyOfTheOctaveKey)
{
    const auto octaveKey = ui::getInterfacePicture (InterfacePicture::octaveKey);
    const juce::Rectangle<float> guideArea (0.0f, 0.0f, 42.0f, 16.0f);

    std::vector<juce::Rectangle<int>> marks;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        SCOPED_TRACE (pitchClass);
        const auto mark = boundsAboveAlpha (compose (ui::getNoteGuideHeldPicture (pitchClass), 42, 16, guideArea), 96);
        ASSERT_FALSE (mark.isEmpty());
        for (const auto& earlier : marks)
            EXPECT_FALSE (mark.intersects (earlier)) << mark.toString() << " over " << earlier.toString();
        marks.push_back (mark);

        const bool black = editorKeys[pitchClass].black;
        const auto under = octaveKey.getPixelAt (mark.getCentreX(), mark.getCentreY()).getPerceivedBrightness();
        EXPECT_EQ (under < 0.3f, black) << "mark not on its key";
    }

    for (int pitchClass = 1; pitchClass < 12; ++pitchClass)
        EXPECT_GT (marks[(size_t) pitchClass].getCentreX(), marks[(size_t) pitchClass - 1].getCentreX()) << pitchClass;

    const auto mark127 = boundsAboveAlpha (compose (InterfacePicture::noteGuideHeld127, 42, 16, guideArea), 96);
    EXPECT_LE (std::abs (mark127.getX() - marks[7].getX()), 1) << mark127.toString();
    EXPECT_LE (std::abs (mark127.getRight() - marks[7].getRight()), 1) << mark127.toString();
    EXPECT_EQ (mark127.getY(), marks[7].getY());
    EXPECT_EQ (mark127.getBottom(), marks[7].getBottom());
}
