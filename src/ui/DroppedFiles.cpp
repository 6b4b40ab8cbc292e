/*
 * Sorts dropped paths by extension and passes one file to the matching loader. The interest test
 * and the drop use the same classification and the same modal-dialog check, so both follow one
 * rule.
 */
#include "ui/DroppedFiles.h"

#include "app/FileDropProcessor.h"
#include "data/ModalDialogState.h"
#include "files/FileExtensions.h"

namespace ui
{
namespace
{
enum class DroppedKind
{
    none,
    library,
    program,
    presetPack
};

// Looks at the path alone; the file is not opened, so its content plays no part.
DroppedKind kindOf (const juce::String& path)
{
    const auto extension = juce::File (path).getFileExtension();
    if (extension.equalsIgnoreCase (r58417_file::libraryFileExtension))
        return DroppedKind::library;
    if (extension.equalsIgnoreCase (r58417_file::programFileExtension))
        return DroppedKind::program;
    if (extension.equalsIgnoreCase (r58417_file::presetFileExtension))
        return DroppedKind::presetPack;
    return DroppedKind::none;
}

bool isModalDialogOpen() { return ui::ModalDialogState::getInstance()->isModalDialogOpen(); }
} // namespace

bool isInterestedInDroppedFiles (const juce::StringArray& files)
{
    if (isModalDialogOpen())
        return false;
    for (const auto& path : files)
        if (kindOf (path) != DroppedKind::none)
            return true;
    return false;
}

void openDroppedFiles (const juce::StringArray& files)
{
    // Checked again because a dialog may have opened since the drag was accepted.
    if (isModalDialogOpen())
        return;

    for (const auto& path : files)
    {
        const juce::File file (path);
        r58417_application::FileDropProcessor drops;
        // A known kind returns at once, whatever the loader made of the file; break leaves only
        // the switch and goes on to the next path. A text file, a program and a library dropped in
        // that order open just the program.
        switch (kindOf (path))
        {
            case DroppedKind::library: drops.loadDroppedLibrary (file); return;
            case DroppedKind::program: drops.loadDroppedProgram (file); return;
            case DroppedKind::presetPack: drops.importDroppedPreset (file); return;
            case DroppedKind::none: break;
        }
    }
}
} // namespace ui
