// The favourite tiles: what each shows, setting a slot from the program list, swapping and copying
// tiles by dragging them through a drag-and-drop container with the pointer, and where a drag
// starts.
#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "ui/DragItems.h"
#include "ui/FavoriteEditComponent.h"

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <memory>

namespace
{
// Sends synthetic pointer events and direct drag-and-drop calls to the favourite row, then checks
// the stored slots, the undo history and the tile texts. Data and undo steps live in singletons
// shared by the tests and the row, so a slot can be read straight after a drop, while a changed
// tile text is awaited by running the message loop. The fixture names the programs first and
// builds the window afterwards, so the tiles start out with the right names. Pointer tests must
// let each drag end before they go on.
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// Gives the stored program number, counted from 0; the tile shows one more, so a stored 10 reads
// "011".
int favorite (int slot) { return library().getFavoriteData().getFavorite (0, slot); }

// The checks that canUndo() is false after a single undo need a history that is empty when the
// test starts.
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// Fills the window behind the row, so a snapshot has a known colour wherever the row paints
// nothing.
const juce::Colour paneBackground { 0xffa6a6a6 };

// The favourite row on the screen inside a drag-and-drop container, as in the program pane.
struct FavoritesWindow : juce::Component, juce::DragAndDropContainer
{
    FavoritesWindow()
    {
        addAndMakeVisible (row);
        // The window takes its size from the row, so the row must have sized itself in its own
        // constructor.
        setSize (row.getWidth(), row.getHeight());
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (paneBackground); }

    // JUCE looks for the drag container among a component's parents, so the tiles have to sit
    // inside this window for a drag to start.
    FavoriteEditComponent row;
};

// Derived fixtures choose the language by overriding isJapanese(), which SetUp() asks before the
// window exists.
class FavoritesTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        if (isJapanese())
        {
            // A failure here leaves SetUp() before the window is made. GoogleTest then skips the
            // test body, and TearDown() still works because resetting an empty holder does
            // nothing.
            ASSERT_TRUE (testsupport::setUpJapaneseInterface()); // before anything reads a text
        }
        // Names that tell the programs apart: program n is "Voice n".
        for (int n = 0; n < r58417_data::LibraryData::numPrograms; ++n)
            library().getProgramData (n).setProgramName ("Voice " + juce::String (n));
        showWindow();
    }

    void showWindow()
    {
        // The old window goes first; otherwise the new one would be built while the old one is
        // still on the desktop.
        windowHolder.reset();
        windowHolder = std::make_unique<FavoritesWindow>();
    }

    void TearDown() override
    {
        // This is global JUCE state, so it is cleared whatever a test left in it, and the next
        // test starts with no key held.
        juce::ModifierKeys::currentModifiers = {};
        // The window goes before the base class tears down, the reverse of the order in SetUp().
        windowHolder.reset();
        GuiTest::TearDown();
    }

    // Valid from showWindow() until TearDown(), as it dereferences the holder unchecked.
    FavoritesWindow& window() { return *windowHolder; }
    virtual bool isJapanese() const { return false; }

    // Presses on a tile, drags to the target tile and lets go there, with the modifier keys the
    // window system reports at the drop.
    void dragTile (int fromSlot, int toSlot, juce::ModifierKeys modifiersAtDrop = {})
    {
        auto& from = window().row.getTile (fromSlot);
        auto& to = window().row.getTile (toSlot);
        testsupport::sendMouseDown (from, { 43, 40 });
        // Seven pixels across from the press, enough to start the drag.
        testsupport::sendMouseDrag (from, { 50, 40 });
        // A failed ASSERT leaves this helper alone; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE (window().isDragAndDropActive());
        testsupport::sendMouseDrag (to, { 40, 40 });
        testsupport::sendMouseDrag (to, { 43, 40 });
        // Set after the last motion, so what is held at the drop decides between swap and copy.
        juce::ModifierKeys::currentModifiers = modifiersAtDrop;
        testsupport::sendMouseUp (to, { 43, 40 });
        juce::ModifierKeys::currentModifiers = {};
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! window().isDragAndDropActive(); }));
    }

    // Slots that are not listed are ignored. It returns a bool instead of asserting, so that it
    // can be polled while the message loop runs.
    bool tilesShow (std::initializer_list<std::pair<int, const char*>> numbers)
    {
        for (const auto& [slot, text] : numbers)
            if (window().row.getTile (slot).getNumberText() != text)
                return false;
        return true;
    }

    std::unique_ptr<FavoritesWindow> windowHolder;
};

