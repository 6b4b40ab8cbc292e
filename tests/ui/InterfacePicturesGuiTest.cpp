// The pictures put together as the windows put them: the header with its buttons and program
// display, the MICROTUNING page with the editor's keyboard, buttons, value boxes, octave keys and
// guides, the favourite tiles and the About box. Snapshots in English and in Japanese (the
// captions are drawn in the Japanese family there), at 1:1 and enlarged twice.
#include "ui/shared/FontLibrary.h"
#include "ui/shared/ImageTextButton.h"
#include "ui/InterfacePictures.h"

#include "support/GuiTestSupport.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
using ui::InterfacePicture;

// Rebuilds the windows from plain components at fixed positions and checks that pictures, fonts
// and captions fit together, without using the real header, editor or favourite row. A build
// function fills a Preview, which owns the components; the test then saves it at two scales and
// paints it once more to measure pixels. Painters run during those snapshots, after the build
// function has returned, so they need their own copies of its local values. Positions are relative
// to the parent, so a check on the whole picture has to add the parent's offset.
const juce::Colour windowBackground { 0xffd3d3d3 };
// Half transparent, so it must be filled over windowBackground: 0xa6 over 0xd3 comes to a grey of
// about 188.
const juce::Colour paneFill { 0x80a6a6a6 };

// Makes a component out of a function. The function is kept and called at each paint, so whatever
// it captures by reference must outlive the component.
class Painted : public juce::Component
{
public:
    explicit Painted (std::function<void (juce::Graphics&)> painterToUse) : painter (std::move (painterToUse)) {}
    void paint (juce::Graphics& g) override { painter (g); }

private:
    std::function<void (juce::Graphics&)> painter;
};

void drawPicture (juce::Graphics& g, InterfacePicture picture, juce::Rectangle<float> area, float opacity = 1.0f)
{
    g.setOpacity (opacity);
    // With no placement given, JUCE stretches the picture to fill the area.
    g.drawImage (ui::getInterfacePicture (picture), area);
    // Back to full opacity, so a dimmed picture does not dim what the same painter draws next.
    g.setOpacity (1.0f);
}

// A picture button set up as the header and the tuning editor set theirs up.
std::unique_ptr<ui::ImageTextButton> makeButton (const juce::String& caption, InterfacePicture normal, InterfacePicture down,
                                                 const juce::Font& font, juce::Colour captionColour)
{
    auto button = std::make_unique<ui::ImageTextButton> ("new button");
    button->setButtonText (caption);
    // The first flag keeps the button at the bounds it is given instead of the picture's size; the
    // other two scale the picture to the button with its proportions kept. The picture for
    // hovering is left empty, so the normal one is used there with the light tint.
    button->setImages (false, true, true, ui::getInterfacePicture (normal), 1.0f, juce::Colour(), {}, 1.0f,
                       juce::Colour (0x25e4e4e4), ui::getInterfacePicture (down), 1.0f, juce::Colour (0x25e4e4e4), 0.0f);
    button->setCaptionFont (font);
    button->setCaptionColour (captionColour);
    return button;
}

// Everything a preview owns, so that it outlives the snapshot.
struct Preview
{
    juce::Component root;
    // JUCE components do not own their children, so they are held here. Declared after root, the
    // parts are destroyed first and take themselves off their parents.
    std::vector<std::unique_ptr<juce::Component>> parts;

    template <typename ComponentType>
    ComponentType& add (std::unique_ptr<ComponentType> part, juce::Component& parent, juce::Rectangle<int> bounds)
    {
        // Taken before the pointer is moved into the list. The component itself stays where it is,
        // so the reference remains good when the list grows.
        auto& added = *part;
        added.setBounds (bounds);
        // Children added later are drawn above earlier ones, so the order of the calls is the
        // order of the layers.
        parent.addAndMakeVisible (added);
        parts.push_back (std::move (part));
        return added;
    }

    // The returned component can be the parent of further parts, whose bounds then count from its
    // top left corner.
    juce::Component& addPainted (juce::Component& parent, juce::Rectangle<int> bounds,
                                 std::function<void (juce::Graphics&)> painter)
    {
        return add (std::make_unique<Painted> (std::move (painter)), parent, bounds);
    }
};

