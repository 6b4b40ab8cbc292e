/*
 * Creates the undoable actions for tuning edits and registers the object that does so. Making an
 * action already captures the edit buffer, so it must be made while the buffer holds the edit to
 * store.
 */
#include "app/TuneEditActionMaker.h"

#include "app/TuneDataActions.h"

namespace r58417_action
{
std::unique_ptr<juce::UndoableAction> TuneEditActionMaker::makeTuneScaleEditAction (int scaleIndex)
{
    return std::make_unique<SetTuneScaleEditAction> (scaleIndex);
}

std::unique_ptr<juce::UndoableAction> TuneEditActionMaker::makeTuneOctEditAction (int octaveIndex)
{
    return std::make_unique<SetTuneOctEditAction> (octaveIndex);
}

void TuneEditActionMaker::install()
{
    // The factory receives a bare pointer, so the maker has to outlive this call; being static, it
    // is also the same object on a repeated install.
    static TuneEditActionMaker maker;
    r58417_data::TuneEditActionFactory::install (&maker);
}
} // namespace r58417_action
