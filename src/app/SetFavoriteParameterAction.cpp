/*
 * Writes a program number into one favourite slot and remembers the number it replaces, which undo
 * writes back. Both directions test the place first.
 */
#include "app/SetFavoriteParameterAction.h"

#include "data/DataCenter.h"

namespace r58417_action
{
namespace
{
r58417_data::FavoriteData& favorites() { return r58417_data::DataCenter::getInstance()->getLibraryData().getFavoriteData(); }
} // namespace

SetFavoriteParameterAction::SetFavoriteParameterAction (int bankNumber, int slotNumber, int number)
    : bank (bankNumber), slot (slotNumber), newProgramNumber (number)
{
}

bool SetFavoriteParameterAction::isValidPlace() const noexcept
{
    return bank >= 0 && bank < r58417_data::FavoriteData::numBanks && slot >= 0 && slot < r58417_data::FavoriteData::numSlots;
}

bool SetFavoriteParameterAction::perform()
{
    // Returns true although nothing is changed, because JUCE's undo manager takes false as a
    // failed action.
    if (! isValidPlace())
        return true;
    oldProgramNumber = favorites().getFavorite (bank, slot);
    favorites().setFavorite (bank, slot, newProgramNumber);
    notePerformed();
    return true;
}

bool SetFavoriteParameterAction::undo()
{
    // Without this test, undo would write the initial 0 of oldProgramNumber to a place that
    // perform had skipped.
    if (! isValidPlace())
        return true;
    favorites().setFavorite (bank, slot, oldProgramNumber);
    noteUndone();
    return true;
}
} // namespace r58417_action