void buildHeader (Preview& preview, const juce::String& line1, const juce::String& line2)
{
    auto& fonts = *ui::FontLibrary::getInstance();
    preview.root.setSize (940, 70);
    auto& header = preview.addPainted (preview.root, preview.root.getLocalBounds(), [] (juce::Graphics& g) {
        g.fillAll (windowBackground);
        g.fillAll (paneFill);
        g.setColour (juce::Colours::black);
        // The black goes under the frame picture, which reaches beyond it on both sides: from 254
        // to 518 against 276 to 488.
        g.fillRect (276, 12, 212, 42);
        drawPicture (g, InterfacePicture::headerLogo, { 20.0f, 8.0f, 200.0f, 52.0f });
        drawPicture (g, InterfacePicture::headerDisplayFrame, { 254.0f, 8.0f, 264.0f, 52.0f });
    });

    const auto displayFont = fonts.getFont ("HeaderProgDisplay");
    // Copies the font and both lines, because this runs after buildHeader() has returned. As a
    // child component the text lies above the frame.
    preview.addPainted (header, { 290, 14, 204, 40 }, [=] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.setFont (displayFont);
        g.drawText (line1, 0, 0, 192, 18, juce::Justification::centred, false);
        g.drawText (line2, 0, 18, 192, 18, juce::Justification::centred, false);
    });

    const std::pair<const char*, juce::Rectangle<int>> buttons[] = {
        { "Write ALL", { 644, 7, 80, 24 } },
        { "Write PROG", { 552, 7, 80, 24 } },
        { "ReceivePROG", { 552, 37, 80, 24 } },
        { "ReceiveALL", { 644, 37, 80, 24 } },
    };
    for (const auto& [caption, bounds] : buttons)
    {
        auto& button = preview.add (makeButton (caption, InterfacePicture::headerButtonNormal, InterfacePicture::headerButtonDown,
                                                fonts.getFont ("HeaderModeButton"), juce::Colours::white),
                                    header, bounds);
        // Held down, so that one snapshot shows both button pictures.
        if (juce::String (caption) == "ReceivePROG")
            button.setState (juce::Button::buttonDown);
    }
}

