#include "ui/DragInsertOrder.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace ui
{
const std::vector<int>& DragInsertOrder::calculate (int insertionIndex, const std::vector<int>& dragged)
{
    newOrder.clear();
    draggedPositions.clear();

    // The rows that stay, and the gap counted among them: the given gap less the dragged rows that
    // stood before it.
    const std::set<int> isDragged (dragged.begin(), dragged.end());
    std::vector<int> staying;
    staying.reserve (rows.size());
    int gap = insertionIndex;
    for (const int row : rows)
    {
        if (isDragged.count (row) == 0)
            staying.push_back (row);
        else if ((int) staying.size() < gap)
            --gap;
    }

    const auto split = staying.begin() + std::clamp (gap, 0, (int) staying.size());
    newOrder.reserve (staying.size() + dragged.size());
    newOrder.insert (newOrder.end(), staying.begin(), split);
    for (const int row : dragged)
    {
        draggedPositions.push_back ((int) newOrder.size());
        newOrder.push_back (row);
    }
    newOrder.insert (newOrder.end(), split, staying.end());
    return newOrder;
}
} // namespace ui
