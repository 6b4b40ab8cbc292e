/*
 * Replaces the whole open library by assignment and holds two full copies, the new and the
 * replaced one, so undo and redo do not need the caller's object.
 */
#include "app/SetLibraryDataAction.h"

#include "data/DataCenter.h"

namespace r58417_action
{
SetLibraryDataAction::SetLibraryDataAction (const r58417_data::LibraryData& library) : newLibrary (library) {}

bool SetLibraryDataAction::perform()
{
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    savedLibrary = library;
    library = newLibrary;
    notePerformed();
    return true;
}

bool SetLibraryDataAction::undo()
{
    r58417_data::DataCenter::getInstance()->getLibraryData() = savedLibrary;
    noteUndone();
    return true;
}
} // namespace r58417_action
