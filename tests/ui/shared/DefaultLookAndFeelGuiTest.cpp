/*
 * Draws JUCE components with DefaultLookAndFeel into images and judges them by reading or counting
 * pixels at known places. The menu bar tests open a real menu in a window, compare a hovered item
 * with a plain one and check slot widths per language. The others look at tree boxes, the text of
 * a label without a look of its own, a picture button's caption, and a panel whose bar, button and
 * tree take their look from the parent. The language flag is static and the font library a
 * singleton, so tests in one process share both.
 */
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/ImageTextButton.h"

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

namespace
{
using testsupport::countPixels;

// Fill expected behind an open menu's title; its presence in the File slot is how the tests tell
// that the menu is open.
const juce::Colour openItemRed { 0xff440404 };
const juce::Colour barGrey { 0xffd3d3d3 };

// The order of the titles matters, because the slot width depends on the item's index. Every index
// gets the same two entries, so showMenu has something to open whichever title is asked for.
class MenuModel final : public juce::MenuBarModel
{
public:
    juce::StringArray getMenuBarNames() override { return { "File", "Edit", "MIDI", "Option" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override
    {
        juce::PopupMenu menu;
        menu.addItem (1, "Open...");
        menu.addItem (2, "Save");
        return menu;
    }
    void menuItemSelected (int, int) override {}
};

class DefaultLookAndFeelTest : public testsupport::GuiTest
{
};

// The bar as the main window has it: 20 pixels high, in a window on the screen, so that its menus
// really open.
struct MenuBarWindow
{
    MenuBarWindow()
    {
        bar.setLookAndFeel (&lookAndFeel);
        bar.setBounds (0, 0, 400, lookAndFeel.getDefaultMenuBarHeight());
        content.setSize (400, 100);
        content.addAndMakeVisible (bar);
        // The content is a member of this struct, so the window must not delete it; the second
        // argument makes the window take the content's size.
        window.setContentNonOwned (&content, true);
        window.setTopLeftPosition (50, 50);
        window.setVisible (true);
    }
    // JUCE wants no component to refer to a look that is being destroyed, so the bar lets go of it
    // before the members are torn down.
    ~MenuBarWindow() { bar.setLookAndFeel (nullptr); }

    // Members are destroyed in reverse order: first the window, then the content, the bar, its
    // model and the look. Keep the look and the model above the bar that points to them.
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    MenuModel model;
    juce::MenuBarComponent bar { &model };
    juce::Component content;
    juce::DocumentWindow window { "Menu", juce::Colours::white, 0 };
};

TEST_F (DefaultLookAndFeelTest, AnOpenMenuShowsItsTitleInWhiteOnDarkRedUntilItCloses)
{
    MenuBarWindow w;
    ASSERT_EQ (w.bar.getHeight(), 20);
    // File and Edit have slots 40 pixels wide, so File covers x 0 to 39 and Edit 40 to 79.
    const juce::Rectangle<int> file (0, 0, 40, 20), edit (40, 0, 40, 20);

    auto closed = testsupport::saveSnapshot (w.bar, "menu-bar-closed");
    EXPECT_EQ (countPixels (closed, closed.getBounds(), openItemRed), 0);
    EXPECT_GT (countPixels (closed, file, juce::Colours::black, 60), 5) << "black title";
    EXPECT_EQ (countPixels (closed, file, juce::Colours::white, 30), 0);

    w.bar.showMenu (0);
    // Paints the bar afresh on each check until red shows up in the File slot. If it does not, the
    // assertion ends the test here, as the pixel counts below would mean nothing.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        auto now = testsupport::paintSnapshot (w.bar);
        return countPixels (now, file, openItemRed) > 0;
    }));
    auto open = testsupport::saveSnapshot (w.bar, "menu-bar-file-open");
    // The slot has 40 * 20 = 800 pixels. Asking for more than 400 proves a filled background while
    // leaving room for the title's glyphs and their blended edges.
    EXPECT_GT (countPixels (open, file, openItemRed), 40 * 20 / 2) << "the open item is filled";
    EXPECT_GT (countPixels (open, file, juce::Colours::white, 60), 5) << "white title";
    EXPECT_EQ (countPixels (open, file, juce::Colours::black, 60), 0);
    EXPECT_EQ (countPixels (open, edit, openItemRed), 0) << "the other items stay as they were";
    EXPECT_GT (countPixels (open, edit, barGrey), 40 * 20 / 2);

