/*
 * Draws the program list's table, header, scroll bar and tuning menu into images and checks single
 * pixels and small areas against fixed colours. One test builds a whole table with the look and
 * feel attached and takes its snapshot in both languages; the others call the drawing methods
 * directly on a blank image, which lets them pick sizes and pressed states freely. Probe points
 * lie either well inside a shape or where text, arrow and thumb do not reach, so a change of
 * layout can fail a colour check too.
 */
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/ProgramListItemComboBoxLookAndFeel.h"
#include "ui/ProgramListLookAndFeel.h"
#include "ui/shared/FontLibrary.h"

namespace
{
using testsupport::coloursMatch;
using testsupport::countPixels;
using testsupport::findDrawnBounds;
using testsupport::isFilledWith;

// The expected greys are spelled out here instead of being asked of the look and feel, so a
// changed shade there makes these tests fail.
const juce::Colour headerGrey { 0xff3f3f3f };
const juce::Colour scrollbarBackground { 0xff222222 };
const juce::Colour thumbGrey { 0xff666666 };
const juce::Colour buttonGrey { 0xff444444 };

// The header height is both set on the table and used for the probe areas, so the two stay in step
// when it changes.
constexpr int headerHeight = 28;
constexpr int rowHeight = 25;
constexpr int listHeight = 400;
// Indexed by column ID minus one. The widths add up to 818 pixels, and the table is made that wide
// plus its scroll bar.
constexpr int columnWidths[] = { 48, 190, 80, 80, 80, 140, 200 };

// Paints nothing, so the pixels below the header come from the table and its look and feel alone.
// Its 200 rows of 25 pixels make 5000 pixels of content for the 372 left under the header, which
// is why the vertical scroll bar has something to scroll.
class EmptyRows final : public juce::TableListBoxModel
{
public:
    int getNumRows() override { return 200; }
    void paintRowBackground (juce::Graphics&, int, int, int, bool) override {}
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
};

// The program list's table with its seven columns, drawn light on dark.
struct ProgramTable
{
    // Needs seven titles, in column order: IDs run from 1 to 7 and the title is read at ID minus
    // one.
    explicit ProgramTable (const juce::StringArray& titles)
    {
        int width = 0;
        for (int id = 1; id <= 7; ++id)
        {
            // 20 is the minimum width and -1 means no maximum. The sortable flag is left out, so
            // no sort arrow has to be reckoned with in the title areas.
            table.getHeader().addColumn (titles[id - 1], id, columnWidths[id - 1], 20, -1,
                                         juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable);
            width += columnWidths[id - 1];
        }
        table.setHeaderHeight (headerHeight);
        table.setRowHeight (rowHeight);
        table.setColour (juce::ListBox::backgroundColourId, juce::Colours::black);
        table.setLookAndFeel (&lookAndFeel);
        // Room for the scroll bar is added to the columns' width, so the bar stands beside the
        // last column and does not cover it.
        table.setSize (width + table.getVerticalScrollBar().getWidth(), listHeight);
    }
    // The table must let go of the look and feel before the members are destroyed; a component may
    // not outlive a look and feel it still points to.
    ~ProgramTable() { table.setLookAndFeel (nullptr); }

    // The header is asked by position, which starts at 0, while IDs start at 1. The two agree only
    // as long as the columns keep their order and all of them stay visible.
    juce::Rectangle<int> columnTitleArea (int id) const
    {
        return table.getHeader().getColumnPosition (id - 1).withHeight (headerHeight);
    }