TEST_F (FavoritesTest, TilesShowTheDefaultFavouritesInARow)
{
    const char* numbers[] = { "001", "036", "068", "096", "109", "137", "152", "177" };
    const int programs[] = { 0, 35, 67, 95, 108, 136, 151, 176 };
    EXPECT_EQ (window().row.getBounds(), juce::Rectangle<int> (0, 0, 1110, 160));
    for (int slot = 0; slot < FavoriteEditComponent::numSlots; ++slot)
    {
        auto& tile = window().row.getTile (slot);
        EXPECT_EQ (tile.getName(), "Favorite 0:" + juce::String (slot));
        // Tiles are 86 wide at steps of 92, which leaves 6 pixels between them; slot 7 runs from
        // 664 to 750.
        EXPECT_EQ (tile.getBounds(), juce::Rectangle<int> (20 + 92 * slot, 20, 86, 80));
        EXPECT_EQ (tile.getNumberText(), numbers[slot]);
        EXPECT_EQ (tile.getNameText(), library().getProgramData (programs[slot]).getProgramName());
    }
    // The loop compares the tile with the library's own text; this ties one name to a literal as
    // well.
    EXPECT_EQ (window().row.getTile (1).getNameText().trim(), "Voice 35");
}

TEST_F (FavoritesTest, ProgramsDroppedFromTheListSetTheSlotToTheFirstOfThem)
{
    auto& tile = window().row.getTile (3);
    ui::ProgramListDragItem programs (ui::programListDragItemType);
    // Two programs are dragged, so the expected 10 shows which of them is used.
    programs.addIndex (10);
    programs.addIndex (11);
    const juce::DragAndDropTarget::SourceDetails drop (programs.toVar(), nullptr, { 40, 40 });
    ASSERT_TRUE (tile.isInterestedInDragSource (drop));
    tile.itemDragEnter (drop);
    EXPECT_TRUE (tile.isDragOver());
    tile.itemDropped (drop);
    // No itemDragExit() is called here, so the drop itself has to clear the highlight.
    EXPECT_FALSE (tile.isDragOver());

    EXPECT_EQ (favorite (3), 10);
    EXPECT_EQ (undoManager().getUndoDescription(), "SetFavoriteData");
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return tile.getNumberText() == "011"; }));
    EXPECT_EQ (tile.getNameText().trim(), "Voice 10");

    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (favorite (3), 95);
    // Nothing is left after one undo, so the drop made exactly one step.
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return tile.getNumberText() == "096"; }));

    // An empty list changes nothing; other drags are not taken.
    const juce::DragAndDropTarget::SourceDetails empty (ui::ProgramListDragItem (ui::programListDragItemType).toVar(), nullptr, {});
    // Interest does not depend on the list holding anything; the empty case is settled at the
    // drop.
    EXPECT_TRUE (tile.isInterestedInDragSource (empty));
    tile.itemDropped (empty);
    EXPECT_FALSE (undoManager().canUndo());
    ui::PresetDataDragItem presets (ui::presetDataDragItemType);
    // Given an index, so that the refusal cannot come from an empty item.
    presets.addIndex (5);
    EXPECT_FALSE (tile.isInterestedInDragSource ({ presets.toVar(), nullptr, {} }));
    EXPECT_FALSE (tile.isInterestedInDragSource ({ juce::var ("ProgramListDragItem"), nullptr, {} }));
}

struct TileDragCase
{
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores but
    // no spaces.
    const char* name;
    juce::ModifierKeys modifiersAtDrop;
    const char* transaction;
    // 67, the default of slot 2, when the tiles trade places; 0 when slot 0 is copied and keeps
    // its program.
    int slot0After;
};

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class TileDragTest : public FavoritesTest, public ::testing::WithParamInterface<TileDragCase>
{
};

