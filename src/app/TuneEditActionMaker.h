#pragma once

#include "data/TuneEditActionFactory.h"

namespace r58417_action
{
// The frame's answer to the scale and octave being edited: their stores become
// SetTuneScaleEditAction and SetTuneOctEditAction.
class TuneEditActionMaker : public r58417_data::TuneEditActionFactory
{
public:
    std::unique_ptr<juce::UndoableAction> makeTuneScaleEditAction (int scaleIndex) override;
    std::unique_ptr<juce::UndoableAction> makeTuneOctEditAction (int octaveIndex) override;

    // Installs one process-lifetime maker (it holds no state); start-up calls it.
    static void install();
};
} // namespace r58417_action
