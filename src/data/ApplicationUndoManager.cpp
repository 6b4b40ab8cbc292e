/*
 * Hands the start-up limits to JUCE's undo manager, which adds up the getSizeInUnits values of the
 * stored actions.
 */
#include "data/ApplicationUndoManager.h"

namespace application
{
ApplicationUndoManager::ApplicationUndoManager() = default;
ApplicationUndoManager::~ApplicationUndoManager() = default;

void ApplicationUndoManager::applyStartUpLimits()
{
    // Nine whole-library replacements of 213232 units make 1919088 and fit; a tenth exceeds the
    // limit but is kept, being among the last 20 transactions.
    setMaxNumberOfStoredUnits (startUpMaxStoredUnits, startUpMinTransactionsKept);
}
} // namespace application
