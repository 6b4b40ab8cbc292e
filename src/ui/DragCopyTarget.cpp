/*
 * Maps target rows to copied items, rebuilding targetMap on each call, so a returned reference
 * shows only the latest plan.
 */
#include "ui/DragCopyTarget.h"

#include <algorithm>

namespace ui
{
const std::map<int, int>& DragCopyTarget::calculate (int row, const std::vector<int>& sources)
{
    targetMap.clear();
    const int count = (int) sources.size();
    if (count == 0)
        return targetMap;

    // With 10 rows, 3 sources and a drop on row 9, start is min (9, 7) = 7 and rows 7 to 9 are
    // filled.
    const int start = std::min (row, numRows - count);
    for (int i = 0; i < count; ++i)
        targetMap[start + i] = sources[(size_t) i];
    return targetMap;
}

const std::map<int, int>& DragCopyPreset::calculate (int row, const std::vector<int>& items)
{
    targetMap.clear();
    const int available = (int) items.size();
    // With 10 rows, 5 items and a drop on row 8, count is 10 - 8 = 2, so only the first two items
    // are placed.
    const int count = row + available <= numRows ? available : numRows - row;
    for (int i = 0; i < count; ++i)
        targetMap[row + i] = items[(size_t) i];
    return targetMap;
}
} // namespace ui
