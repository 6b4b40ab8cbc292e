#pragma once

#include <juce_core/juce_core.h>

namespace r58417_application
{
// Files dropped on the main window, handed over one at a time by the main component (which refuses
// drops while a modal dialog is open). A failed read shows its alert. Message thread; a short-lived
// local object.
class FileDropProcessor
{
public:
    virtual ~FileDropProcessor() = default;

    // After the unsaved-edits question.
    void loadDroppedLibrary (const juce::File& file);
    // Only into a single selected program; with none or several selected the drop is ignored.
    void loadDroppedProgram (const juce::File& file);
    void importDroppedPreset (const juce::File& file);
};
} // namespace r58417_application
