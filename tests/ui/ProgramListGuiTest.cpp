// The program list as the program pane holds it, driven with the mouse: selection, the cell
// editors and their commits, drags from every column, the drop markers, and snapshots in English
// and Japanese.
#include "app/PreferencesDataUpdater.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/PreferencesData.h"
#include "data/SelectedProgramStatus.h"
#include "data/TuningEditorState.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingEditBufferSender.h"
#include "support/TestSupport.h"
#include "ui/DragItems.h"
#include "ui/LeftPaneComponent.h"
#include "ui/ProgramListItemComponentWrapper.h"
#include "ui/ProgramListView.h"

namespace
{
using r58417_ui::ProgramListView;

constexpr int rowHeight = 25;
constexpr int headerHeight = 28;
constexpr int paneWidth = 940;
constexpr int listHeight = 400;
constexpr int targetTop = 420;
constexpr int paneHeight = 520;

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
ui::SelectedProgramStatus& selection() { return *ui::SelectedProgramStatus::getInstance(); }
r58417_data::CurrentProgramData& current() { return *r58417_data::CurrentProgramData::getInstance(); }

// Stands where a favourite tile stands, below the list in the program pane's drag container, and
// takes program-list items as a tile does.
class FavoriteTileStandIn final : public juce::Component, public juce::DragAndDropTarget
{
public:
    bool isInterestedInDragSource (const SourceDetails& details) override
    {
        return ui::ProgramListDragItem::isProgramListDragItem (ui::programListDragItemType, details.description);
    }
    void itemDropped (const SourceDetails& details) override { drops.push_back (ui::ProgramListDragItem (details.description).getIndices()); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }

    std::vector<std::vector<int>> drops;
};

// The program pane: one drag-and-drop container around the left pane and, below it, a tile.
class ProgramPane final : public juce::Component, public juce::DragAndDropContainer
{
public:
    ProgramPane()
    {
        addAndMakeVisible (left);
        addAndMakeVisible (tile);
        setSize (paneWidth, paneHeight);
    }
    void resized() override
    {
        left.setBounds (0, 0, getWidth(), listHeight);
        tile.setBounds (20, targetTop, 86, 80);
    }

    LeftPaneComponent left;
    FavoriteTileStandIn tile;
};

class ProgramListTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        setUpStartUpState();
    }

    // As start-up leaves them: rows of 25 pixels and list fonts of 15, and the current program
    // (created before any selection, as start-up does).
    static void setUpStartUpState()
    {
        r58417_preferences::PreferencesData::getInstance()->setIntValue ("ProgramListHeight", rowHeight);
        r58417_preferences::PreferencesDataUpdater().applyProgramListHeight();
        r58417_data::CurrentProgramData::getInstance();
    }

    void showPane()
    {
        pane = std::make_unique<ProgramPane>();
        window.setContentNonOwned (pane.get(), true);
        window.setTopLeftPosition (40, 40);
        window.setVisible (true);
        // The notifications of the set-up (preferences, selection) are delivered.
        testsupport::runMessageLoopFor (50);
    }

    void TearDown() override
    {
        // The picture of the last drag fades out on the desktop; it must be gone before the display.
        testsupport::runMessageLoopUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.clearContentComponent();
        pane.reset();
        testsupport::GuiTest::TearDown();
    }

    ProgramListComponent& list() { return *pane->left.getProgramListComponent(); }
    ui::DraggableTableListBox& table() { return list().getTable(); }

    ProgramListItemComponentWrapper& cell (int row, int columnId)
    {
        auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (table().getCellComponent (columnId, row));
        EXPECT_NE (wrapper, nullptr) << "row " << row << " column " << columnId;
        return *wrapper;
    }
    ProgramListItemLabel& nameLabel (int row) { return cell (row, ProgramListView::nameColumn).getLabel(); }
    ProgramListItemComboBox& tuningBox (int row) { return cell (row, ProgramListView::scaleSetColumn).getComboBox(); }

    // A point inside a cell of a row on screen, in the list component (where the table stands).
    juce::Point<int> cellCentre (int row, int columnId)
    {
        const auto column = table().getHeader().getColumnPosition (columnId - 1);
        return { column.getX() + 20, table().getRowPosition (row, true).getCentreY() };
    }

    std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        const auto set = table().getSelectedRows();
        for (int i = 0; i < set.size(); ++i)
            rows.push_back (set[i]);
        return rows;
    }

    void selectRows (const std::vector<int>& rows)
    {
        selection().setSelectedPrograms (rows);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return selectedRows() == rows; }));
    }

    std::unique_ptr<ProgramPane> pane;
    juce::DocumentWindow window { "Program List", juce::Colours::white, 0 };
};

