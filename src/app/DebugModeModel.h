#pragma once

#include "data/Singleton.h"

namespace r58417_application
{
// The developer and debug switches, turned on at start-up by marker files in the program's folder:
// "DeveloperMode_58417.txt" adds Save Preset to the File menu, "DebugMode.txt" the debug window to
// the Option menu. Lives until the process ends (not on the shutdown list).
class DebugModeModel : public Singleton<DebugModeModel>
{
public:
    bool isDeveloperMode() const noexcept { return developerMode; }
    bool isDebugMode() const noexcept { return debugMode; }

    void setDeveloperMode (bool on) noexcept { developerMode = on; }
    void setDebugMode (bool on) noexcept { debugMode = on; }

private:
    bool developerMode = false;
    bool debugMode = false;
};

inline constexpr const char* developerModeMarkerFileName = "DeveloperMode_58417.txt";
inline constexpr const char* debugModeMarkerFileName = "DebugMode.txt";

// Turns each switch on when its marker file exists in the program's folder as a file (a folder of
// that name does not count). The contents are not read; the files are not looked at again.
void readMarkerFiles();
} // namespace r58417_application
