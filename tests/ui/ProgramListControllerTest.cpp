/*
 * Tests dropping programs onto the program list, and how its selection decides the current
 * program. A drag description and a place go to the drop handler, which works through the
 * controller on the shared library and returns the rows to select, or nothing when it refuses the
 * drop. Each program carries its number in its name, so the order can be read back from the
 * library after a drop. The undo manager is shared by the tests and shows whether a drop was
 * recorded as one step, and with which actions.
 */
#include "app/ProgramDataActions.h"
#include "app/SetFavoriteParameterAction.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"
#include "support/RecordingEditBufferSender.h"
#include "support/TestSupport.h"
#include "ui/DragInsertOrder.h"
#include "ui/DragItems.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListDropHandler.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using r58417_data::CurrentProgramData;
using r58417_data::LibraryData;
using DropPlace = ui::ProgramListDropHandler::DropPlace;

LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// Three digits with a "P" in front: 9 gives "P009", which shownOrder turns back into 9 by skipping
// the first letter.
juce::String programName (int n) { return "P" + juce::String (n).paddedLeft ('0', 3); }

// Program n is named "P<n>", with a programmer text so that whole programs are seen to move.
void nameEveryProgram()
{
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        auto& program = library().getProgramData (n);
        program.setProgramName (programName (n));
        program.getProgramInformation().setProgrammer ("by " + programName (n));
    }
}

// The program numbers the rows show, read back from their names.
std::vector<int> shownOrder()
{
    // Names are trimmed because the stored form may carry padding. The programmer text has to
    // agree with the name, so a drop that moved names without the rest of the program would fail
    // here.
    std::vector<int> order;
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        const auto& program = library().getProgramData (n);
        EXPECT_EQ (program.getProgramInformation().getProgrammer(), "by " + program.getProgramName().trim());
        order.push_back (program.getProgramName().trim().substring (1).getIntValue());
    }
    return order;
}

// Counts the actions of one type in the current transaction. Call it before undoing, since
// afterwards that transaction is no longer the one to look at.
template <class Action>
int countActions()
{
    juce::Array<const juce::UndoableAction*> actions;
    undoManager().getActionsInCurrentTransaction (actions);
    int count = 0;
    for (const auto* action : actions)
        if (dynamic_cast<const Action*> (action) != nullptr)
            ++count;
    return count;
}

juce::var programListItem (std::initializer_list<int> rows)
{
    ui::ProgramListDragItem item (ui::programListDragItemType);
    for (const int row : rows)
        item.addIndex (row);
    return item.toVar();
}

// Each entry is a key that joins pack and program, (pack << 10) + program, whereas the entries of
// a program list item are plain row numbers.
juce::var presetItem (std::initializer_list<int> keys)
{
    ui::PresetDataDragItem item (ui::presetDataDragItemType);
    for (const int key : keys)
        item.addIndex (key);
    return item.toVar();
}

using ProgramSender = testsupport::RecordingEditBufferSender;

class ProgramListControllerTest : public ::testing::Test
{
protected:
    // Tests also call this halfway through to start again from named programs. The history is
    // cleared last, so canUndo then speaks only of what follows. Favourites and installed packs
    // are not reset.
    void SetUp() override
    {
        nameEveryProgram();
        undoManager().clearUndoHistory();
    }

    // Moves go by the gap in insertionIndex and copies by the row under the pointer; -1 means that
    // the pointer gives no such place. The result is the rows to select afterwards, or empty when
    // the drop was refused.
    std::optional<std::vector<int>> dropItem (const juce::var& description, int insertionIndex, int rowUnderPointer,
                                              bool copy = false)
    {
        return dropHandler.apply (description, DropPlace { 200, insertionIndex, rowUnderPointer, copy });
    }

    // The handler is built from the controller and the row map, so it has to be declared after
    // both.
    r58417_ui::ProgramListController controller { library() };
    ProgramListIndexMap rowMap;
    ui::ProgramListDropHandler dropHandler { controller, rowMap };
};