// Program n gets a name, a tuning and parameter bytes of its own, so that the columns differ.
void fillLibrary()
{
    const char* names[] = { "Warm Pad", "Bass 01", "Lead (Saw)", "Bells & Keys", "Arp 7/8", "Noise Sweep" };
    for (int n = 0; n < 200; ++n)
    {
        auto& program = library().getProgramData (n);
        program.setProgramName (juce::String (names[n % 6]) + " " + juce::String (n));
        program.setProgramTuningValue (ProgramListItemComboBox::tuningValueOfId (n % 35 + 1));
        auto* record = program.getProgramBinary();
        record[64] = (juce::uint8) ((record[64] & 0xf8) | (n % 8));
        record[52] = (juce::uint8) ((n % 3) << 6);
        record[53] = (juce::uint8) (((n + 1) % 3) << 6);
        record[72] = (juce::uint8) (17 + n % 62);
        program.updateDigest();
    }
}

TEST_F (ProgramListTest, TwoHundredRowsUnderTheColumnTitles)
{
    showPane();
    EXPECT_EQ (list().getName(), "Program List");
    EXPECT_EQ (table().getName(), "ProgramList");
    EXPECT_EQ (list().getBounds(), juce::Rectangle<int> (0, 0, paneWidth, listHeight));
    EXPECT_EQ (table().getNumRows(), 200);
    EXPECT_EQ (table().getRowHeight(), rowHeight);
    EXPECT_EQ (table().getHeaderHeight(), headerHeight);

    auto& header = table().getHeader();
    ASSERT_EQ (header.getNumColumns (true), 7);
    const juce::StringArray titles { "", "Name", "Voice Mode", "VCO 1 Wave", "VCO 2 Wave", "Slider Assign", "Micro Tuning" };
    const int widths[] = { 48, 190, 80, 80, 80, 140, 200 };
    for (int id = 1; id <= 7; ++id)
    {
        EXPECT_EQ (header.getColumnName (id), titles[id - 1]);
        EXPECT_EQ (header.getColumnWidth (id), widths[id - 1]);
    }
    EXPECT_FALSE (header.isPopupMenuActive());

    // The last row, scrolled to, holds its editors.
    table().scrollToEnsureRowIsOnscreen (199);
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (nameLabel (199).getProgramNumber(), 199);
    EXPECT_EQ (tuningBox (199).getText(), "Equal Temp");
}

using SentPrograms = testsupport::RecordingEditBufferSender;

struct HeldModifiers
{
    explicit HeldModifiers (int flags) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags); }
    ~HeldModifiers() { juce::ModifierKeys::currentModifiers = {}; }
};

