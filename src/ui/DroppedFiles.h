#pragma once

#include <juce_core/juce_core.h>

// Files dropped from the desktop on the main component or the program pane: a library, a program or
// a preset pack, recognised by its extension in any letter case; everything else is ignored.
namespace ui
{
// While a modal dialog is open nothing is taken.
bool isInterestedInDroppedFiles (const juce::StringArray& files);

// Opens the first file of a known kind, in the order given, and ignores the rest.
void openDroppedFiles (const juce::StringArray& files);
} // namespace ui