TEST_P (TileDragTest, DraggingSlot0OntoSlot2IsOneUndoStep)
{
    const auto& c = GetParam();
    dragTile (0, 2, c.modifiersAtDrop);
    EXPECT_EQ (favorite (2), 0);
    EXPECT_EQ (favorite (0), c.slot0After);
    EXPECT_EQ (undoManager().getUndoDescription(), c.transaction);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return tilesShow ({ { 2, "001" } }); }));
    // A swap gives 67 + 1, "068", and a copy 0 + 1, "001". There is no second wait, so tile 0 must
    // be up to date by the time tile 2 is.
    EXPECT_EQ (window().row.getTile (0).getNumberText(), juce::String::formatted ("%03d", c.slot0After + 1));
    EXPECT_FALSE (window().row.getTile (2).isDragOver());

    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (favorite (0), 0);
    // A swap writes two slots, and the single undo has to restore both.
    EXPECT_EQ (favorite (2), 67);
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return tilesShow ({ { 0, "001" }, { 2, "068" } }); }));
}

INSTANTIATE_TEST_SUITE_P (
    Modifiers, TileDragTest,
    ::testing::Values (TileDragCase { "Swap", {}, "SwapFavoriteData", 67 },
                       TileDragCase { "AltCopies", juce::ModifierKeys (juce::ModifierKeys::altModifier), "CopyFavoriteData", 0 },
                       // Only Alt makes a copy.
                       TileDragCase { "OtherModifiers", juce::ModifierKeys (juce::ModifierKeys::shiftModifier), "SwapFavoriteData", 67 }),
    [] (const ::testing::TestParamInfo<TileDragCase>& testCase) { return std::string (testCase.param.name); });

TEST_F (FavoritesTest, ATileDroppedOnItselfIsRefused)
{
    auto& tile = window().row.getTile (0);
    testsupport::sendMouseDown (tile, { 30, 40 });
    testsupport::sendMouseDrag (tile, { 40, 40 });
    ASSERT_TRUE (window().isDragAndDropActive());
    testsupport::sendMouseDrag (tile, { 50, 45 });
    EXPECT_FALSE (tile.isDragOver());
    // Asks the tile directly with a description of its own slot, the answer that keeps the
    // highlight away during the drag above.
    EXPECT_FALSE (tile.isInterestedInDragSource ({ FavoriteDataDragItem (ui::favoriteDataDragItemType, 0, 0).getDescription(), &tile, {} }));
    testsupport::sendMouseUp (tile, { 50, 45 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! window().isDragAndDropActive(); }));
    EXPECT_EQ (favorite (0), 0);
    EXPECT_FALSE (undoManager().canUndo());

    // A favourite description of another form is not a tile's.
    EXPECT_FALSE (tile.isInterestedInDragSource ({ juce::Array<juce::var> { "FavoriteDataDragItem", 0, 2, 1 }, nullptr, {} }));
    // The double 2.0 is refused where the integer 2 is accepted, so the type of the number counts
    // and not just its value.
    EXPECT_FALSE (tile.isInterestedInDragSource ({ juce::Array<juce::var> { "FavoriteDataDragItem", 0, 2.0 }, nullptr, {} }));
    // The accepted form, again without a source component, shows that the two refusals above come
    // from the description.
    EXPECT_TRUE (tile.isInterestedInDragSource ({ juce::Array<juce::var> { "FavoriteDataDragItem", 0, 2 }, nullptr, {} }));
}