TEST_F (ProgramListTest, ViewingTheListMakesNoEdit)
{
    fillLibrary();
    // Bytes the tuning list has no entry for, spread over the list.
    const std::pair<int, int> odd[] = { { 0, 255 }, { 5, 50 }, { 60, 23 }, { 120, 140 }, { 199, 127 } };
    for (const auto& [program, value] : odd)
        library().getProgramData (program).setProgramTuningValue (value);
    const r58417_data::LibraryData before (library());

    showPane();
    EXPECT_EQ (tuningBox (0).getText(), "Equal Temp");
    EXPECT_EQ (tuningBox (5).getText(), "Equal Temp");
    // Every row comes on screen, so every cell is set up at least once.
    for (double position = 0.0; position <= 1.0; position += 0.05)
    {
        table().setVerticalPosition (position);
        testsupport::runMessageLoopFor (10);
    }
    table().setVerticalPosition (1.0);
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (tuningBox (199).getText(), "Equal Temp");

    EXPECT_FALSE (undoManager().canUndo());
    for (int n = 0; n < 200; ++n)
        EXPECT_EQ (library().getProgramData (n).getDigest(), before.getProgramData (n).getDigest()) << n;
}

TEST_F (ProgramListTest, ASingleClickSelectsAndADoubleClickOpensTheEditor)
{
    fillLibrary();
    showPane();
    SentPrograms sent;

    testsupport::sendClick (list(), cellCentre (3, ProgramListView::nameColumn));
    EXPECT_EQ (selectedRows(), std::vector<int> { 3 });
    EXPECT_EQ (selection().getSelectedPrograms(), std::vector<int> { 3 });
    EXPECT_EQ (current().getProgramNumber(), 3);
    EXPECT_EQ (sent.names.joinIntoString ("/"), "Bells & Keys");
    EXPECT_FALSE (nameLabel (3).isBeingEdited());

    testsupport::sendDoubleClick (list(), cellCentre (3, ProgramListView::nameColumn));
    EXPECT_TRUE (nameLabel (3).isBeingEdited());
    nameLabel (3).hideEditor (true);

    // The tuning chooser: a click selects its row and leaves the menu shut.
    testsupport::sendClick (list(), cellCentre (6, ProgramListView::scaleSetColumn));
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (selectedRows(), std::vector<int> { 6 });
    EXPECT_EQ (current().getProgramNumber(), 6);
    EXPECT_FALSE (tuningBox (6).isPopupActive());
    // No frame around the pressed box: the row's grey shows all around its text.
    const auto box = list().getLocalArea (&tuningBox (6), tuningBox (6).getLocalBounds());
    const auto image = testsupport::paintSnapshot (list());
    const auto rowGrey = juce::Colours::black.overlaidWith (juce::Colour (ProgramListView::selectedRowColour));
    EXPECT_TRUE (testsupport::isFilledWith (image, box.withWidth (2), rowGrey, 2));
    EXPECT_TRUE (testsupport::isFilledWith (image, box.withHeight (2), rowGrey, 2));

    testsupport::sendDoubleClick (list(), cellCentre (6, ProgramListView::scaleSetColumn));
    // The menu window is modal once it is up.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));
    EXPECT_TRUE (tuningBox (6).isPopupActive());
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! tuningBox (6).isPopupActive(); }));

    // Beside the chooser, which is narrower than its cell, a press reaches the row.
    const auto tuningCell = table().getHeader().getColumnPosition (ProgramListView::scaleSetColumn - 1);
    testsupport::sendClick (list(), { tuningCell.getRight() - 10, cellCentre (9, ProgramListView::scaleSetColumn).y });
    EXPECT_EQ (selectedRows(), std::vector<int> { 9 });
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ProgramListTest, ClicksWithTheCommandKeyCollectRowsInAscendingOrder)
{
    showPane();
    testsupport::sendClick (list(), cellCentre (5, ProgramListView::nameColumn));
    {
        HeldModifiers command (juce::ModifierKeys::commandModifier);
        testsupport::sendClick (list(), cellCentre (2, ProgramListView::scaleSetColumn));
        testsupport::sendClick (list(), cellCentre (8, ProgramListView::nameColumn));
    }
    EXPECT_EQ (selection().getSelectedPrograms(), (std::vector<int> { 2, 5, 8 }));
    EXPECT_FALSE (current().hasProgram());

    // The command key on a selected row takes it out when the button is released.
    {
        HeldModifiers command (juce::ModifierKeys::commandModifier);
        testsupport::sendClick (list(), cellCentre (5, ProgramListView::nameColumn));
    }
    EXPECT_EQ (selection().getSelectedPrograms(), (std::vector<int> { 2, 8 }));
}

