/*
 * Checks the arithmetic behind drops on the program list, without a window. DragInsertOrder works
 * out the new order of all rows when some are moved to a gap, and where the moved ones end up.
 * DragCopyTarget and DragCopyPreset map each destination row to the number copied there, and
 * differ in what happens at the end of the list. The planners can be used again, and each
 * calculation must start without traces of the last.
 */
#include "ui/DragCopyTarget.h"
#include "ui/DragInsertOrder.h"

#include <gtest/gtest.h>

#include <list>
#include <numeric>

namespace
{
std::list<int> rowsUpTo (int n)
{
    std::list<int> rows ((size_t) n);
    std::iota (rows.begin(), rows.end(), 0);
    return rows;
}

// 0 to n - 1 with the given first places replaced: the order a small change leaves behind.
std::vector<int> ascendingWith (int n, std::initializer_list<std::pair<int, int>> placeToRow)
{
    // Element i is the old row that stands at place i afterwards, the form in which calculate()
    // returns its order.
    std::vector<int> order ((size_t) n);
    std::iota (order.begin(), order.end(), 0);
    for (const auto& [place, row] : placeToRow)
        order[(size_t) place] = row;
    return order;
}

TEST (DragInsertOrder, DraggedRowsGoToTheGapCountedAmongTheRowsThatStay)
{
    struct Case
    {
        const char* name;
        std::vector<int> dragged;
        int insertionIndex;
        std::vector<int> order;
        std::vector<int> positions;
    };
    // The insertion index counts gaps in the list before the move, so the dragged rows above the
    // gap are subtracted. Rows 2 and 3 to gap 6 land at 6 - 2 = 4 and 5. For rows 2 and 4 to gap
    // 4, just row 2 lies above, so they land at 3 and 4. A row dropped on the gap above or below
    // itself stays put.
    const Case cases[] = {
        { "TwoRowsDown", { 2, 3 }, 6, ascendingWith (200, { { 2, 4 }, { 3, 5 }, { 4, 2 }, { 5, 3 } }), { 4, 5 } },
        { "OneRowUp", { 7 }, 2, ascendingWith (200, { { 2, 7 }, { 3, 2 }, { 4, 3 }, { 5, 4 }, { 6, 5 }, { 7, 6 } }), { 2 } },
        { "OntoItsOwnGap", { 5 }, 5, ascendingWith (200, {}), { 5 } },
        { "OntoTheGapBelowItself", { 5 }, 6, ascendingWith (200, {}), { 5 } },
        { "ScatteredRowsToTheTopInTheGivenOrder", { 9, 1, 5 }, 0,
          { 9, 1, 5, 0, 2, 3, 4, 6, 7, 8, 10, 11 }, { 0, 1, 2 } },
        { "GapAmongTheDraggedRows", { 2, 4 }, 4, { 0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11 }, { 3, 4 } },
        { "NothingDragged", {}, 3, ascendingWith (12, {}), {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The plan gets as many rows as the expected order has, 200 or 12 depending on the case.
        const auto rows = rowsUpTo ((int) c.order.size());
        ui::DragInsertOrder plan (rows);
        EXPECT_EQ (plan.calculate (c.insertionIndex, c.dragged), c.order);
        EXPECT_EQ (plan.getDraggedPositions(), c.positions);
    }

    // The first row to the end: every other row moves up one place.
    const auto rows = rowsUpTo (200);
    ui::DragInsertOrder plan (rows);
    // 200 is the gap after the last row. Row 0 lies above it, so it lands at 200 - 1 = 199.
    const auto& order = plan.calculate (200, { 0 });
    ASSERT_EQ (order.size(), 200u);
    EXPECT_EQ (order.front(), 1);
    EXPECT_EQ (order[198], 199);
    EXPECT_EQ (order.back(), 0);
    EXPECT_EQ (plan.getDraggedPositions(), std::vector<int> { 199 });

    // A second plan forgets the first.
    plan.calculate (0, { 3 });
    EXPECT_EQ (plan.getNewOrder()[0], 3);
    EXPECT_EQ (plan.getDraggedPositions(), std::vector<int> { 0 });
}

TEST (DragCopyMappings, CopiesFromTheListMoveUpToFitAndPresetCopiesAreCut)
{
    using Map = std::map<int, int>;
    struct Case
    {
        const char* name;
        int row;
        std::vector<int> numbers;
        Map copyTarget, copyPreset;
    };
    // Three numbers on row 198 would need rows 198 to 200, one too many. DragCopyTarget moves the
    // start up to 200 - 3 = 197 and keeps all three; DragCopyPreset stays at 198 and drops the
    // third. No numbers give an empty map.
    const Case cases[] = {
        { "InTheMiddle", 5, { 20, 30, 40 }, { { 5, 20 }, { 6, 30 }, { 7, 40 } }, { { 5, 20 }, { 6, 30 }, { 7, 40 } } },
        { "NearTheEnd", 198, { 20, 30, 40 }, { { 197, 20 }, { 198, 30 }, { 199, 40 } }, { { 198, 20 }, { 199, 30 } } },
        { "FiveOnRow197", 197, { 1, 2, 3, 4, 5 },
          { { 195, 1 }, { 196, 2 }, { 197, 3 }, { 198, 4 }, { 199, 5 } }, { { 197, 1 }, { 198, 2 }, { 199, 3 } } },
        { "OntoTheLastRow", 199, { 7 }, { { 199, 7 } }, { { 199, 7 } } },
        { "OneOntoItself", 4, { 4 }, { { 4, 4 } }, { { 4, 4 } } },
        { "Nothing", 10, {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // 200 is the number of rows, so the last valid destination is 199.
        ui::DragCopyTarget target (200);
        EXPECT_EQ (target.calculate (c.row, c.numbers), c.copyTarget);
        ui::DragCopyPreset preset (200);
        EXPECT_EQ (preset.calculate (c.row, c.numbers), c.copyPreset);
        // Calculating again starts afresh.
        EXPECT_EQ (target.calculate (c.row, c.numbers), c.copyTarget);
        EXPECT_EQ (preset.calculate (c.row, c.numbers), c.copyPreset);
    }
}
} // namespace