// The MICROTUNING page as the tuning pane and editor lay it out: user scale 1 on page 5, with the
// chord C E G B flat held, and note 127 held.
void buildTuningPane (Preview& preview)
{
    auto& fonts = *ui::FontLibrary::getInstance();
    preview.root.setSize (940, 450);
    auto& pane = preview.addPainted (preview.root, preview.root.getLocalBounds(), [] (juce::Graphics& g) {
        g.fillAll (windowBackground);
        g.fillAll (paneFill);
        g.drawImageAt (ui::getInterfacePicture (InterfacePicture::tuningPaneBackground), 0, 0);
    });
    // The editor starts at x = 75 of the pane, so its parts lie 75 further right in the finished
    // picture than their numbers say.
    auto& editor = preview.addPainted (pane, { 75, 0, 790, 450 }, [] (juce::Graphics& g) {
        // This placement keeps the picture's proportions and centres it, where drawPicture() would
        // stretch it.
        g.drawImage (ui::getInterfacePicture (InterfacePicture::tuningEditorBackground), { 113.0f, 0.0f, 545.0f, 349.0f },
                     juce::RectanglePlacement::centred);
    });

    const int slotX[] = { 113, 206, 299, 393, 486, 579 };
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i)
        {
            // The first button of the upper row stands for user scale 1 and is the one that is
            // lit.
            const bool selected = row == 0 && i == 0;
            const auto picture = selected ? InterfacePicture::tuningButtonOn : InterfacePicture::tuningButtonOff;
            // Both states get the same picture, so pressing would not change a scale button's
            // look.
            preview.add (makeButton (juce::String (i + 1), picture, picture, fonts.getFont ("ImageTextButton"), juce::Colours::white),
                         editor, { slotX[i], row == 0 ? 40 : 104, 80, 24 });
        }
    const std::pair<const char*, int> commands[] = { { "WRITE", 198 }, { "RECEIVE", 163 }, { "INITIALIZE", 286 }, { "TEMPLATE", 325 } };
    for (const auto& [caption, y] : commands)
        preview.add (makeButton (caption, InterfacePicture::tuningButtonOff, InterfacePicture::tuningButtonOn,
                                 fonts.getFont ("HeaderModeButton"), juce::Colour (0xffd3d3d3)),
                     editor, { 579, y, 80, 24 });

    // MIDI note numbers: 60 is the C of page 5, and 127 is the last note there is.
    const std::set<int> heldNotes { 60, 64, 67, 70, 127 };
    // The twelve parts are stacked on the same bounds, each picture covering the whole keyboard,
    // so an earlier one shows through where the later ones are transparent.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        // Looks at the shown octave, 60 to 71: pitch class 10 is note 70 and is highlighted, while
        // the held 127 has no effect here.
        const auto picture = heldNotes.count (60 + pitchClass) > 0 ? ui::getOctaveGuideHighlightPicture (pitchClass)
                                                                   : InterfacePicture::octaveGuideBase;
        preview.addPainted (editor, { 113, 163, 450, 186 },
                            [=] (juce::Graphics& g) { drawPicture (g, picture, { 0.0f, 0.0f, 450.0f, 186.0f }); });
    }

    // value boxes: cents over note, black text on the white keys and white on the black keys
    struct Key
    {
        int noteX, noteY, centsX, centsY;
        bool black;
    };
    // Each cents box starts 3 pixels right of its note box and 32 above it, as in 127, 320 and
    // 130, 288. Boxes on black keys sit 80 pixels higher than those on white keys.
    const Key keys[] = { { 127, 320, 130, 288, false }, { 152, 240, 155, 208, true }, { 191, 320, 194, 288, false },
                         { 230, 240, 233, 208, true },  { 255, 320, 258, 288, false }, { 319, 320, 322, 288, false },
                         { 344, 240, 347, 208, true },  { 383, 320, 386, 288, false }, { 415, 240, 418, 208, true },
                         { 447, 320, 450, 288, false }, { 486, 240, 489, 208, true },  { 511, 320, 514, 288, false } };
    const char* noteNames[] = { "C 4", "C#4", "D 4", "D#4", "E 4", "F 4", "F#4", "G 4", "G#4", "A 4", "A#4", "B 4" };
    const int cents[] = { 0, -12, 4, 16, -14, -2, -10, 2, 14, -16, 18, -12 };
    for (int i = 0; i < 12; ++i)
    {
        const auto colour = keys[i].black ? juce::Colours::white : juce::Colours::black;
        for (const bool isNote : { true, false })
        {
            auto box = std::make_unique<juce::Label> (juce::String(), isNote ? noteNames[i] : juce::String (cents[i]));
            box->setFont (fonts.getFont ("TuningSliderCent"));
            box->setJustificationType (juce::Justification::centredRight);
            box->setColour (juce::Label::textColourId, colour);
            box->setColour (juce::Label::outlineColourId, colour);
            // Transparent, so that the picture of the key shows through the box.
            box->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
            // The note box is 38 wide and the cents box 32, so the offset of 3 centres one above
            // the other: 127 to 165 and 130 to 162.
            preview.add (std::move (box), editor,
                         isNote ? juce::Rectangle<int> (keys[i].noteX, keys[i].noteY, 38, 18)
                                : juce::Rectangle<int> (keys[i].centsX, keys[i].centsY, 32, 18));
        }
    }

    const int page = 5;
    // About 0.38, the opacity of the octave keys that are not the shown page.
    const auto dimmed = (float) 0x60 / (float) 0xff;
    // Ten full octaves and a short one: 128 notes are 10 * 12 + 8.
    for (int index = 0; index < 11; ++index)
    {
        const juce::Rectangle<int> keyBounds (113 + 42 * index, 364, 42, 16);
        const auto keyPicture = index == 10 ? InterfacePicture::octaveKeyLast : InterfacePicture::octaveKey;
        preview.addPainted (editor, keyBounds, [=] (juce::Graphics& g) {
            drawPicture (g, keyPicture, { 0.0f, 0.0f, 42.0f, 16.0f }, index == page ? 1.0f : dimmed);
        });
        // The limit matters for the last octave, which would run to 131 but ends at 127.
        for (int note = 12 * index; note < juce::jmin (128, 12 * index + 12); ++note)
        {
            // Whether the note is held is asked first, so 127 gets its own picture when held.
            // Without that case 127 % 12 = 7 would give it the picture of a G.
            const auto picture = heldNotes.count (note) == 0 ? InterfacePicture::noteGuideIdle
                               : note == 127                 ? InterfacePicture::noteGuideHeld127
                                                             : ui::getNoteGuideHeldPicture (note % 12);
            // The guides of an octave share the bounds of its key and lie over the key picture,
            // one on top of the other.
            preview.addPainted (editor, keyBounds,
                                [=] (juce::Graphics& g) { drawPicture (g, picture, { 0.0f, 0.0f, 42.0f, 16.0f }); });
        }

        // Octave names start at -1, so index 5 reads "C 4", the page of note 60, and index 10
        // reads "C 9".
        auto label = std::make_unique<juce::Label> (juce::String(), index == 0 ? juce::String ("C-1") : "C " + juce::String (index - 1));
        label->setFont (juce::Font (11.0f));
        label->setBorderSize ({}); // a 27-pixel label keeps no room for the default border in Japanese
        label->setJustificationType (juce::Justification::centredLeft);
        // Solid white for the shown page and half transparent white for the others.
        label->setColour (juce::Label::textColourId, juce::Colour (index == page ? 0xffffffff : 0x80ffffff));
        preview.add (std::move (label), editor, { 113 + 42 * index, 385, 27, 15 });
    }
}