    juce::PopupMenu::dismissAllActiveMenus();
    // Waits for the opposite condition, no red left in the slot, before checking that the black
    // title and the grey ground are back.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        auto now = testsupport::paintSnapshot (w.bar);
        return countPixels (now, file, openItemRed) == 0;
    }));
    auto again = testsupport::paintSnapshot (w.bar);
    EXPECT_GT (countPixels (again, file, juce::Colours::black, 60), 5);
    EXPECT_GT (countPixels (again, file, barGrey), 40 * 20 / 2);
}

TEST_F (DefaultLookAndFeelTest, HoveringAnItemChangesNothing)
{
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    MenuModel model;
    juce::MenuBarComponent bar (&model);
    auto draw = [&] (bool mouseOverItem) {
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        juce::Graphics g (image);
        lookAndFeel.drawMenuBarBackground (g, 40, 20, mouseOverItem, bar);
        // The flag is passed both as mouse over the item and as mouse over the bar, while the
        // menu-open argument between them stays false. The two images thus differ in hovering
        // alone.
        lookAndFeel.drawMenuBarItem (g, 40, 20, 1, "Edit", mouseOverItem, false, mouseOverItem, bar);
        return image;
    };
    const auto plain = draw (false), hovered = draw (true);
    EXPECT_EQ (countPixels (hovered, hovered.getBounds(), openItemRed), 0);
    // Compares exact colours. ASSERT stops at the first differing pixel, where EXPECT could report
    // up to 800.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (plain.getPixelAt (x, y), hovered.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (DefaultLookAndFeelTest, MenuBarItemWidthsFollowTheLanguage)
{
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    MenuModel model;
    juce::MenuBarComponent bar (&model);
    const char* names[] = { "File", "Edit", "MIDI", "Option", "X", "Y" };
    struct Case
    {
        bool japanese;
        int widths[6];
    };
    // The titles are the same in both rows, so the change of item 0 from 40 to 60 comes from the
    // language flag alone. Items 4 and 5 lie past the four real menus and get 40.
    for (const auto& c : { Case { false, { 40, 40, 80, 50, 40, 40 } }, Case { true, { 60, 40, 80, 50, 40, 40 } } })
    {
        r58417_ui::DefaultLookAndFeel::setJapaneseInterface (c.japanese);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (lookAndFeel.getMenuBarItemWidth (bar, i, names[i]), c.widths[i])
                << (c.japanese ? "Japanese" : "other") << ", item " << i;
    }

    // A title longer than its slot widens the slot instead of being cut.
    const auto longTitle = juce::String::fromUTF8 ("オプション");
    const auto titleWidth = ui::FontLibrary::getInstance()->getFont ("PopupMenu").getStringWidthFloat (longTitle);
    // The loop ended with the Japanese row, so this measures with the Japanese flag still set.
    // Item 3 has a slot of 50, which must grow if the title needs more.
    EXPECT_GE ((float) lookAndFeel.getMenuBarItemWidth (bar, 3, longTitle), titleWidth);
    // The flag is static and would outlive this test, so it goes back to false.
    r58417_ui::DefaultLookAndFeel::setJapaneseInterface (false);
}

TEST_F (DefaultLookAndFeelTest, TreeViewsGetTheSquarePlusMinusBox)
{
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    juce::TreeView tree;
    EXPECT_TRUE (lookAndFeel.areLinesDrawnForTreeView (tree));

    auto draw = [&] (bool isOpen) {
        juce::Image image (juce::Image::RGB, 20, 20, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff111111));
        lookAndFeel.drawTreeviewPlusMinusBox (g, { 0.0f, 0.0f, 20.0f, 20.0f }, juce::Colour (0xff111111), isOpen, false);
        return image;
    };
    const auto open = draw (true), closed = draw (false);
    // An 11-pixel light box at (4, 4) with a dark outline; V3 draws a triangle instead, which
    // leaves the corners dark.
    for (auto& image : { open, closed })
    {
        // The box covers pixels 4 to 14 each way. Without its outline the light area runs from 5
        // to 13, which gives these four corners.
        for (auto corner : { juce::Point<int> (5, 5), juce::Point<int> (13, 5), juce::Point<int> (5, 13), juce::Point<int> (13, 13) })
            EXPECT_GT (image.getPixelAt (corner.x, corner.y).getBrightness(), 0.8f) << corner.toString();
        // The middle of the box is 4 + 5 = 9, where a dark stroke passes in both states.
        EXPECT_LT (image.getPixelAt (9, 9).getBrightness(), 0.6f) << "the minus line";
    }
    // Two pixels above the middle lies clear of the horizontal stroke but on the vertical one, so
    // this point tells a plus from a minus.
    EXPECT_GT (open.getPixelAt (9, 7).getBrightness(), 0.8f) << "open: minus only";
    EXPECT_LT (closed.getPixelAt (9, 7).getBrightness(), 0.6f) << "closed: plus";
}

