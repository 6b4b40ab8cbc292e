/*
 * Runs the read for a dropped file and shows an alert when its code is not success. Each method
 * first applies its own condition, if it has one, and drops the file silently when that is not
 * met.
 */
#include "app/FileDropProcessor.h"

#include "app/FileAccessProcessor.h"
#include "app/FileDiscardChecker.h"
#include "app/FileErrorAlerts.h"
#include "data/SelectedProgramStatus.h"
#include "files/FileResultCodes.h"

namespace r58417_application
{
namespace
{
void alertOnFailure (int code)
{
    if (code != r58417_file::readNoError)
        showReadErrorAlert (code);
}
} // namespace

void FileDropProcessor::loadDroppedLibrary (const juce::File& file)
{
    // Any answer but 0 leaves the open library as it is.
    if (application::FileDiscardChecker().check() == 0)
        alertOnFailure (FileAccessProcessor().loadLibrary (file));
}

void FileDropProcessor::loadDroppedProgram (const juce::File& file)
{
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    // Stricter than the load dialog, which takes the first of several selected programs.
    if (selection->getNumSelectedPrograms() == 1)
        alertOnFailure (FileAccessProcessor().loadProgram (file, selection->getSelectedProgram (0)));
}

void FileDropProcessor::importDroppedPreset (const juce::File& file)
{
    alertOnFailure (FileAccessProcessor().importPreset (file));
}
} // namespace r58417_application