TEST_F (ProgramListControllerTest, AMoveIsOneUndoStepAndFavouritesFollowTheirPrograms)
{
    // The gap is counted before the dragged rows are taken out: rows 2 and 3 dropped at gap 6 end
    // up at 4 and 5. One action is expected for each row whose program changes, which is rows 2 to
    // 5, so 4; moving row 7 to gap 2 changes rows 2 to 7, so 6.
    struct Case
    {
        const char* name;
        std::initializer_list<int> dragged;
        int insertionIndex;
        std::vector<int> selection;
        int programActions;
    };
    const Case cases[] = {
        { "TwoRowsDown", { 2, 3 }, 6, { 4, 5 }, 4 },
        { "OneRowUp", { 7 }, 2, { 2 }, 6 },
        { "FirstRowToTheEnd", { 0 }, 200, { 199 }, 200 },
        { "ScatteredRowsToTheTop", { 150, 3, 40 }, 0, { 0, 1, 2 }, 151 },
    };
    // Favourites on moved and unmoved programs; 250 names no row (read from a file).
    const int favourites[8] = { 0, 2, 3, 7, 150, 199, 100, 250 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        for (int slot = 0; slot < 8; ++slot)
            library().getFavoriteData().setFavorite (0, slot, favourites[slot]);

        // The full order comes from the same planning class that orders a drop, while the
        // selections in the table are written out by hand as an independent check.
        std::vector<int> expected (200);
        std::iota (expected.begin(), expected.end(), 0);
        const std::list<int> rows (expected.begin(), expected.end());
        ui::DragInsertOrder plan (rows);
        expected = plan.calculate (c.insertionIndex, c.dragged);

        const auto selection = dropItem (programListItem (c.dragged), c.insertionIndex, -1);
        ASSERT_TRUE (selection.has_value());
        EXPECT_EQ (*selection, c.selection);
        EXPECT_EQ (shownOrder(), expected);

        EXPECT_EQ (undoManager().getUndoDescription(), "DragInsert");
        EXPECT_EQ (countActions<r58417_action::SetProgramDataAction>(), c.programActions);
        int remapped = 0;
        for (int slot = 0; slot < 8; ++slot)
        {
            const int program = favourites[slot];
            const auto at = std::find (expected.begin(), expected.end(), program);
            // A favourite follows its program to the new row, and one that names no row falls back
            // to 0. In the first case 2 becomes 4, 3 becomes 5 and 250 becomes 0, so three
            // favourite actions are expected.
            const int row = at == expected.end() ? 0 : (int) (at - expected.begin());
            EXPECT_EQ (library().getFavoriteData().getFavorite (0, slot), row) << "slot " << slot;
            if (row == program)
                continue;
            ++remapped;
            // Leaves out 250, which has no program whose name could be compared.
            if (program < 200)
            {
                EXPECT_EQ (library().getProgramData (row).getProgramName().trim(), programName (program));
            }
        }
        EXPECT_EQ (countActions<r58417_action::SetFavoriteParameterAction>(), remapped);

        // One undo step gives everything back.
        ASSERT_TRUE (undoManager().undo());
        // Nothing is left to undo, so programs and favourites were recorded in the same step. The
        // undo also has to bring back the 250 that had been replaced by 0.
        EXPECT_FALSE (undoManager().canUndo());
        std::vector<int> ascending (200);
        std::iota (ascending.begin(), ascending.end(), 0);
        EXPECT_EQ (shownOrder(), ascending);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ (library().getFavoriteData().getFavorite (0, slot), favourites[slot]);
    }
}