TEST_F (DefaultLookAndFeelTest, ComponentsWithoutTheirOwnLookDrawTextWithTheDefault)
{
    auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();
    // The checks below rely on this look being the global default, which the label falls back to
    // because it has neither a look nor a parent.
    ASSERT_NE (dynamic_cast<r58417_ui::DefaultLookAndFeel*> (&defaultLook), nullptr);
    EXPECT_EQ (defaultLook.getTypefaceForFont (juce::Font (14.0f))->getName(), "Liberation Sans");

    // Black label text (JUCE's V4 default would draw white) in the interface typeface, also for
    // a font built without a name.
    juce::Label label ("Label", "Receive Library");
    label.setFont (juce::Font (14.0f));
    label.setSize (160, 24);
    juce::Image image (juce::Image::RGB, 160, 24, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        label.paintEntireComponent (g, false);
    }
    testsupport::writeSnapshot (image, "default-label");
    // On the white ground, white text would leave no dark pixels. The count therefore proves both
    // that the text is drawn and that it is black.
    EXPECT_GT (countPixels (image, image.getBounds(), juce::Colours::black, 80), 20);
}

// The button pictures: a rounded plate, lighter when pressed.
juce::Image makePlate (juce::Colour colour)
{
    // Both users of the plates give their button 96 x 28 pixels, so the picture needs no scaling.
    juce::Image image (juce::Image::ARGB, 96, 28, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.3f), 0.0f, colour.darker (0.3f), 28.0f));
    // The half-pixel inset puts the 1-pixel outline on whole pixels: a line centred on 0.5 fills
    // column 0, and one on 95.5 fills column 95.
    g.fillRoundedRectangle (0.5f, 0.5f, 95.0f, 27.0f, 5.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (0.5f, 0.5f, 95.0f, 27.0f, 5.0f, 1.0f);
    return image;
}

void setPlates (ui::ImageTextButton& button)
{
    const auto off = makePlate (juce::Colour (0xff3a4a5a)), on = makePlate (juce::Colour (0xff6a8aaa));
    // Normal and hovered share one picture, the hovered one under a pale overlay; pressed has its
    // own. The leading false keeps the button from resizing to the picture, so bounds may be set
    // before or after this call.
    button.setImages (false, true, false, off, 1.0f, {}, off, 1.0f, juce::Colour (0x25e4e4e4), on, 1.0f,
                      juce::Colour (0x25e4e4e4));
}

