#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/DragItems.h"
#include "ui/DraggableTableListBox.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListDropHandler.h"

namespace
{
constexpr int headerHeight = 28;
constexpr int rowHeight = 25;
constexpr int tableWidth = 400;
constexpr int tableHeight = 400;
constexpr int stripHeight = 40;
constexpr int pointerX = 60;

// The y of a point in the upper or lower half of a row shown at the top of the list.
int upperHalfOf (int row) { return headerHeight + row * rowHeight + 3; }
int lowerHalfOf (int row) { return headerHeight + row * rowHeight + rowHeight - 3; }

class Rows final : public juce::TableListBoxModel
{
public:
    int getNumRows() override { return 200; }
    void paintRowBackground (juce::Graphics& g, int, int, int, bool selected) override
    {
        g.fillAll (selected ? juce::Colours::grey : juce::Colours::black);
    }
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    void selectedRowsChanged (int) override
    {
        if (onSelection)
            onSelection();
    }
    std::function<void()> onSelection;
};

// Takes what it is told to and notes each drop with where the table placed it.
class DropRecorder final : public ui::DraggableTableListBoxListener
{
public:
    struct Drop
    {
        juce::var description;
        juce::Point<int> position;
        int insertionIndex, rowUnderPointer;
    };

    bool isInterestedInDragSource (const juce::var& description, juce::Component*, juce::Point<int>) override
    {
        return accept (description);
    }
    void itemDropped (const juce::var& description, juce::Component*, juce::Point<int> position) override
    {
        drops.push_back ({ description, position, table->getInsertionIndex(), table->getRowUnderPointer() });
    }

    std::function<bool (const juce::var&)> accept = [] (const juce::var&) { return true; };
    ui::DraggableTableListBox* table = nullptr;
    std::vector<Drop> drops;
};

// A strip above the table that starts a drag with its description, as the list's cells do.
class DragSource final : public juce::Component
{
public:
    void mouseDrag (const juce::MouseEvent&) override
    {
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
        if (container != nullptr && ! container->isDragAndDropActive())
            container->startDragging (description, this, juce::ScaledImage(), false);
    }
    juce::var description;
};

// The list's window as the program pane holds it: one drag-and-drop container around a strip to
// drag from and the table.
class ListWindow final : public juce::Component, public juce::DragAndDropContainer
{
public:
    explicit ListWindow (ui::DraggableTableListBoxListener& listener) : table ("", &rows, &listener)
    {
        table.setHeaderHeight (headerHeight);
        table.setRowHeight (rowHeight);
        for (int id = 1; id <= 3; ++id)
            table.getHeader().addColumn ("Column " + juce::String (id), id, 100);
        table.setMultipleSelectionEnabled (true);
        addAndMakeVisible (source);
        addAndMakeVisible (table);
        source.setBounds (0, 0, tableWidth, stripHeight);
        table.setBounds (0, stripHeight, tableWidth, tableHeight);
        setSize (tableWidth, stripHeight + tableHeight);
        window.setContentNonOwned (this, true);
        window.setTopLeftPosition (60, 60);
        window.setVisible (true);
    }

    // Presses on the strip and drags until the pointer is over the table at the given point.
    void startDrag (const juce::var& description, juce::Point<int> inTable)
    {
        // The picture of the last drag fades out before a new drag can start.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return ! isDragAndDropActive(); }));
        source.description = description;
        testsupport::sendMouseDown (source, { 20, 20 });
        testsupport::sendMouseDrag (source, { 30, 20 });
        ASSERT_TRUE (isDragAndDropActive());
        moveTo (inTable);
    }
    void moveTo (juce::Point<int> inTable) { testsupport::sendMouseDrag (source, source.getLocalPoint (&table, inTable)); }
    void release (juce::Point<int> inTable) { testsupport::sendMouseUp (source, source.getLocalPoint (&table, inTable)); }

