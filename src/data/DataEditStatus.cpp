/*
 * Derives the edited flag by comparing generation numbers; each change of it passes through
 * setFlag, which schedules the observers.
 */
#include "data/DataEditStatus.h"

namespace application
{
DataEditStatus::DataEditStatus() = default;
DataEditStatus::~DataEditStatus() = default;

void DataEditStatus::setEdited() { setFlag (true); }

void DataEditStatus::clearEdited() { setFlag (false); }

DataEditStatus::Generation DataEditStatus::advanceGeneration()
{
    // Counts on from the last number issued, not from the current one. After edit (1), save and
    // undo (0), a new edit gets 2; reusing 1 would make it look saved.
    currentGeneration = ++lastIssuedGeneration;
    setFlag (currentGeneration != savedGeneration);
    return currentGeneration;
}

void DataEditStatus::setGeneration (Generation generation)
{
    currentGeneration = generation;
    setFlag (currentGeneration != savedGeneration);
}

void DataEditStatus::markSaved()
{
    savedGeneration = currentGeneration;
    setFlag (false);
}

void DataEditStatus::setFlag (bool newValue)
{
    if (edited == newValue)
        return;
    edited = newValue;
    triggerAsyncUpdate();
}

void DataEditStatus::handleAsyncUpdate()
{
    // Copied once, so all observers of a pass get the same value.
    const bool value = edited;
    callListeners ([value] (DataEditStatusListener& listener) { listener.dataEditStatusChanged (value); });
}
} // namespace application