TEST_F (DefaultLookAndFeelTest, ImageTextButtonWritesItsCaptionCentredOverItsPicture)
{
    ui::ImageTextButton button ("ReceiveButton");
    // The default height and colour have to be read before setCaptionFont replaces the font.
    EXPECT_FLOAT_EQ (button.getCaptionFont().getHeight(), 16.0f);
    EXPECT_EQ (button.getCaptionColour(), juce::Colour (0xffffffff));

    button.setCaptionFont (ui::FontLibrary::getInstance()->getFont ("HeaderModeButton"));
    button.setButtonText ("RECEIVE");
    setPlates (button);
    button.setBounds (0, 0, 96, 28);

    const auto image = testsupport::saveSnapshot (button, "image-text-button");
    EXPECT_GT (image.getPixelAt (3, 14).getAlpha(), 200) << "the picture is drawn";
    const auto whitePixels = countPixels (image, image.getBounds(), juce::Colours::white, 60);
    EXPECT_GT (whitePixels, 20) << "white caption";
    // Centred: the white ink's middle is the button's middle.
    juce::Rectangle<int> ink;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (testsupport::coloursMatch (image.getPixelAt (x, y), juce::Colours::white, 60))
            {
                // The first match starts the box and later ones widen it. Matches at (30, 10) and
                // (60, 18) give 31 x 9 pixels from (30, 10), with the centre at (45, 14).
                ink = any ? ink.getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
                any = true;
            }
    // The button's middle is 96 / 2 = 48 and 28 / 2 = 14. Two pixels of slack allow for glyphs
    // whose ink is not symmetrical. With no white ink the box stays empty at the origin and both
    // checks fail.
    EXPECT_NEAR (ink.getCentreX(), 48, 2);
    EXPECT_NEAR (ink.getCentreY(), 14, 2);
}

// A tree with open and closed packs, as the preset window shows them.
class PresetItem final : public juce::TreeViewItem
{
public:
    PresetItem (juce::String textToShow, bool hasChildren) : text (std::move (textToShow)), children (hasChildren) {}
    // Answers from the stored flag, not from the number of children, so a pack counts as a
    // container even before its programs are added.
    bool mightContainSubItems() override { return children; }
    void paintItem (juce::Graphics& g, int width, int height) override
    {
        if (isSelected())
            g.fillAll (juce::Colour (0xff555555));
        g.setColour (juce::Colours::white);
        g.setFont (ui::FontLibrary::getInstance()->getFont ("PresetListItemProgram"));
        g.drawText (text, 5, 0, width - 5, height, juce::Justification::centredLeft, true);
    }

private:
    juce::String text;
    bool children;
};

class Panel final : public juce::Component
{
public:
    Panel()
    {
        // The children get no look of their own and find this one through their parent.
        setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (bar);
        addAndMakeVisible (button);
        addAndMakeVisible (tree);
        button.setButtonText ("RECEIVE");
        button.setCaptionFont (ui::FontLibrary::getInstance()->getFont ("HeaderModeButton"));
        setPlates (button);

        root.setOpen (true);
        auto* factory = new PresetItem ("Factory Preset", true);
        auto* user = new PresetItem ("User Pack", true);
        // A JUCE tree item owns the sub-items added to it, so the raw pointers need no delete;
        // they go with the root.
        root.addSubItem (factory);
        root.addSubItem (user);
        // The user pack is left to the default openness, closed. The visible rows are thus two
        // packs plus the factory pack's three programs, 2 + 3 = 5.
        factory->setOpen (true);
        for (auto name : { "001 Soft Pad", "002 Brass Lead", "003 Glass Bells" })
            factory->addSubItem (new PresetItem (name, false));
        user->addSubItem (new PresetItem ("001 Init", false));
        tree.setRootItem (&root);
        tree.setRootItemVisible (false);
        tree.setDefaultOpenness (false);
        // Setting the size calls resized(), which places the three children.
        setSize (400, 260);
    }

    ~Panel() override
    {
        // The root is a member and not owned by the tree, so it is detached before either is
        // destroyed.
        tree.setRootItem (nullptr);
        setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }

    void resized() override
    {
        bar.setBounds (0, 0, getWidth(), 20);
        button.setBounds (20, 36, 96, 28);
        tree.setBounds (20, 80, 360, 160);
    }