    // The table is declared last because it points to the two members above it: members are
    // destroyed in reverse order, so the table goes first.
    r58417_ui::ProgramListLookAndFeel lookAndFeel;
    EmptyRows rows;
    juce::TableListBox table { "", &rows };
};

class ProgramListLookAndFeelTest : public testsupport::GuiTest
{
};

// Decodes each title as UTF-8 explicitly, since a juce::String made straight from a char pointer
// expects plain ASCII and would garble the Japanese titles.
juce::StringArray titlesOf (std::initializer_list<const char*> utf8)
{
    juce::StringArray titles;
    for (const auto* title : utf8)
        titles.add (juce::String::fromUTF8 (title));
    return titles;
}

TEST_F (ProgramListLookAndFeelTest, HeaderIsDarkGreyWithWhiteTitlesAndTheScrollBarIsDark)
{
    struct Case
    {
        bool japanese;
        juce::StringArray titles;
        const char* snapshot;
    };
    const Case cases[] = {
        { false, titlesOf ({ "", "Program Name", "Voice Mode", "VCO1 Wave", "VCO2 Wave", "Slider Assign", "Scale Set" }),
          "program-list-look-en" },
        { true, titlesOf ({ "", "プログラム名", "ボイスモード", "VCO1 波形", "VCO2 波形", "スライダー割当", "スケール" }),
          "program-list-look-ja" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.snapshot);
        // The language is set before the table is built, so the table is created and drawn under
        // the interface it is tested for.
        testsupport::setUpInterface (c.japanese);
        ProgramTable list (c.titles);
        const auto image = testsupport::saveSnapshot (list.table, c.snapshot);

        // The header: no outline or column separators, the empty first title leaves it plain.
        EXPECT_TRUE (isFilledWith (image, list.columnTitleArea (1), headerGrey));
        // The bottom pixel row of the header, y 27, where an outline would run and where column
        // separators would interrupt the grey. It stops 20 pixels short of the right edge.
        EXPECT_TRUE (isFilledWith (image, { 0, headerHeight - 1, image.getWidth() - 20, 1 }, headerGrey));
        for (int id = 2; id <= 7; ++id)
        {
            SCOPED_TRACE (id);
            const auto area = list.columnTitleArea (id);
            // Finds what differs from the header grey, so an empty result means that no title was
            // drawn at all. The test stops there, because the position checks below would mean
            // nothing.
            const auto drawn = findDrawnBounds (image, area, headerGrey);
            ASSERT_FALSE (drawn.isEmpty());
            EXPECT_GE (drawn.getX(), area.getX() + 4) << "titles start 4 pixels into their column";
            EXPECT_LE (drawn.getRight(), area.getRight() - 4);
            // A title wrapped onto two lines would be about 28 pixels high and fail this.
            EXPECT_LE (drawn.getHeight(), 16) << "one line of a 14-pixel font";
            EXPECT_NEAR (drawn.getCentreY(), headerHeight / 2, 3);
            // Only pixels within 8 of pure white count. The blended edges of the letters mostly
            // fall outside that, so more than 10 hits need real white strokes.
            EXPECT_GT (countPixels (image, area, juce::Colours::white, 8), 10) << "white titles";
        }

        // The vertical scroll bar beside the rows: its dark background shows at the corners of the
        // indented slot, the thumb at the top is 0xff666666 on its near half, the slot below it is
        // a darker shade of that grey.
        auto& scrollbar = list.table.getVerticalScrollBar();
        // The bar's bounds are converted into the table's coordinates, because the snapshot was
        // taken of the table.
        const auto bar = list.table.getLocalArea (&scrollbar, scrollbar.getLocalBounds());
        // The probes below expect a slot indented by one pixel. A 12-pixel bar has no indent, as
        // the narrow scroll bar test shows, so the width is made sure of first.
        ASSERT_GT (bar.getWidth(), 15);
        ASSERT_EQ (bar.getY(), headerHeight);
        EXPECT_TRUE (coloursMatch (image.getPixelAt (bar.getX(), bar.getY()), scrollbarBackground));
        EXPECT_TRUE (coloursMatch (image.getPixelAt (bar.getRight() - 1, bar.getBottom() - 1), scrollbarBackground));
        // A strip one pixel wide and 40 high at the left edge around the bar's middle. With the
        // list unscrolled the thumb is at the top, so only background and slot can appear here.
        EXPECT_TRUE (isFilledWith (image, { bar.getX(), bar.getCentreY() - 20, 1, 40 }, scrollbarBackground))
            << "the slot is indented by one pixel";
        EXPECT_TRUE (coloursMatch (image.getPixelAt (bar.getX() + 5, bar.getY() + 15), thumbGrey, 1));
        const auto slot = image.getPixelAt (bar.getX() + 5, bar.getCentreY());
        // Green must lie between 51 and 93: more than 16 above the background's 34 and more than 8
        // below the thumb's 102. The exact shade is left open.
        EXPECT_GT (slot.getGreen(), scrollbarBackground.getGreen() + 16);
        EXPECT_LT (slot.getGreen(), thumbGrey.getGreen() - 8);
        EXPECT_EQ (slot.getRed(), slot.getBlue());

        // The rows keep the list's black.
        EXPECT_TRUE (isFilledWith (image, { 0, headerHeight, 300, 100 }, juce::Colours::black));
    }
}

// Draws a vertical bar without any table around it, neither hovered nor pressed. The image starts
// out transparent, so what it holds afterwards comes from this one call. thumbStart and thumbSize
// are pixels along the bar.
juce::Image drawScrollbar (r58417_ui::ProgramListLookAndFeel& lookAndFeel, int width, int height, int thumbStart, int thumbSize)
{
    juce::ScrollBar scrollbar (true);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    lookAndFeel.drawScrollbar (g, scrollbar, 0, 0, width, height, true, thumbStart, thumbSize, false, false);
    return image;
}

TEST_F (ProgramListLookAndFeelTest, ANarrowScrollBarDrawsItsSlotWithoutIndent)
{
    r58417_ui::ProgramListLookAndFeel lookAndFeel;
    // The thumb covers y 100 to 160, so a probe at y 40 meets the bare slot and one at y 130
    // crosses the thumb.
    const auto narrow = drawScrollbar (lookAndFeel, 12, 200, 100, 60);
    testsupport::writeSnapshot (narrow, "program-list-scrollbar-12");
    // The slot reaches the edge; the thumb starts one pixel in.
    EXPECT_FALSE (coloursMatch (narrow.getPixelAt (0, 40), scrollbarBackground, 8));
    EXPECT_TRUE (coloursMatch (narrow.getPixelAt (0, 40), narrow.getPixelAt (0, 130), 8))
        << "beside the thumb the slot shows";
    EXPECT_TRUE (coloursMatch (narrow.getPixelAt (3, 130), thumbGrey, 1));

    // At 18 pixels the slot moves in by one: x 0 is background, x 1 is slot both above and beside
    // the thumb, and x 4 is thumb.
    const auto wide = drawScrollbar (lookAndFeel, 18, 200, 100, 60);
    EXPECT_TRUE (coloursMatch (wide.getPixelAt (0, 40), scrollbarBackground));
    EXPECT_TRUE (coloursMatch (wide.getPixelAt (4, 130), thumbGrey, 1));
    EXPECT_TRUE (coloursMatch (wide.getPixelAt (1, 130), wide.getPixelAt (1, 40), 8)) << "the thumb starts two pixels in";
}

TEST_F (ProgramListLookAndFeelTest, APressedScrollButtonIsLighter)
{
    r58417_ui::ProgramListLookAndFeel lookAndFeel;
    juce::ScrollBar scrollbar (true);
    // Each call gets a fresh transparent image, so the plain and the pressed arrow are not painted
    // over each other.
    auto draw = [&] (int direction, bool down) {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        lookAndFeel.drawScrollbarButton (g, scrollbar, 20, 20, direction, true, false, down);
        return image;
    };
    // A point well inside each direction's arrow.
    const juce::Point<int> inside[] = { { 10, 11 }, { 9, 10 }, { 10, 8 }, { 10, 10 } };
    for (int direction = 0; direction < 4; ++direction)
    {
        SCOPED_TRACE (direction);
        const auto plain = draw (direction, false).getPixelAt (inside[direction].x, inside[direction].y);
        const auto pressed = draw (direction, true).getPixelAt (inside[direction].x, inside[direction].y);
        EXPECT_TRUE (coloursMatch (plain, buttonGrey));
        // The plain grey has a brightness of about 0.27, so the pressed arrow must come out above
        // roughly 0.37.
        EXPECT_GT (pressed.getBrightness(), buttonGrey.getBrightness() + 0.1f);
        EXPECT_EQ (draw (direction, false).getPixelAt (0, 0).getAlpha(), 0) << "only the arrow is drawn";
    }
}

TEST_F (ProgramListLookAndFeelTest, ALongTitleStaysOnOneLineInsideItsColumn)
{
    r58417_ui::ProgramListLookAndFeel lookAndFeel;
    juce::TableHeaderComponent header;
    juce::Image image (juce::Image::ARGB, 70, headerHeight, true);
    {
        juce::Graphics g (image);
        // The background has to be painted first: the checks below treat header grey as the empty
        // ground and would otherwise take the whole image for drawn content.
        lookAndFeel.drawTableHeaderBackground (g, header);
        // The two true flags mean hovered and pressed, the states in which a header usually paints
        // a highlight.
        lookAndFeel.drawTableHeaderColumn (g, header, "A column title far too long for its column", 3, 70, headerHeight,
                                           true, true, 0);
    }
    testsupport::writeSnapshot (image, "program-list-long-title");
    const auto drawn = findDrawnBounds (image, image.getBounds(), headerGrey);
    ASSERT_FALSE (drawn.isEmpty());
    EXPECT_GE (drawn.getX(), 4);
    EXPECT_LE (drawn.getRight(), 66);
    EXPECT_LE (drawn.getHeight(), 16);
    // The title is at most 16 of the 28 pixels high and centred, which leaves about 6 free rows
    // above it. The top five therefore show the bare background, and a highlight would tint them.
    EXPECT_TRUE (isFilledWith (image, { 0, 0, 70, 5 }, headerGrey)) << "pressed and hovered look the same";
}

TEST_F (ProgramListLookAndFeelTest, TheTuningMenuOpensWhiteWithAGreyHighlight)
{
    ProgramListItemComboBoxLookAndFeel lookAndFeel;
    juce::ComboBox box;
    EXPECT_EQ (lookAndFeel.getComboBoxFont (box), ui::FontLibrary::getInstance()->getFont ("ProgramListScaleSet"));

    juce::Image image (juce::Image::ARGB, 160, 50, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuBackground (g, 160, 50);
        // The first item is highlighted, the second is not; otherwise both are active, unticked
        // items without a submenu.
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 160, 25 }, false, true, true, false, false, "Equal Temp", {}, nullptr, nullptr);
        lookAndFeel.drawPopupMenuItem (g, { 0, 25, 160, 25 }, false, true, false, false, false, "Pure Major", {}, nullptr, nullptr);
    }
    testsupport::writeSnapshot (image, "program-list-tuning-menu");
    // x 150 lies to the right of the short texts, so the probes at y 12 and y 37 hit the bare
    // ground of the first and the second item.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (150, 12), juce::Colour (0xffd3d3d3)));
    EXPECT_TRUE (coloursMatch (image.getPixelAt (150, 37), juce::Colours::white));
    EXPECT_GT (countPixels (image, { 0, 0, 160, 25 }, juce::Colours::black, 60), 10) << "black text on the highlight";
    EXPECT_GT (countPixels (image, { 0, 25, 160, 25 }, juce::Colours::black, 60), 10) << "black text on white";
}
} // namespace