TEST_F (ProgramListTest, RenamingStoresTheAllowedCharactersAsOneUndoStep)
{
    library().getProgramData (4).setProgramName ("Old Name");
    showPane();

    auto rename = [&] (const juce::String& typed) {
        testsupport::sendDoubleClick (list(), cellCentre (4, ProgramListView::nameColumn));
        auto* editor = nameLabel (4).getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (typed, false);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! nameLabel (4).isBeingEdited(); }));
        testsupport::runMessageLoopFor (20);
    };

    // Nothing usable typed, or the name unchanged: the cell shows the stored name, nothing is recorded.
    for (const auto* typed : { "___", "", "Old Name    " })
    {
        SCOPED_TRACE (typed);
        rename (typed);
        EXPECT_EQ (nameLabel (4).getText(), "Old Name    ");
        EXPECT_FALSE (undoManager().canUndo());
    }

    // 14 characters with an underscore at 5 and brackets at 11 and 14: spaces, then cut to 12.
    rename ("Bass_Line [12]");
    EXPECT_EQ (library().getProgramData (4).getProgramName(), "Bass Line  1");
    EXPECT_EQ (undoManager().getUndoDescriptions(), juce::StringArray { "PasteProgramName" });
    EXPECT_EQ (nameLabel (4).getText(), "Bass Line  1");

    // The editor's text is white on the black list.
    testsupport::sendDoubleClick (list(), cellCentre (4, ProgramListView::nameColumn));
    auto* editor = nameLabel (4).getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colours::white);
    editor->moveCaretToEnd (false);
    testsupport::saveSnapshot (list(), "program-list-name-editor");
    const auto image = testsupport::paintSnapshot (nameLabel (4));
    EXPECT_GT (testsupport::countPixels (image, image.getBounds(), juce::Colours::white, 60), 20);
    nameLabel (4).hideEditor (true);

    // Undo gives the old program back, and the cell follows.
    undoManager().undo();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return nameLabel (4).getText() == "Old Name    "; }));
    EXPECT_EQ (library().getProgramData (4).getProgramName(), "Old Name    ");
}

TEST_F (ProgramListTest, ChoosingATuningStoresItsByte)
{
    library().getProgramData (2).setProgramTuningValue (3);
    showPane();
    EXPECT_EQ (tuningBox (2).getText(), "Pythagorean");

    // A choice in the menu reaches the box as a selected ID with an asynchronous notice.
    struct Case
    {
        const char* text;
        int value;
    };
    for (const auto& c : { Case { "User Octave 1", 134 }, Case { "MW003", 22 }, Case { "User Scale 1", 128 } })
    {
        SCOPED_TRACE (c.text);
        const int id = ProgramListItemComboBox::getTuningList().indexOf (c.text) + 1;
        tuningBox (2).setSelectedId (id, juce::sendNotificationAsync);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return library().getProgramData (2).getProgramTuningValue() == c.value; }));
        EXPECT_EQ (undoManager().getUndoDescriptions()[0], "PasteProgramTuning");
    }
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), 3);

    // Undo shows the earlier choice again; choosing the entry already stored records nothing.
    undoManager().undo();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return tuningBox (2).getText() == "MW003"; }));
    tuningBox (2).setSelectedId (23, juce::sendNotificationSync);
    EXPECT_EQ (undoManager().getUndoDescriptions().size(), 2);
}

