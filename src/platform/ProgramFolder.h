#pragma once

#include <juce_core/juce_core.h>

namespace platform
{
// The folder of the program's own files (preferences, marker files, installed preset packs):
// "ZARN quillotan Tonvarium" in $XDG_CONFIG_HOME, or in ~/.config when that is unset or not an
// absolute path. Created, with any missing parent, every time it is asked for. The empty file when
// no path can be formed.
juce::File getProgramFolder();

// The same path for the given environment values, without creating anything.
juce::File getProgramFolderPath (const juce::String& xdgConfigHome, const juce::String& home);

extern const char* const programFolderName;
} // namespace platform