    Rows rows;
    DragSource source;
    ui::DraggableTableListBox table;
    juce::DocumentWindow window { "Program List", juce::Colours::white, 0 };
};

class DraggableTableListBoxTest : public testsupport::GuiTest
{
};

juce::var programListItem (std::initializer_list<int> numbers)
{
    ui::ProgramListDragItem item (ui::programListDragItemType);
    for (const int n : numbers)
        item.addIndex (n);
    return item.toVar();
}

TEST_F (DraggableTableListBoxTest, ScrollSpeedGrowsWithTheDepthIntoTheEdgeZones)
{
    DropRecorder listener;
    Rows rows;
    ui::DraggableTableListBox table ("", &rows, &listener);
    table.setHeaderHeight (headerHeight);
    table.setRowHeight (rowHeight);
    table.setSize (tableWidth, tableHeight);

    // Half a row is 12 pixels: the zones are y < 40 and y > 388.
    struct Case
    {
        int y;
        double speed;
    };
    for (const auto& c : { Case { 10, -144 / 3600.0 }, Case { 27, -144 / 3600.0 }, Case { 28, -144 / 3600.0 },
                           Case { 35, -25 / 3600.0 }, Case { 39, -1 / 3600.0 }, Case { 40, 0.0 }, Case { 200, 0.0 },
                           Case { 388, 0.0 }, Case { 389, 4 / 3600.0 }, Case { 399, 144 / 3600.0 } })
    {
        SCOPED_TRACE (c.y);
        EXPECT_DOUBLE_EQ (table.getScrollSpeed (c.y), c.speed);
    }
    EXPECT_NEAR (table.getScrollSpeed (35), -0.00694, 0.00001);
    EXPECT_NEAR (table.getScrollSpeed (399), 0.04, 1e-12);
}

TEST_F (DraggableTableListBoxTest, AHoveringDragKeepsTheGapAndRowUnderThePointerUntilItLeavesOrDrops)
{
    DropRecorder listener;
    ListWindow w (listener);
    listener.table = &w.table;
    const auto description = programListItem ({ 2, 3 });

    w.startDrag (description, { pointerX, upperHalfOf (3) });
    EXPECT_TRUE (w.table.isDragOver());
    EXPECT_EQ (w.table.getInsertionIndex(), 3);
    EXPECT_EQ (w.table.getRowUnderPointer(), 3);
    EXPECT_EQ (w.table.getCurrentScrollSpeed(), 0.0);

    w.moveTo ({ pointerX, lowerHalfOf (3) });
    EXPECT_EQ (w.table.getInsertionIndex(), 4);
    EXPECT_EQ (w.table.getRowUnderPointer(), 3);

    // Over the strip: the drag has left the list.
    w.moveTo ({ pointerX, -10 });
    EXPECT_FALSE (w.table.isDragOver());
    EXPECT_EQ (w.table.getInsertionIndex(), -1);
    EXPECT_EQ (w.table.getRowUnderPointer(), -1);
    EXPECT_EQ (w.table.getCurrentScrollSpeed(), 0.0);

    w.moveTo ({ pointerX, upperHalfOf (6) });
    w.release ({ pointerX, upperHalfOf (6) });
    ASSERT_EQ (listener.drops.size(), 1u);
    EXPECT_TRUE (listener.drops[0].description.equalsWithSameType (description));
    EXPECT_EQ (listener.drops[0].position, juce::Point<int> (pointerX, upperHalfOf (6)));
    EXPECT_EQ (listener.drops[0].insertionIndex, 6);
    EXPECT_EQ (listener.drops[0].rowUnderPointer, 6);
    EXPECT_FALSE (w.table.isDragOver());
    EXPECT_EQ (w.table.getInsertionIndex(), -1);
    EXPECT_EQ (w.table.getRowUnderPointer(), -1);
}

TEST_F (DraggableTableListBoxTest, ADragTheListenerRefusesIsNotTracked)
{
    DropRecorder listener;
    listener.accept = [] (const juce::var&) { return false; };
    ListWindow w (listener);
    listener.table = &w.table;

    w.startDrag (programListItem ({ 1 }), { pointerX, upperHalfOf (2) });
    EXPECT_FALSE (w.table.isDragOver());
    EXPECT_EQ (w.table.getInsertionIndex(), -1);
    w.release ({ pointerX, upperHalfOf (2) });
    EXPECT_TRUE (listener.drops.empty());
}

// The pointer stands still in an edge zone while the list scrolls under it: the gap and the row a
// drop there reaches move with the rows.
TEST_F (DraggableTableListBoxTest, AutoScrollKeepsTheDropPlaceUnderAStillPointer)
{
    DropRecorder listener;
    ListWindow w (listener);
    listener.table = &w.table;
    auto& table = w.table;

    const juce::Point<int> nearBottom (pointerX, tableHeight - 5);
    w.startDrag (programListItem ({ 0 }), nearBottom);
    EXPECT_GT (table.getCurrentScrollSpeed(), 0.0);
    const int firstIndex = table.getInsertionIndex();
    EXPECT_EQ (firstIndex, table.getInsertionIndexForPosition (nearBottom.x, nearBottom.y));

    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return table.getVerticalPosition() > 0.2; }));
    EXPECT_GT (table.getInsertionIndex(), firstIndex + 20);
    EXPECT_EQ (table.getInsertionIndex(), table.getInsertionIndexForPosition (nearBottom.x, nearBottom.y));
    EXPECT_EQ (table.getRowUnderPointer(), table.getRowContainingPosition (nearBottom.x, nearBottom.y));

    // The list scrolls to its end, where the pointer is over the last row.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return table.getVerticalPosition() >= 1.0; }));
    testsupport::runMessageLoopFor (2 * ui::DraggableTableListBox::scrollIntervalMilliseconds);
    EXPECT_EQ (table.getRowUnderPointer(), 199);
    EXPECT_EQ (table.getInsertionIndex(), 200);

    // Back up over the header: the list scrolls up, the drop place follows.
    const juce::Point<int> overHeader (pointerX, 10);
    w.moveTo (overHeader);
    EXPECT_LT (table.getCurrentScrollSpeed(), 0.0);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return table.getVerticalPosition() < 0.5; }));
    EXPECT_EQ (table.getInsertionIndex(), table.getInsertionIndexForPosition (overHeader.x, overHeader.y));

    // The drop reaches the place under the pointer after the last scroll step.
    w.moveTo (nearBottom);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return table.getVerticalPosition() > 0.7; }));
    const int scrolledIndex = table.getInsertionIndex();
    w.release (nearBottom);
    ASSERT_EQ (listener.drops.size(), 1u);
    EXPECT_GE (listener.drops[0].insertionIndex, scrolledIndex);
    EXPECT_EQ (listener.drops[0].insertionIndex, table.getInsertionIndexForPosition (nearBottom.x, nearBottom.y));

    // After the drop the list stays where it is.
    const double stopped = table.getVerticalPosition();
    testsupport::runMessageLoopFor (3 * ui::DraggableTableListBox::scrollIntervalMilliseconds);
    EXPECT_EQ (table.getVerticalPosition(), stopped);
}