    r58417_ui::DefaultLookAndFeel lookAndFeel;
    MenuModel model;
    juce::MenuBarComponent bar { &model };
    ui::ImageTextButton button { "ReceiveButton" };
    PresetItem root { "Presets", true };
    juce::TreeView tree;
};

TEST_F (DefaultLookAndFeelTest, PanelWithMenuBarButtonAndTree)
{
    Panel panel;
    // The tree lays its rows out asynchronously: five rows (two packs, four programs; the root hidden).
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
        return panel.tree.getViewport()->getViewedComponent()->getNumChildComponents() == 5;
    }));
    const auto image = testsupport::saveSnapshot (panel, "look-panel");
    // The four slots end at 40 + 40 + 80 + 50 = 210, so a strip from x 220 to 389 holds no title.
    EXPECT_TRUE (testsupport::isFilledWith (image, { 220, 2, 170, 16 }, barGrey)) << "empty part of the bar";
    EXPECT_GT (countPixels (image, { 0, 0, 40, 20 }, juce::Colours::black, 60), 5);
    // With JUCE's default row height of 20, five rows from y 80 end at 180, well above this patch.
    EXPECT_TRUE (testsupport::isFilledWith (image, { 300, 230, 70, 8 }, juce::Colour (0xff111111))) << "tree background";
    EXPECT_GT (countPixels (image, { 20, 80, 360, 160 }, juce::Colours::white, 40), 100) << "item texts and lines";
}
// The Japanese menu titles are drawn (in the Japanese family) and fit their wider slots.
class JapaneseMenuModel final : public juce::MenuBarModel
{
public:
    juce::StringArray getMenuBarNames() override
    {
        juce::StringArray names;
        // A juce::String built from a plain char pointer expects ASCII, so UTF-8 bytes have to go
        // through CharPointer_UTF8.
        names.add (juce::String (juce::CharPointer_UTF8 ("\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab")));
        names.add (juce::String (juce::CharPointer_UTF8 ("\xe7\xb7\xa8\xe9\x9b\x86")));
        names.add ("MIDI");
        names.add (juce::String (juce::CharPointer_UTF8 ("\xe8\xa8\xad\xe5\xae\x9a")));
        return names;
    }
    // The test paints the closed bar and opens no menu, so an empty one is enough.
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

TEST_F (DefaultLookAndFeelTest, JapaneseMenuTitlesAreDrawnInTheirSlots)
{
    // Start-up as a Japanese user's: the named fonts are registered in the Japanese family.
    delete ui::FontLibrary::getInstanceWithoutCreating();
    // The library had to be deleted first: a name that is already registered keeps its first font,
    // so the fonts would have stayed in the earlier typeface.
    testsupport::setUpInterface (true);
    ASSERT_EQ (ui::FontLibrary::getInstance()->getFont ("PopupMenu").getTypefaceName(), "IPAPGothic");
    r58417_ui::DefaultLookAndFeel lookAndFeel;
    JapaneseMenuModel model;
    juce::MenuBarComponent bar (&model);
    bar.setLookAndFeel (&lookAndFeel);
    bar.setBounds (0, 0, 300, 20);
    const auto image = testsupport::saveSnapshot (bar, "menu-bar-japanese");
    // File 0-60, Edit 60-100, MIDI 100-180, Option 180-230: ink in each slot, none after.
    for (auto slot : { juce::Rectangle<int> (0, 0, 60, 20), juce::Rectangle<int> (60, 0, 40, 20),
                       juce::Rectangle<int> (100, 0, 80, 20), juce::Rectangle<int> (180, 0, 50, 20) })
        EXPECT_GT (countPixels (image, slot, juce::Colours::black, 90), 5) << slot.toString();
    // The slots add up to 60 + 40 + 80 + 50 = 230 of the bar's 300 pixels; the check starts 2
    // pixels further on.
    EXPECT_TRUE (testsupport::isFilledWith (image, { 232, 0, 68, 20 }, barGrey));
    bar.setLookAndFeel (nullptr);
}
} // namespace
