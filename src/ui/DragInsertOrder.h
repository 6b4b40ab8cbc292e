#pragma once

#include <list>
#include <vector>

namespace ui
{
// The plan of a moving drop: the rows in their new order after the dragged rows are taken out and
// put back, in the order given, at an insertion gap between rows.
class DragInsertOrder
{
public:
    // The rows in their present order; kept by reference, it must outlive the object.
    explicit DragInsertOrder (const std::list<int>& presentOrder) : rows (presentOrder) {}
    virtual ~DragInsertOrder() = default;

    // insertionIndex is the gap counted in the present order (0 before the first row, the number of
    // rows after the last). Entry i of the result is the row that is to stand at place i.
    const std::vector<int>& calculate (int insertionIndex, const std::vector<int>& dragged);

    const std::vector<int>& getNewOrder() const noexcept { return newOrder; }
    // Where the dragged rows stand in the new order, in the order they were given.
    const std::vector<int>& getDraggedPositions() const noexcept { return draggedPositions; }

private:
    const std::list<int>& rows;
    std::vector<int> newOrder;
    std::vector<int> draggedPositions;
};
} // namespace ui
