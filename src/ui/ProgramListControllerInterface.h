#pragma once

#include <map>
#include <vector>

namespace ui
{
// What the program list changes in the library: the current program that follows the selection,
// and the three drop edits. The list's table component calls it; rows and programs are library
// program numbers.
class ProgramListControllerInterface
{
public:
    virtual ~ProgramListControllerInterface() = default;

    // The selection changed.
    virtual void selectionChanged() = 0;
    // After any edit, undo or redo, and when the program list is shown again: designate anew.
    virtual void refreshCurrentProgram() = 0;
    // newOrder[i] is the program that is to stand at row i.
    virtual void dragInsert (const std::vector<int>& newOrder) = 0;
    // Target row to the program copied onto it.
    virtual void dragCopy (const std::map<int, int>& targetToSource) = 0;
    // Target row to the preset program copied onto it, as a preset key (ui::PresetDataDragItem).
    virtual void dragCopyPreset (const std::map<int, int>& targetToPresetItem) = 0;
};
} // namespace ui
