#pragma once

#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"

namespace ui
{
// The height of a program-list row, which its cell editors take too: the preference
// "ProgramListHeight" (start-up writes 25), 0 when it is missing.
inline int getProgramListRowHeight()
{
    return r58417_preferences::PreferencesData::getInstance()->getIntValue (r58417_preferences::keys::programListHeight, 0);
}
} // namespace ui
