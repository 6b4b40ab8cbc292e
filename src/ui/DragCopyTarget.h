#pragma once

#include <map>
#include <vector>

namespace ui
{
// The plan of a copying drop onto a list of rows: which row receives which copy. Each drop makes a
// new one.
class DragCopyMapping
{
public:
    explicit DragCopyMapping (int numberOfRows) : numRows (numberOfRows) {}
    virtual ~DragCopyMapping() = default;

    // Target row to what is copied onto it.
    const std::map<int, int>& getTargetMap() const noexcept { return targetMap; }

protected:
    int numRows;
    std::map<int, int> targetMap;
};

// Programs of the list copied onto the rows from the drop row on (the Alt key held): a block that
// would run past the last row is moved up so that it ends there, keeping every copy.
class DragCopyTarget : public DragCopyMapping
{
public:
    using DragCopyMapping::DragCopyMapping;
    // Target row to source row.
    const std::map<int, int>& calculate (int row, const std::vector<int>& sources);
};

// Preset programs copied onto the rows from the drop row on: the block is cut at the last row.
class DragCopyPreset : public DragCopyMapping
{
public:
    using DragCopyMapping::DragCopyMapping;
    // Target row to preset key.
    const std::map<int, int>& calculate (int row, const std::vector<int>& items);
};
} // namespace ui
