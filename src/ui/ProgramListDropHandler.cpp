/*
 * Turns a drop on the program list into one controller call and the rows to select afterwards.
 * drop() reads the table's state into a DropPlace for apply(), which picks the plan from the kind
 * of drag and the copy key. Program moves and copies are planned in rows and translated to
 * programs just before the controller gets them, while the returned selection stays in rows.
 */
#include "ui/ProgramListDropHandler.h"

#include "ui/DragCopyTarget.h"
#include "ui/DragInsertOrder.h"
#include "ui/DragItems.h"

#include <list>
#include <numeric>

namespace ui
{
namespace
{
// Map keys are unique and sorted, so each target row comes out once, in ascending order.
std::vector<int> targetRows (const std::map<int, int>& targetMap)
{
    std::vector<int> rows;
    rows.reserve (targetMap.size());
    for (const auto& entry : targetMap)
        rows.push_back (entry.first);
    return rows;
}
} // namespace

ProgramListDropHandler::ProgramListDropHandler (ProgramListControllerInterface& controllerToUse,
                                                const ProgramListIndexMap& rowMapToUse)
    : programListDragType (programListDragItemType),
      presetDragType (presetDataDragItemType),
      controller (controllerToUse),
      rowMap (rowMapToUse)
{
}

ProgramListDropHandler::DropKind ProgramListDropHandler::getDropKind (const juce::var& description) const
{
    if (ProgramListDragItem::isProgramListDragItem (programListDragType, description))
        return DropKind::programListItem;
    if (PresetDataDragItem::isPresetDataDragItem (presetDragType, description))
        return DropKind::presetItem;
    return DropKind::none;
}

std::optional<std::vector<int>> ProgramListDropHandler::apply (const juce::var& description, const DropPlace& place)
{
    // A preset drag is looked at first, as the two kinds are told apart by their type names only.
    if (PresetDataDragItem::isPresetDataDragItem (presetDragType, description))
    {
        // A preset drop needs a row to land on; a gap between rows is not enough.
        if (place.rowUnderPointer < 0)
            return std::nullopt;
        DragCopyPreset plan (place.numRows);
        const auto& targets = plan.calculate (place.rowUnderPointer, PresetDataDragItem (description).getKeys());
        controller.dragCopyPreset (targets);
        return targetRows (targets);
    }

    if (! ProgramListDragItem::isProgramListDragItem (programListDragType, description))
        return std::nullopt;

    const ProgramListDragItem item (description);
    if (place.copyKeyHeld)
    {
        if (place.rowUnderPointer < 0)
            return std::nullopt;
        DragCopyTarget plan (place.numRows);
        const auto& targets = plan.calculate (place.rowUnderPointer, item.getIndices());
        // A second map, because the untranslated target rows are still needed for the selection.
        std::map<int, int> programs;
        for (const auto& [target, source] : targets)
            programs[rowMap.rowToProgram (target)] = rowMap.rowToProgram (source);
        controller.dragCopy (programs);
        return targetRows (targets);
    }

    if (place.insertionIndex < 0)
        return std::nullopt;
    // The plan starts from the identity order, 0 to numRows - 1. The jmax keeps a negative count
    // from turning into a huge unsigned size.
    std::list<int> rows ((size_t) juce::jmax (0, place.numRows));
    std::iota (rows.begin(), rows.end(), 0);
    DragInsertOrder plan (rows);
    auto order = plan.calculate (place.insertionIndex, item.getIndices());
    // An entry's position is its target row and stays; only the value, the row it came from,
    // becomes a program.
    for (auto& entry : order)
        entry = rowMap.rowToProgram (entry);
    controller.dragInsert (order);
    return plan.getDraggedPositions();
}

bool ProgramListDropHandler::drop (const juce::var& description, DraggableTableListBox& table)
{
    const DropPlace place { table.getNumRows(), table.getInsertionIndex(), table.getRowUnderPointer(), isCopyKeyHeld() };
    const auto selection = apply (description, place);
    if (! selection)
        return false;

    juce::SparseSet<int> rows;
    // A juce::Range excludes its end, so row 5 is added as 5 to 6.
    for (const int row : *selection)
        rows.addRange ({ row, row + 1 });
    // Comes after the edit, so that the selection change designates the programs now standing on
    // these rows.
    table.setSelectedRows (rows, juce::sendNotification);
    return true;
}

bool ProgramListDropHandler::isCopyKeyHeld() { return juce::ModifierKeys::getCurrentModifiers().isAltDown(); }
} // namespace ui
