#include "app/LibraryEditAction.h"

#include "data/DataEditStatus.h"

namespace r58417_action
{
void LibraryEditAction::notePerformed()
{
    auto* status = application::DataEditStatus::getInstance();
    savedEdited = status->isEdited();
    generationBefore = status->getGeneration();
    // A redo brings back the very state the first perform made.
    if (performedBefore)
        status->setGeneration (generationAfter);
    else
        generationAfter = status->advanceGeneration();
    performedBefore = true;
}

void LibraryEditAction::noteUndone()
{
    auto* status = application::DataEditStatus::getInstance();
    status->setGeneration (generationBefore);
    // An edited flag that was set without a save point (set directly) stays set.
    if (savedEdited)
        status->setEdited();
}
} // namespace r58417_action
