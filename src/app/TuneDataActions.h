#pragma once

#include "app/LibraryEditAction.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"

#include <array>

namespace r58417_action
{
// Base of the edits of one library user scale or user octave: perform keeps a copy of the slot
// (record, information texts and digest) and undo puts it back. units is the fixed size that the
// undo manager's limits count for the action.
template <class Tune, int units>
class TuneSlotAction : public LibraryEditAction
{
public:
    bool undo() override
    {
        // The tuning editor reloads its buffer from the library when it hears of the change.
        libraryTune() = savedTune;
        noteUndone();
        return true;
    }

    int getSizeInUnits() override { return units; }

protected:
    explicit TuneSlotAction (int slotToEdit) : slot (slotToEdit) {}

    Tune& libraryTune() const { return r58417_data::DataCenter::getInstance()->getLibraryData().getTune<Tune> (slot); }
    void saveLibraryTune() { savedTune = libraryTune(); }

    const int slot;

private:
    Tune savedTune;
};

// Replaces library user scale or user octave slot with a copy of the given one.
template <class Tune, int units>
class SetTuneDataAction : public TuneSlotAction<Tune, units>
{
public:
    SetTuneDataAction (int slotToSet, const Tune& tune) : TuneSlotAction<Tune, units> (slotToSet), newTune (tune) {}

    bool perform() override
    {
        this->saveLibraryTune();
        this->libraryTune() = newTune;
        this->notePerformed();
        return true;
    }

private:
    Tune newTune;
};

// Stores the edit buffer of the user scale or octave being edited, as it is when the action is
// made, into library slot and sends it to the instrument while the micro-tuning tab is shown.
template <class Current, int units>
class SetTuneEditAction : public TuneSlotAction<typename Current::EditedTune, units>
{
public:
    explicit SetTuneEditAction (int slotToSet) : TuneSlotAction<typename Current::EditedTune, units> (slotToSet)
    {
        Current::getInstance()->getEditData (editBytes.data());
    }

    bool perform() override
    {
        this->saveLibraryTune();
        auto* current = Current::getInstance();
        current->setEditData (editBytes.data());
        current->storeIntoLibrary (this->slot);
        this->notePerformed();
        return true;
    }

private:
    std::array<juce::uint8, Current::EditedTune::binarySize> editBytes {};
};

using SetTuneOctDataAction = SetTuneDataAction<r58417_data::TuneOctData, 180>;
using SetTuneOctEditAction = SetTuneEditAction<r58417_data::CurrentTuneOctData, 128>;
using SetTuneScaleDataAction = SetTuneDataAction<r58417_data::TuneScaleData, 868>;
using SetTuneScaleEditAction = SetTuneEditAction<r58417_data::CurrentTuneScaleData, 820>;
} // namespace r58417_action