void buildFavorites (Preview& preview)
{
    auto& fonts = *ui::FontLibrary::getInstance();
    // The last tile ends at 20 + 92 * 7 + 86 = 750, which leaves 10 pixels at the right.
    preview.root.setSize (760, 120);
    auto& row = preview.addPainted (preview.root, preview.root.getLocalBounds(), [] (juce::Graphics& g) {
        g.fillAll (windowBackground);
        g.fillAll (paneFill);
    });

    const char* names[] = { "Init Program", "Glass Choir", "Warm Bass", "Sync Lead", "Slow Strings", "Pluck", "Brass", "Noise FX" };
    const int numbers[] = { 1, 36, 68, 100, 101, 150, 199, 200 };
    for (int slot = 0; slot < 8; ++slot)
    {
        // One tile wears the drag-over picture, so both kinds can be compared in one snapshot.
        const auto picture = slot == 2 ? InterfacePicture::favoriteTileDragOver : InterfacePicture::favoriteTile;
        const auto number = juce::String::formatted ("%03d", numbers[slot]);
        const juce::String name (names[slot]);
        // The font library is a shared singleton and is captured by reference; the picture, number
        // and name are locals of the loop and are copied.
        preview.addPainted (row, { 20 + 92 * slot, 20, 86, 80 }, [=, &fonts] (juce::Graphics& g) {
            drawPicture (g, picture, { 0.0f, 0.0f, 86.0f, 80.0f });
            g.setColour (juce::Colours::white);
            g.setFont (fonts.getFont ("FavoriteDisplayNumber"));
            // 43 is half the tile's width, so the text area runs from 7 to 77.
            g.drawText (number, 43 - 36, 16, 70, 20, juce::Justification::centred, false);
            g.setFont (fonts.getFont ("FavoriteDisplayName"));
            // Squeezes a name that is too wide onto one line, where drawText() would cut it off.
            g.drawFittedText (name, 43 - 36, 46, 70, 20, juce::Justification::centred, 1);
        });
    }
}

void buildAbout (Preview& preview)
{
    preview.root.setSize (600, 400);
    auto& about = preview.addPainted (preview.root, preview.root.getLocalBounds(), [] (juce::Graphics& g) {
        g.fillAll (juce::Colours::white);
        g.drawImage (ui::getInterfacePicture (InterfacePicture::about), { 0.0f, 0.0f, 600.0f, 400.0f });
    });
    const std::tuple<const char*, juce::Rectangle<int>, juce::Justification> labels[] = {
        { "version: 1.1.0", { 344, 368, 246, 24 }, juce::Justification::centredRight },
        { "Free software under the GNU GPL version 3", { 16, 368, 280, 24 }, juce::Justification::centredLeft },
    };
    for (const auto& [text, bounds, justification] : labels)
    {
        auto label = std::make_unique<juce::Label> (juce::String(), text);
        label->setFont (juce::Font (15.0f));
        label->setJustificationType (justification);
        preview.add (std::move (label), about, bounds);
    }
}

void saveAtBothScales (juce::Component& component, const juce::String& name)
{
    testsupport::saveSnapshot (component, name);
    // Painted again at twice the scale instead of enlarging finished pixels, so text is drawn at
    // the larger size. The flag clips the picture to the component's bounds.
    testsupport::writeSnapshot (component.createComponentSnapshot (component.getLocalBounds(), true, 2.0f), name + "@2x");
}

