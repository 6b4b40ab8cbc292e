#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace r58417_data
{
// How the user scale or octave being edited stores its edit buffer into the library as one undoable
// step. The undoable actions belong to the application frame, which installs its factory at
// start-up (tests install the same one); the data code only asks for an action and performs it.
class TuneEditActionFactory
{
public:
    virtual ~TuneEditActionFactory() = default;

    // An action that, when performed, stores the edit buffer as it is now into the slot.
    virtual std::unique_ptr<juce::UndoableAction> makeTuneScaleEditAction (int scaleIndex) = 0;
    virtual std::unique_ptr<juce::UndoableAction> makeTuneOctEditAction (int octaveIndex) = 0;

    // Message thread only. The installer removes itself (nullptr) before it is destroyed.
    static TuneEditActionFactory* getInstalled() noexcept { return installed; }
    static void install (TuneEditActionFactory* factory) noexcept { installed = factory; }

private:
    static inline TuneEditActionFactory* installed = nullptr;
};
} // namespace r58417_data