TEST_F (DraggableTableListBoxTest, LeavingTheListStopsTheScrolling)
{
    DropRecorder listener;
    ListWindow w (listener);
    listener.table = &w.table;

    w.startDrag (programListItem ({ 0 }), { pointerX, tableHeight - 2 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return w.table.getVerticalPosition() > 0.05; }));
    w.moveTo ({ pointerX, -10 });
    const double left = w.table.getVerticalPosition();
    testsupport::runMessageLoopFor (3 * ui::DraggableTableListBox::scrollIntervalMilliseconds);
    EXPECT_EQ (w.table.getVerticalPosition(), left);
    w.release ({ pointerX, -10 });
    EXPECT_TRUE (listener.drops.empty());
}

//==============================================================================
// The drops of the program list carried out by the controller, with the selection that follows.

class ProgramListDrops final : public ui::DraggableTableListBoxListener
{
public:
    bool isInterestedInDragSource (const juce::var& description, juce::Component*, juce::Point<int>) override
    {
        return dropHandler.getDropKind (description) != ui::ProgramListDropHandler::DropKind::none;
    }
    void itemDropped (const juce::var& description, juce::Component*, juce::Point<int>) override
    {
        dropHandler.drop (description, *table);
    }

    r58417_ui::ProgramListController controller { r58417_data::DataCenter::getInstance()->getLibraryData() };
    ProgramListIndexMap rowMap;
    ui::ProgramListDropHandler dropHandler { controller, rowMap };
    ui::DraggableTableListBox* table = nullptr;
};

