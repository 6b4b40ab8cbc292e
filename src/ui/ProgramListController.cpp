/*
 * Carries out the program list's edits and keeps the current program in step with the selection.
 * The selection is read from the shared selected-program status, which must be up to date before
 * selectionChanged() or refreshCurrentProgram() is called. Each drop method opens one named
 * transaction and then performs an undoable action for each program or favourite it writes, so a
 * single undo takes back the whole drop.
 */
#include "ui/ProgramListController.h"

#include "app/ProgramDataActions.h"
#include "app/SetFavoriteParameterAction.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"
#include "ui/DragItems.h"

#include <algorithm>
#include <memory>

namespace r58417_ui
{
namespace
{
using r58417_data::LibraryData;

// The one selected program, or -1 when none or several are selected.
int singleSelectedProgram()
{
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    return selection->getNumSelectedPrograms() == 1 ? selection->getSelectedProgram (0) : -1;
}

application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// The undo manager takes over the released pointer and with it the deletion of the action.
void perform (std::unique_ptr<juce::UndoableAction> action) { undoManager().perform (action.release()); }

void setProgram (int row, const r58417_data::ProgramData& program)
{
    perform (std::make_unique<r58417_action::SetProgramDataAction> (row, program));
}
} // namespace

ProgramListController::ProgramListController (LibraryData& libraryToEdit) : library (&libraryToEdit) {}

ProgramListController::~ProgramListController() = default;

void ProgramListController::selectionChanged()
{
    auto* current = r58417_data::CurrentProgramData::getInstance();
    // With none or several selected there is no current program, so an earlier one is dropped.
    if (const int program = singleSelectedProgram(); program >= 0)
        current->setLibraryProgram (program);
    else
        current->clear();
}

void ProgramListController::refreshCurrentProgram()
{
    // Cleared first, so the same program is designated (and sent) again.
    auto* current = r58417_data::CurrentProgramData::getInstance();
    current->clear();
    if (const int program = singleSelectedProgram(); program >= 0)
        current->setLibraryProgram (program);
}

void ProgramListController::dragInsert (const std::vector<int>& newOrder)
{
    undoManager().beginNewTransaction (dragInsertTransaction);
    // Rows are overwritten one by one, so the sources are read from a copy. Swapping rows 0 and 1
    // directly would leave program 1 in both.
    const LibraryData snapshot (*library);

    // An order longer than the library is cut off; a shorter one leaves the later rows alone.
    const auto rows = std::min (newOrder.size(), (size_t) LibraryData::numPrograms);
    for (size_t row = 0; row < rows; ++row)
        if (newOrder[row] != (int) row)
            setProgram ((int) row, snapshot.getProgramData (newOrder[row]));

    // A favourite keeps its program at the program's new row; one whose number names no row (read
    // from a file) goes to row 0.
    const auto moved = newOrder.begin() + (std::ptrdiff_t) rows;
    // With the order 1, 2, 0 a favourite of program 0 is found at position 2 and becomes 2. Slots
    // that are already right get no action.
    for (int slot = 0; slot < r58417_data::FavoriteData::numSlots; ++slot)
    {
        const int program = library->getFavoriteData().getFavorite (0, slot);
        const auto found = std::find (newOrder.begin(), moved, program);
        const int row = found == moved ? 0 : (int) (found - newOrder.begin());
        if (row != program)
            perform (std::make_unique<r58417_action::SetFavoriteParameterAction> (0, slot, row));
    }
}

void ProgramListController::dragCopy (const std::map<int, int>& targetToSource)
{
    undoManager().beginNewTransaction (dragCopyTransaction);
    const LibraryData snapshot (*library);
    for (const auto& [target, source] : targetToSource)
        setProgram (target, snapshot.getProgramData (source));
}

void ProgramListController::dragCopyPreset (const std::map<int, int>& targetToPresetItem)
{
    undoManager().beginNewTransaction (dragCopyPresetTransaction);
    auto& packs = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    for (const auto& [target, key] : targetToPresetItem)
    {
        // The key holds both a pack index and a program index. The sources come from the preset
        // packs, not from the rows being written, so no snapshot is taken.
        const auto& pack = packs.getPresetData (ui::PresetDataDragItem::getPackIndex (key));
        setProgram (target, pack.getProgramData (ui::PresetDataDragItem::getProgramIndex (key)));
    }
}
} // namespace r58417_ui