// The smallest rectangle of the area holding pixels brighter than the limit.
juce::Rectangle<int> brightBounds (const juce::Image& image, juce::Rectangle<int> area, float limit)
{
    // The first bright pixel replaces this empty rectangle; a union with it would stretch the
    // result to the corner at 0, 0.
    juce::Rectangle<int> bounds;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > limit)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

using InterfacePicturesTogether = testsupport::BothTypefacesGuiTest;

TEST_P (InterfacePicturesTogether, HeaderShowsTheProgramInsideTheFrameAndCaptionsOnTheButtons)
{
    Preview preview;
    buildHeader (preview, "    Prog 001", "Analog Brass Pad");
    saveAtBothScales (preview.root, "pictures-header-" + language());
    const auto image = testsupport::paintSnapshot (preview.root);

    // the white text of the display shows through the frame's window, inside the black screen
    const auto text = brightBounds (image, { 254, 8, 264, 52 }, 0.8f);
    ASSERT_FALSE (text.isEmpty());
    // One pixel inside the black screen on each side, which covers 276 to 488 across and 12 to 54
    // down. The search includes the frame, so the frame too must have nothing brighter than the
    // limit outside this area.
    EXPECT_TRUE (juce::Rectangle<int> (277, 13, 210, 40).contains (text)) << text.toString();

    // each caption fits on its button's face, inside the picture's one-pixel outline
    const auto font = ui::FontLibrary::getInstance()->getFont ("HeaderModeButton");
    for (const char* caption : { "Write ALL", "Write PROG", "ReceivePROG", "ReceiveALL" })
        EXPECT_LE (font.getStringWidthFloat (caption), 80.0f - 2.0f) << caption;
}

TEST_P (InterfacePicturesTogether, TuningPageShowsTheKeyboardUnderItsBoxesAndThePagesUnderIt)
{
    Preview preview;
    buildTuningPane (preview);
    saveAtBothScales (preview.root, "pictures-tuning-page-" + language());
    const auto image = testsupport::paintSnapshot (preview.root);

    // the page names (white, half transparent but the shown page) stand on a dark ground
    for (int index = 0; index < 11; ++index)
    {
        // Adds the editor's offset of 75, since the picture is of the whole root.
        const juce::Rectangle<int> label (75 + 113 + 42 * index, 385, 27, 15);
        // The name starts at the left of its label, so a pixel near the right end stands for the
        // ground.
        EXPECT_LT (juce::Colour (image.getPixelAt (label.getRight() - 2, label.getCentreY())).getPerceivedBrightness(), 0.2f);
        // The limit is lower than for the other texts because half transparent white on a dark
        // ground reaches only about half brightness.
        EXPECT_FALSE (brightBounds (image, label, 0.4f).isEmpty()) << "page name " << index << " not readable";
    }

    const auto font = ui::FontLibrary::getInstance()->getFont ("HeaderModeButton");
    for (const char* caption : { "WRITE", "RECEIVE", "INITIALIZE", "TEMPLATE" })
        EXPECT_LE (font.getStringWidthFloat (caption), 80.0f - 2.0f) << caption;
}

TEST_P (InterfacePicturesTogether, FavoriteTilesAndAboutBox)
{
    Preview favorites;
    buildFavorites (favorites);
    saveAtBothScales (favorites.root, "pictures-favorites-" + language());
    const auto tiles = testsupport::paintSnapshot (favorites.root);
    // the white number lies on the tile's dark screen
    const auto number = brightBounds (tiles, { 20, 20, 86, 40 }, 0.8f);
    // The area searched ends at y = 60, above the white name, which starts at 66. If no number
    // were drawn, the empty rectangle at 0, 0 would lie outside and fail as well.
    EXPECT_TRUE (juce::Rectangle<int> (28, 33, 70, 26).contains (number)) << number.toString();

    Preview about;
    buildAbout (about);
    saveAtBothScales (about.root, "pictures-about-" + language());
    const auto box = testsupport::paintSnapshot (about.root);
    // the labels' black text lies over the picture's light band
    EXPECT_GT (juce::Colour (box.getPixelAt (300, 370)).getPerceivedBrightness(), 0.85f);
    // Both points miss the labels, which cover 16 to 295 and 344 to 589 across, so their text
    // cannot darken the reading.
    EXPECT_GT (juce::Colour (box.getPixelAt (590, 390)).getPerceivedBrightness(), 0.85f);
}

INSTANTIATE_TEST_SUITE_P (Languages, InterfacePicturesTogether, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
