#include "app/ApplicationMenuCommands.h"

#include "app/CHBWClipboard.h"
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"
#include "data/SelectedTabStatus.h"
#include "ui/ModalDialogWindow.h"
#include "ui/ProgramTuningEditComponent.h"

#include <memory>

// Cut, Copy, Paste and Clear act on the program list only, so they check the tab themselves: a
// change of tab does not refresh the commands' enabled states. Every change of the library is one
// named undo step.

namespace r58417_menu
{
namespace
{
// The clipboard type of a program's container bytes, shared with other instances of the program.
const juce::String programClipboardType { "r58417_ProgramData" };

bool onProgramList() { return ui::SelectedTabStatus::getInstance()->isProgramListSelected(); }

r58417_data::LibraryData& openLibrary() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// The program at position 0 of the selection, or -1 when none is selected.
int firstSelectedProgram()
{
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    return selection->getNumSelectedPrograms() > 0 ? selection->getSelectedProgram (0) : -1;
}

bool putOnClipboard (int program)
{
    const auto container = openLibrary().getProgramData (program).serialize();
    return CHBWClipboard().setData (programClipboardType, container.getMemoryBlock());
}

// The Program Tuning dialog's content, which hands the chosen tuning out when the dialog deletes it.
class ProgramTuningDialogContent final : public ProgramTuningEditComponent
{
public:
    explicit ProgramTuningDialogContent (r58417_data::ProgramTuning& chosenTuning) : chosen (chosenTuning) {}
    ~ProgramTuningDialogContent() override { chosen = getProgramTuning(); }

private:
    r58417_data::ProgramTuning& chosen;
};
} // namespace

bool ApplicationMenuCommands::performEditUndo()
{
    auto* undo = application::ApplicationUndoManager::getInstance();
    return undo->canUndo() && undo->undo();
}

bool ApplicationMenuCommands::performEditRedo()
{
    auto* undo = application::ApplicationUndoManager::getInstance();
    return undo->canRedo() && undo->redo();
}

bool ApplicationMenuCommands::performEditCut() { return onProgramList() && cutSelectedProgram(); }

bool ApplicationMenuCommands::performEditCopy() { return onProgramList() && copySelectedProgram(); }

bool ApplicationMenuCommands::performEditPaste() { return onProgramList() && pasteProgram(); }

bool ApplicationMenuCommands::performEditClear() { return onProgramList() && clearSelectedPrograms(); }

bool ApplicationMenuCommands::copySelectedProgram()
{
    const int program = firstSelectedProgram();
    return program >= 0 && putOnClipboard (program);
}

bool ApplicationMenuCommands::cutSelectedProgram()
{
    const int program = firstSelectedProgram();
    // A program the clipboard refused would be lost: it stays.
    if (program < 0 || ! putOnClipboard (program))
        return false;

    undoManager().beginNewTransaction ("CutProgramData");
    undoManager().perform (std::make_unique<r58417_action::InitializeProgramDataAction> (program).release());
    return true;
}

bool ApplicationMenuCommands::pasteProgram()
{
    const int program = firstSelectedProgram();
    CHBWClipboard clipboard;
    if (program < 0 || ! clipboard.isDataAvailable (programClipboardType))
        return false;

    juce::MemoryBlock bytes;
    if (! clipboard.getData (programClipboardType, bytes))
        return false;

    // Bytes under our type that are not a program's container (another program's, a damaged or an
    // emptied clipboard) change nothing.
    r58417_data::ProgramData pasted;
    if (! pasted.deserialize (data::SerializedData (bytes.getData(), bytes.getSize())))
        return false;

    undoManager().beginNewTransaction ("PasteProgramData");
    undoManager().perform (std::make_unique<r58417_action::SetProgramDataAction> (program, pasted).release());
    return true;
}

bool ApplicationMenuCommands::clearSelectedPrograms()
{
    const auto programs = ui::SelectedProgramStatus::getInstance()->getSelectedPrograms();
    if (programs.empty())
        return false;

    // One transaction: the whole clear is one undo step.
    undoManager().beginNewTransaction ("ClearProgramData");
    for (const int program : programs)
        undoManager().perform (std::make_unique<r58417_action::InitializeProgramDataAction> (program).release());
    return true;
}

bool ApplicationMenuCommands::performEditProgramTuning()
{
    const int program = firstSelectedProgram();
    if (program < 0)
        return false;

    r58417_data::ProgramTuning chosen;
    const auto result = r58417_ui::runModalDialog (getLocalizedText ("ProgramTuningDialogTitle"), [&chosen] {
        return std::make_unique<ProgramTuningDialogContent> (chosen);
    });
    if (! result.has_value())
        return false;

    const int tuningIndex = chosen.getTuningIndex();
    if (*result == 1 && juce::isPositiveAndBelow (tuningIndex, r58417_data::ProgramData::numTuningIndices))
    {
        // A copy of the whole program, so that undo gives back the program as it was.
        auto tuned = openLibrary().getProgramData (program);
        tuned.setProgramTuningValue (r58417_data::ProgramData::tuningIndexToValue (tuningIndex));
        undoManager().beginNewTransaction ("PasteProgramData");
        undoManager().perform (std::make_unique<r58417_action::SetProgramDataAction> (program, tuned).release());
    }
    return true;
}
} // namespace r58417_menu