std::vector<int> selectedRows (const juce::TableListBox& table)
{
    std::vector<int> rows;
    const auto selection = table.getSelectedRows();
    for (int i = 0; i < selection.size(); ++i)
        rows.push_back (selection[i]);
    return rows;
}

juce::String nameOf (int program)
{
    return r58417_data::DataCenter::getInstance()->getLibraryData().getProgramData (program).getProgramName().trim();
}

TEST_F (DraggableTableListBoxTest, ADropSelectsWhatItFilledAndASingleRowBecomesTheCurrentProgram)
{
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    for (int n = 0; n < 200; ++n)
        library.getProgramData (n).setProgramName ("P" + juce::String (n));
    r58417_data::PresetData pack;
    pack.getProgramData (7).setProgramName ("Pack Seven");
    r58417_data::DataCenter::getInstance()->getPresetLibrary().addPresetData (pack);

    ProgramListDrops drops;
    ListWindow w (drops);
    drops.table = &w.table;
    auto* selection = ui::SelectedProgramStatus::getInstance();
    auto* current = r58417_data::CurrentProgramData::getInstance();
    // As the list component does: the table's selection is the program selection.
    w.rows.onSelection = [&] {
        selection->setSelectedPrograms (selectedRows (w.table));
        drops.controller.selectionChanged();
    };
    auto* undoManager = application::ApplicationUndoManager::getInstance();

    // Rows 2 and 3 moved to the gap before row 6: they stand at rows 4 and 5.
    w.startDrag (programListItem ({ 2, 3 }), { pointerX, upperHalfOf (6) });
    w.release ({ pointerX, upperHalfOf (6) });
    EXPECT_EQ (nameOf (4), "P2");
    EXPECT_EQ (nameOf (5), "P3");
    EXPECT_EQ (selectedRows (w.table), (std::vector<int> { 4, 5 }));
    EXPECT_EQ (selection->getSelectedPrograms(), (std::vector<int> { 4, 5 }));
    EXPECT_FALSE (current->hasProgram());
    EXPECT_EQ (undoManager->getUndoDescriptions(), juce::StringArray { "DragInsert" });

    // With the Alt key held the rows are copied onto the row under the pointer.
    w.startDrag (programListItem ({ 0 }), { pointerX, lowerHalfOf (9) });
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
    w.release ({ pointerX, lowerHalfOf (9) });
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ (nameOf (9), "P0");
    EXPECT_EQ (nameOf (10), "P10");
    EXPECT_EQ (selectedRows (w.table), std::vector<int> { 9 });
    EXPECT_EQ (current->getProgramNumber(), 9);

    // A preset program dropped on row 12 becomes library program 12, which is current.
    ui::PresetDataDragItem preset (ui::presetDataDragItemType);
    preset.addIndex (ui::PresetDataDragItem::makeKey (0, 7));
    w.startDrag (preset.toVar(), { pointerX, upperHalfOf (12) });
    w.release ({ pointerX, upperHalfOf (12) });
    EXPECT_EQ (nameOf (12), "Pack Seven");
    EXPECT_EQ (selection->getSelectedPrograms(), std::vector<int> { 12 });
    EXPECT_EQ (current->getProgramKind(), r58417_data::CurrentProgramData::kindLibraryProgram);
    EXPECT_EQ (current->getProgramNumber(), 12);
    EXPECT_EQ (undoManager->getUndoDescriptions(), (juce::StringArray { "DragCopyPreset", "DragCopy", "DragInsert" }));

    // A favourite tile is not taken by the list.
    w.startDrag (juce::Array<juce::var> { ui::favoriteDataDragItemType, 0, 1 }, { pointerX, upperHalfOf (3) });
    EXPECT_FALSE (w.table.isDragOver());
    w.release ({ pointerX, upperHalfOf (3) });
    EXPECT_EQ (undoManager->getUndoDescriptions().size(), 3);
}
} // namespace
