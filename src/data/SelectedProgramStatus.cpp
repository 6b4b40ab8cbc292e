/*
 * Holds the program selection and tells observers about a new one later, from the message loop.
 */
#include "data/SelectedProgramStatus.h"

namespace ui
{
SelectedProgramStatus::SelectedProgramStatus() = default;
SelectedProgramStatus::~SelectedProgramStatus() = default;

int SelectedProgramStatus::getSelectedProgram (int index) const
{
    if (index < 0 || index >= getNumSelectedPrograms())
    {
        jassertfalse;
        return -1;
    }
    return selectedPrograms[static_cast<size_t> (index)];
}

void SelectedProgramStatus::setSelectedPrograms (const std::vector<int>& programs)
{
    // getSelectedPrograms hands out this very vector, so a caller may pass it back; the copy is
    // then skipped.
    if (&programs != &selectedPrograms)
        selectedPrograms = programs;
    // Calls made before the pass runs share one pass.
    triggerAsyncUpdate();
}

void SelectedProgramStatus::handleAsyncUpdate()
{
    callListeners ([] (SelectedProgramStatusObserver& observer) { observer.selectedProgramStatusChanged(); });
}
} // namespace ui