TEST_F (ProgramListControllerTest, DroppingARowOntoItsOwnPlaceLeavesNoUndoStep)
{
    // Gaps 5 and 6 are the two sides of row 5, so neither moves anything. The drop is still
    // accepted and returns its selection, but it must not leave an empty undo step.
    for (const int gap : { 5, 6 })
    {
        SCOPED_TRACE (gap);
        const auto selection = dropItem (programListItem ({ 5 }), gap, -1);
        ASSERT_TRUE (selection.has_value());
        EXPECT_EQ (*selection, std::vector<int> { 5 });
        EXPECT_FALSE (undoManager().canUndo());
    }
}

TEST_F (ProgramListControllerTest, CopiesWithTheAltKeyTakeTheProgramsAsTheyWereBeforeTheDrop)
{
    // Three programs onto row 198: the block moves up to end at the last row.
    auto selection = dropItem (programListItem ({ 10, 11, 12 }), -1, 198, true);
    ASSERT_TRUE (selection.has_value());
    EXPECT_EQ (*selection, (std::vector<int> { 197, 198, 199 }));
    EXPECT_EQ (undoManager().getUndoDescription(), "DragCopy");
    EXPECT_EQ (countActions<r58417_action::SetProgramDataAction>(), 3);
    // The block would need rows 198 to 200, so it starts one row earlier. Row 197 then holds
    // program 10, hence the 187.
    for (const int row : { 197, 198, 199 })
        EXPECT_EQ (library().getProgramData (row).getProgramName().trim(), programName (row - 187));

    // Overlapping source and target: every copy is of the program as it was.
    SetUp();
    dropItem (programListItem ({ 10, 11, 12 }), -1, 11, true);
    auto order = shownOrder();
    // Rows 11 to 13 receive programs 10, 11 and 12. Copying straight from the live rows would
    // spread program 10 over all three, because row 11 is overwritten before it is read.
    EXPECT_EQ (std::vector<int> (order.begin() + 10, order.begin() + 14), (std::vector<int> { 10, 10, 11, 12 }));
    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (shownOrder()[12], 12);

    // A program onto its own row still records its copy.
    SetUp();
    selection = dropItem (programListItem ({ 4 }), -1, 4, true);
    // Unlike a move onto its own place, this copy does leave an undo step, although the order
    // stays the same.
    EXPECT_EQ (*selection, std::vector<int> { 4 });
    EXPECT_EQ (undoManager().getUndoDescription(), "DragCopy");
    EXPECT_EQ (countActions<r58417_action::SetProgramDataAction>(), 1);
    EXPECT_EQ (shownOrder()[4], 4);
}

TEST_F (ProgramListControllerTest, PresetProgramsAreCopiedFromTheirPackAndCutAtTheLastRow)
{
    for (int pack = 0; pack < 2; ++pack)
    {
        r58417_data::PresetData preset;
        // The names hold both pack and program, so "K1-5" shows that neither half of the key was
        // mixed up.
        for (int n = 0; n < 200; ++n)
            preset.getProgramData (n).setProgramName ("K" + juce::String (pack) + "-" + juce::String (n));
        r58417_data::DataCenter::getInstance()->getPresetLibrary().addPresetData (preset);
    }

    // Key 0x405: program 5 of pack 1.
    auto selection = dropItem (presetItem ({ 0x405 }), -1, 20);
    ASSERT_TRUE (selection.has_value());
    EXPECT_EQ (*selection, std::vector<int> { 20 });
    EXPECT_EQ (library().getProgramData (20).getProgramName().trim(), "K1-5");
    EXPECT_EQ (undoManager().getUndoDescription(), "DragCopyPreset");

    // Five programs onto row 197: only the first three fit.
    SetUp();
    selection = dropItem (presetItem ({ 0, 1, 2, 3, 4 }), -1, 197);
    // Here the block stays where it was dropped and loses its end, where a copy within the list is
    // moved up instead. Programs 3 and 4 would need rows 200 and 201 and are left out, and row 196
    // above stays untouched.
    EXPECT_EQ (*selection, (std::vector<int> { 197, 198, 199 }));
    EXPECT_EQ (countActions<r58417_action::SetProgramDataAction>(), 3);
    EXPECT_EQ (library().getProgramData (199).getProgramName().trim(), "K0-2");
    EXPECT_EQ (library().getProgramData (196).getProgramName().trim(), programName (196));

    // A key of pack 64 does not wrap around to pack 0: with two packs installed it finds none and
    // copies the spare pack's program.
    SetUp();
    // The key is 65541; cut to 16 bits it would be 5, which is program 5 of pack 0, and the name
    // would be "K0-5" instead of the default one.
    dropItem (presetItem ({ ui::PresetDataDragItem::makeKey (64, 5) }), -1, 30);
    EXPECT_EQ (library().getProgramData (30).getProgramName(), r58417_data::ProgramData().getProgramName());
}

