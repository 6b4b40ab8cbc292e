#pragma once

#include "app/LibraryEditAction.h"

namespace r58417_action
{
// Sets favourite (bank, slot) of the library to a program number. Only bank 0 with slots 0 to 7
// exists; an edit of any other place changes nothing.
class SetFavoriteParameterAction : public LibraryEditAction
{
public:
    SetFavoriteParameterAction (int bank, int slot, int newProgramNumber);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 20; }

private:
    bool isValidPlace() const noexcept;

    int bank;
    int slot;
    int newProgramNumber;
    int oldProgramNumber = 0;
};
} // namespace r58417_action
