#pragma once

#include "app/LibraryEditAction.h"
#include "data/LibraryData.h"

namespace r58417_action
{
// Replaces the whole open library (every program with its texts, the favourites, the user scales
// and octaves with their texts).
class SetLibraryDataAction : public LibraryEditAction
{
public:
    explicit SetLibraryDataAction (const r58417_data::LibraryData& newLibrary);
    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 213232; }

private:
    r58417_data::LibraryData newLibrary;
    r58417_data::LibraryData savedLibrary;
};
} // namespace r58417_action
