#include "app/ApplicationMenuCommands.h"

#include "data/ApplicationUndoManager.h"

namespace r58417_menu
{
bool ApplicationMenuCommands::performEditUndo()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    return undoManager->canUndo() && undoManager->undo();
}

bool ApplicationMenuCommands::performEditRedo()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    return undoManager->canRedo() && undoManager->redo();
}

bool ApplicationMenuCommands::performEditCut() { return false; }
bool ApplicationMenuCommands::performEditCopy() { return false; }
bool ApplicationMenuCommands::performEditPaste() { return false; }
bool ApplicationMenuCommands::performEditClear() { return false; }
bool ApplicationMenuCommands::performEditProgramTuning() { return false; }
} // namespace r58417_menu