TEST_F (FavoritesTest, ADragStartsFivePixelsFromWhereThePointerEnteredTheTile)
{
    auto& tile = window().row.getTile (1);
    auto& neighbour = window().row.getTile (2);

    // Entered at the left edge, pressed 10 pixels inside: the first motion starts the drag.
    testsupport::sendMouseMove (neighbour, { 40, 40 });
    // Coming from the neighbour makes this a fresh entry into the tile, at x = 0.
    testsupport::sendMouseMove (tile, { 0, 40 });
    testsupport::sendMouseDown (tile, { 10, 40 });
    // One pixel from the press but 11 from the entry point, which is the one that counts.
    testsupport::sendMouseDrag (tile, { 11, 40 });
    EXPECT_TRUE (window().isDragAndDropActive());
    testsupport::sendMouseUp (tile, { 11, 40 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! window().isDragAndDropActive(); }));

    // The same tile starts nothing more until the pointer has left it and come back.
    testsupport::sendMouseDown (tile, { 20, 40 });
    testsupport::sendMouseDrag (tile, { 40, 60 });
    EXPECT_FALSE (window().isDragAndDropActive());
    testsupport::sendMouseUp (tile, { 40, 60 });

    // Entered at (40, 40): 3 across and 1 down is not enough, 4 across and 1 down is.
    testsupport::sendMouseMove (neighbour, { 40, 40 });
    testsupport::sendMouseMove (tile, { 40, 40 });
    testsupport::sendMouseDown (tile, { 40, 40 });
    testsupport::sendMouseDrag (tile, { 43, 41 });
    EXPECT_FALSE (window().isDragAndDropActive());
    // One more pixel brings the sum of the two distances from 4 to 5.
    testsupport::sendMouseDrag (tile, { 44, 41 });
    EXPECT_TRUE (window().isDragAndDropActive());
    testsupport::sendMouseUp (tile, { 44, 41 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! window().isDragAndDropActive(); }));
    // Both drags ended on the tile they started from, so no undo step may remain.
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (FavoritesTest, AFavouriteBeyondTheLibraryShowsItsNumberAndTheSpareProgram)
{
    library().getFavoriteData().setFavorite (0, 4, 250);
    // The tile is expected to show this name, so looking up 250 again has to reach the same
    // program.
    library().getProgramData (250).setProgramName ("Spare");
    // Started after the direct lookup above, so the captured text comes from what follows the
    // notice.
    testsupport::StdoutCapture output;
    data::DataChangeBroadcaster::getInstance()->notify(); // as after a load
    auto& tile = window().row.getTile (4);
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return tile.getNumberText() == "251"; }));
    EXPECT_EQ (tile.getNameText().trim(), "Spare");
    EXPECT_TRUE (output.finish().contains ("Program Number Error: 250"));
}

// The row in its normal state and with a tile dragged over another.
void snapshotFavorites (FavoritesWindow& window, const juce::String& language)
{
    // Names of the full twelve characters, one of them of the widest letters.
    library().getProgramData (151).setProgramName ("Slow Strings");
    library().getProgramData (176).setProgramName ("MMMMMMMMMMMM");
    data::DataChangeBroadcaster::getInstance()->notify();
    // Slots 6 and 7 hold programs 151 and 176, so the wait is on the last tile. A name of twelve
    // characters needs no trimming.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return window.row.getTile (7).getNameText() == "MMMMMMMMMMMM"; }));
    testsupport::saveSnapshot (window, "favorites-" + language);

    auto& from = window.row.getTile (0);
    auto& over = window.row.getTile (2);
    // Done step by step instead of with dragTile(), because the picture must be taken before the
    // button is let go.
    testsupport::sendMouseDown (from, { 43, 40 });
    testsupport::sendMouseDrag (from, { 50, 40 });
    testsupport::sendMouseDrag (over, { 43, 40 });
    ASSERT_TRUE (over.isDragOver());
    const auto image = testsupport::saveSnapshot (window.row, "favorites-drag-over-" + language);
    // The drop swaps the two slots, so it has to come after the picture.
    testsupport::sendMouseUp (over, { 43, 40 });

    // The number sits on the tile's dark screen, the name below it, both in white; the hovered
    // tile wears the picture with the light rim.
    for (int slot = 0; slot < FavoriteEditComponent::numSlots; ++slot)
    {
        const auto bounds = window.row.getTile (slot).getBounds();
        EXPECT_GT (testsupport::countPixels (image, bounds.withTrimmedTop (16).withHeight (20), juce::Colours::white, 60), 10) << slot;
        EXPECT_GT (testsupport::countPixels (image, bounds.withTrimmedTop (46).withHeight (20), juce::Colours::white, 60), 10) << slot;
    }
    const auto rim = juce::Colour (image.getPixelAt (over.getX() + 2, over.getY() + 40));
    const auto plainRim = juce::Colour (image.getPixelAt (from.getX() + 2, from.getY() + 40));
    // Compared with a tile that is not hovered, halfway down its left edge; the margin is a fifth
    // of the 0 to 1 brightness range.
    EXPECT_GT (rim.getPerceivedBrightness(), plainRim.getPerceivedBrightness() + 0.2f);
}

TEST_F (FavoritesTest, SnapshotsInEnglish) { snapshotFavorites (window(), "en"); }

// A separate fixture, because the language must be known in SetUp(), before a test body runs.
class JapaneseFavoritesTest : public FavoritesTest
{
protected:
    bool isJapanese() const override { return true; }
};

TEST_F (JapaneseFavoritesTest, SnapshotsInJapanese) { snapshotFavorites (window(), "ja"); }
} // namespace