TEST_F (ProgramListTest, APressOnASelectedRowSelectsOnReleaseUnlessItDrags)
{
    fillLibrary();
    showPane();
    selectRows ({ 3, 4, 5 });

    // A press and release on row 4's name leaves only row 4.
    testsupport::sendMouseDown (list(), cellCentre (4, ProgramListView::nameColumn));
    EXPECT_EQ (selectedRows(), (std::vector<int> { 3, 4, 5 }));
    testsupport::sendMouseUp (list(), cellCentre (4, ProgramListView::nameColumn));
    EXPECT_EQ (selectedRows(), std::vector<int> { 4 });
    EXPECT_EQ (current().getProgramNumber(), 4);

    // Dragged five pixels instead, the press carries all three, and the selection stays.
    selectRows ({ 3, 4, 5 });
    const auto start = cellCentre (4, ProgramListView::scaleSetColumn);
    const auto onTile = list().getLocalPoint (&pane->tile, juce::Point<int> (40, 40));
    testsupport::sendMouseDown (list(), start);
    testsupport::sendMouseDrag (list(), start + juce::Point<int> (3, 2));
    EXPECT_TRUE (list().isDragAndDropActive());
    testsupport::sendMouseDrag (list(), onTile);
    testsupport::sendMouseUp (list(), onTile);
    ASSERT_EQ (pane->tile.drops.size(), 1u);
    EXPECT_EQ (pane->tile.drops[0], (std::vector<int> { 3, 4, 5 }));
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (selectedRows(), (std::vector<int> { 3, 4, 5 }));
    EXPECT_EQ (selection().getSelectedPrograms(), (std::vector<int> { 3, 4, 5 }));
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ProgramListTest, ADragStartsFivePixelsFromThePress)
{
    showPane();
    const auto start = cellCentre (2, ProgramListView::nameColumn);
    const auto aside = list().getLocalPoint (pane.get(), juce::Point<int> (500, targetTop + 40));

    testsupport::sendMouseDown (list(), start);
    testsupport::sendMouseDrag (list(), start + juce::Point<int> (3, 1));
    EXPECT_FALSE (list().isDragAndDropActive());
    testsupport::sendMouseDrag (list(), start + juce::Point<int> (3, 2));
    EXPECT_TRUE (list().isDragAndDropActive());
    // Let go where nothing takes it.
    testsupport::sendMouseDrag (list(), aside);
    testsupport::sendMouseUp (list(), aside);
    EXPECT_TRUE (pane->tile.drops.empty());
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ProgramListTest, DragsFromEveryColumnReachAFavouriteTile)
{
    showPane();
    const auto onTile = list().getLocalPoint (&pane->tile, juce::Point<int> (40, 40));
    for (int id = 1; id <= 7; ++id)
    {
        SCOPED_TRACE (id);
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! list().isDragAndDropActive(); }));
        const int row = id;
        const auto start = cellCentre (row, id);
        testsupport::sendClick (list(), start);
        ASSERT_EQ (selectedRows(), std::vector<int> { row });
        testsupport::sendMouseDown (list(), start);
        testsupport::sendMouseDrag (list(), start + juce::Point<int> (8, 8));
        EXPECT_TRUE (list().isDragAndDropActive());
        testsupport::sendMouseDrag (list(), onTile);
        testsupport::sendMouseUp (list(), onTile);
        ASSERT_EQ (pane->tile.drops.size(), (size_t) id);
        EXPECT_EQ (pane->tile.drops.back(), std::vector<int> { row });
    }
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ProgramListTest, TheDropMarkerShowsWhereAMoveOrACopyLands)
{
    showPane();
    const juce::Colour marker (0xff730303);
    auto rowTop = [&] (int row) { return table().getRowPosition (row, true).getY(); };
    const int x = cellCentre (0, ProgramListView::voiceModeColumn).x;

    // Row 0 dragged from a painted cell over the upper half of row 5: a bar on top of row 5.
    const auto start = cellCentre (0, ProgramListView::voiceModeColumn);
    testsupport::sendMouseDown (list(), start);
    testsupport::sendMouseDrag (list(), start + juce::Point<int> (0, 10));
    testsupport::sendMouseDrag (list(), { x, rowTop (5) + 4 });
    EXPECT_EQ (table().getInsertionIndex(), 5);
    auto image = testsupport::paintSnapshot (list());
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, rowTop (5), 800, 2 }, marker));
    EXPECT_FALSE (testsupport::isFilledWith (image, { 0, rowTop (5) + 2, 800, 1 }, marker));

    // With the Alt key the row under the pointer is highlighted instead.
    {
        HeldModifiers alt (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
        testsupport::sendMouseDrag (list(), { x, rowTop (7) + 12 });
        image = testsupport::paintSnapshot (list());
        testsupport::writeSnapshot (image, "program-list-copy-marker");
        const auto highlight = juce::Colours::black.overlaidWith (juce::Colour (0xdd430303));
        EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (30, rowTop (7) + 3), highlight, 2));
        EXPECT_FALSE (testsupport::isFilledWith (image, { 0, rowTop (7), 800, 2 }, marker));
    }

    // Away from the list the marker goes; the drag ends where nothing takes it.
    const auto aside = list().getLocalPoint (pane.get(), juce::Point<int> (500, targetTop + 40));
    testsupport::sendMouseDrag (list(), aside);
    image = testsupport::paintSnapshot (list());
    EXPECT_EQ (testsupport::countPixels (image, image.getBounds(), marker), 0);
    testsupport::sendMouseUp (list(), aside);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! list().isDragAndDropActive(); }));

    // At the end of the list, over the lower half of the last row: a bar at its bottom edge.
    table().setVerticalPosition (1.0);
    testsupport::runMessageLoopFor (20);
    const auto lastRow = table().getRowPosition (199, true);
    const juce::Point<int> onLast (x, lastRow.getY() + 5);
    testsupport::sendMouseDown (list(), onLast);
    testsupport::sendMouseDrag (list(), onLast + juce::Point<int> (0, 5));
    testsupport::sendMouseDrag (list(), { x, lastRow.getBottom() - 4 });
    EXPECT_EQ (table().getInsertionIndex(), 200);
    image = testsupport::paintSnapshot (list());
    testsupport::writeSnapshot (image, "program-list-insert-marker");
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, lastRow.getBottom() - 2, 800, 2 }, marker));
    testsupport::sendMouseDrag (list(), aside);
    testsupport::sendMouseUp (list(), aside);
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (ProgramListTest, TheRowHeightFollowsThePreferences)
{
    showPane();
    r58417_preferences::PreferencesData::getInstance()->setIntValue ("ProgramListHeight", 30);
    r58417_preferences::PreferencesDataUpdater().applyProgramListHeight();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return table().getRowHeight() == 30; }));
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (nameLabel (0).getHeight(), 30);
    EXPECT_EQ (tuningBox (0).getHeight(), 30);
    EXPECT_EQ (nameLabel (0).getFont().getHeight(), 18.0f);
    EXPECT_EQ (cell (0, ProgramListView::nameColumn).getBounds(), juce::Rectangle<int> (48, 0, 190, 30));
}