TEST_F (ProgramListControllerTest, DropsWithoutAPlaceOrOfAnotherKindChangeNothing)
{
    struct Case
    {
        const char* name;
        juce::var description;
        int insertionIndex, rowUnderPointer;
        bool copy;
    };
    // The first three cases each give the place that their kind of drop does not use: a move has a
    // row but no gap, and the copies have a gap but no row. The last two have both places, so they
    // are refused for their description alone.
    const Case cases[] = {
        { "MoveBesideTheList", programListItem ({ 1 }), -1, 3, false },
        { "CopyBelowTheRows", programListItem ({ 1 }), 4, -1, true },
        { "PresetBelowTheRows", presetItem ({ 1 }), 4, -1, false },
        { "Favourite", juce::Array<juce::var> { ui::favoriteDataDragItemType, 0, 1 }, 4, 4, false },
        { "Text", juce::var ("ProgramListDragItem"), 4, 4, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (dropItem (c.description, c.insertionIndex, c.rowUnderPointer, c.copy).has_value());
        EXPECT_FALSE (undoManager().canUndo());
    }

    // The kind follows from the type of the description, so an item without any rows still counts
    // as a program list item.
    EXPECT_EQ (dropHandler.getDropKind (programListItem ({})), ui::ProgramListDropHandler::DropKind::programListItem);
    EXPECT_EQ (dropHandler.getDropKind (presetItem ({ 3 })), ui::ProgramListDropHandler::DropKind::presetItem);
    EXPECT_EQ (dropHandler.getDropKind (cases[3].description), ui::ProgramListDropHandler::DropKind::none);
}

TEST_F (ProgramListControllerTest, ASingleSelectedProgramBecomesCurrentAndIsSentAgainOnRefresh)
{
    ProgramSender sender;
    auto* selection = ui::SelectedProgramStatus::getInstance();
    auto* current = CurrentProgramData::getInstance();

    // Setting the selection does not reach the controller in this test, so selectionChanged is
    // called by hand after each change.
    selection->setSelectedPrograms ({ 9 });
    controller.selectionChanged();
    EXPECT_EQ (current->getProgramKind(), CurrentProgramData::kindLibraryProgram);
    EXPECT_EQ (current->getProgramNumber(), 9);
    controller.selectionChanged();
    EXPECT_EQ (sender.names.joinIntoString ("|"), "P009") << "designating the same program again sends nothing";

    controller.refreshCurrentProgram();
    EXPECT_EQ (sender.names.joinIntoString ("|"), "P009|P009") << "a refresh designates it anew";

    // With two programs selected there is no single one to make current, so the current program is
    // given up, and a refresh does not bring the old one back.
    selection->setSelectedPrograms ({ 9, 10 });
    controller.selectionChanged();
    EXPECT_FALSE (current->hasProgram());
    controller.refreshCurrentProgram();
    EXPECT_FALSE (current->hasProgram());

    selection->setSelectedPrograms ({});
    controller.selectionChanged();
    EXPECT_FALSE (current->hasProgram());
    // Still the two sends from above: losing the current program sends nothing.
    EXPECT_EQ (sender.names.size(), 2);
}
} // namespace
