#pragma once

#include "ui/DraggableTableListBox.h"
#include "ui/ProgramListControllerInterface.h"
#include "ui/ProgramListIndexMap.h"

#include <optional>
#include <vector>

namespace ui
{
// The program list's side of a drop: which drags it takes, which plan a drop makes (a move, a copy
// with the Alt key, or a copy of preset programs), the edit it hands to the controller and the rows
// selected afterwards.
class ProgramListDropHandler
{
public:
    enum class DropKind
    {
        none = 0,
        programListItem = 1,
        presetItem = 2
    };

    // Where a drop arrives, as the table gives it.
    struct DropPlace
    {
        int numRows = 0;
        int insertionIndex = -1;
        int rowUnderPointer = -1;
        bool copyKeyHeld = false; // the Alt key, read when the drop arrives
    };

    ProgramListDropHandler (ProgramListControllerInterface& controller, const ProgramListIndexMap& rowMap);

    // The drag types the list takes; its owner may assign others.
    juce::String programListDragType;
    juce::String presetDragType;

    // What kind of drag the description is; none for one the list refuses.
    DropKind getDropKind (const juce::var& description) const;

    // Hands the drop to the controller. The rows to select afterwards; nothing when the drop does
    // not apply (another kind of drag, or no row or gap under the pointer).
    std::optional<std::vector<int>> apply (const juce::var& description, const DropPlace& place);

    // The drop at the table's present insertion index and row under the pointer, with the Alt key as
    // it is held now; the rows it filled become the table's selection, with notification, so the
    // program selection and the current program follow.
    bool drop (const juce::var& description, DraggableTableListBox& table);

    static bool isCopyKeyHeld();

private:
    ProgramListControllerInterface& controller;
    const ProgramListIndexMap& rowMap;
};
} // namespace ui