TEST_F (ProgramListTest, ShowingTheProgramListTabDesignatesTheSelectedProgramAgain)
{
    fillLibrary();
    showPane();
    juce::TabbedButtonBar tabs (juce::TabbedButtonBar::TabsAtTop);
    tabs.addTab ("PROGRAM LIST", juce::Colours::lightgrey, -1);
    tabs.addTab ("MICROTUNING", juce::Colours::lightgrey, -1);
    tabs.addChangeListener (&list());
    testsupport::sendClick (list(), cellCentre (7, ProgramListView::nameColumn));
    SentPrograms sent;

    TuningEditorState::clearProgramListPageActive();
    tabs.setCurrentTabIndex (1);
    testsupport::runMessageLoopFor (50);
    EXPECT_FALSE (TuningEditorState::isProgramListPageActive());
    EXPECT_TRUE (sent.names.isEmpty());

    tabs.setCurrentTabIndex (0);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return TuningEditorState::isProgramListPageActive(); }));
    EXPECT_EQ (current().getProgramNumber(), 7);
    EXPECT_EQ (sent.names.joinIntoString ("/"), "Bass 01 7");

    // With two selected, no program is current.
    selectRows ({ 7, 9 });
    tabs.setCurrentTabIndex (1);
    testsupport::runMessageLoopFor (50);
    tabs.setCurrentTabIndex (0);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return ! r58417_data::CurrentProgramData::getInstance()->hasProgram(); }));
    EXPECT_EQ (selection().getSelectedPrograms(), (std::vector<int> { 7, 9 }));
    tabs.removeChangeListener (&list());
}

