#pragma once

#include "data/Singleton.h"

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
// The single undo manager of the program; it owns the performed edit actions, grouped in named
// transactions. It starts with the framework's limits; start-up raises them with applyStartUpLimits.
class ApplicationUndoManager : public juce::UndoManager,
                               public Singleton<ApplicationUndoManager>,
                               public juce::DeletedAtShutdown
{
public:
    static constexpr int startUpMaxStoredUnits = 2000000;
    static constexpr int startUpMinTransactionsKept = 20;

    ApplicationUndoManager();
    ~ApplicationUndoManager() override;

    // Up to 2000000 units; the oldest transactions go first, but never below the last 20.
    void applyStartUpLimits();

    JUCE_DECLARE_NON_COPYABLE (ApplicationUndoManager)
};
} // namespace application