TEST_F (ProgramListTest, ASelectionEmptiedElsewhereClearsTheRowsWithoutAnEdit)
{
    r58417_data::DataCenter::getInstance()->getPresetLibrary().addPresetData (r58417_data::PresetData());
    showPane();
    testsupport::sendClick (list(), cellCentre (3, ProgramListView::numberColumn));
    ASSERT_EQ (selectedRows(), std::vector<int> { 3 });

    // Choosing a preset program empties the selection; the list follows without telling the
    // controller, which would take the preset program away again.
    current().setPresetProgram (0, 9);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return selectedRows().empty(); }));
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (current().getProgramKind(), r58417_data::CurrentProgramData::kindPresetProgram);
    EXPECT_EQ (current().getProgramNumber(), 9);
}

//==============================================================================
// Snapshots of the left pane in English and Japanese.

class ProgramListLooks : public ProgramListTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        if (GetParam())
        {
            ASSERT_TRUE (testsupport::setUpJapaneseInterface()) << "the texts were read in English before";
        }
        setUpStartUpState();
    }
};

TEST_P (ProgramListLooks, TheLeftPaneLightOnDark)
{
    fillLibrary();
    library().getProgramData (5).setProgramTuningValue (50); // outside the list: shown as Equal Temp
    showPane();
    selectRows ({ 2, 3 });
    const auto image = testsupport::saveSnapshot (pane->left, juce::String ("program-list-") + (GetParam() ? "ja" : "en"));

    // Header: dark grey with white titles.
    EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (2, 2), juce::Colour (0xff3f3f3f)));
    const auto nameTitle = table().getHeader().getColumnPosition (1).withHeight (headerHeight);
    EXPECT_GT (testsupport::countPixels (image, nameTitle, juce::Colours::white, 40), 10);

    // Rows: black with a grey line at the bottom; selected rows filled grey.
    const int row0Top = headerHeight;
    const auto grey = juce::Colours::black.overlaidWith (juce::Colour (0x99aaaaaa));
    EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (3, row0Top + 2), juce::Colours::black));
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, row0Top + rowHeight - 1, 818, 1 }, grey, 2));
    EXPECT_TRUE (testsupport::isFilledWith (image, { 0, row0Top + rowHeight - 2, 40, 1 }, juce::Colours::black));
    EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (3, row0Top + 2 * rowHeight + 2), grey, 2));

    // Every column of a row draws its text within its own column, starting near its left edge.
    for (int id = 1; id <= 7; ++id)
    {
        SCOPED_TRACE (id);
        const auto column = table().getHeader().getColumnPosition (id - 1);
        const juce::Rectangle<int> area (column.getX(), row0Top + 1, column.getWidth(), rowHeight - 3);
        const auto drawn = testsupport::findDrawnBounds (image, area, juce::Colours::black, 30);
        EXPECT_FALSE (drawn.isEmpty());
        EXPECT_LT (drawn.getX() - column.getX(), 16);
    }
    EXPECT_EQ (tuningBox (5).getText(), "Equal Temp");
    EXPECT_EQ (undoManager().getNumActionsInCurrentTransaction(), 0);
    EXPECT_FALSE (undoManager().canUndo());
}

INSTANTIATE_TEST_SUITE_P (Languages, ProgramListLooks, ::testing::Values (false, true),
                          [] (const auto& languages) { return languages.param ? "Japanese" : "English"; });
} // namespace
