#include "app/CommandLineProcessor.h"

#include "app/ApplicationStartupProcess.h"
#include "app/FileAccessProcessor.h"
#include "app/FileDiscardChecker.h"
#include "app/FileErrorAlerts.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "files/FileExtensions.h"
#include "platform/CommandLineText.h"

namespace r58417_application
{
namespace
{
// A token as a path: an absolute one as it stands (the platform and a later launch hand over
// absolute paths), anything else taken in the working directory, as the file class would.
juce::File fileOf (const juce::String& token)
{
    return juce::File::isAbsolutePath (token) ? juce::File (token) : juce::File::getCurrentWorkingDirectory().getChildFile (token);
}
} // namespace

void CommandLineProcessor::process (const juce::String& commandLine)
{
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;

    const auto tokens = platform::splitCommandLine (commandLine);
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (token.startsWith ("-NS"))
        {
            ++i; // the option's value
            continue;
        }
        if (token.startsWith ("-"))
            continue;

        // The extension is the last path component's part from its last "." on.
        const auto name = token.fromLastOccurrenceOf ("/", false, false);
        const auto extension = name.containsChar ('.') ? name.fromLastOccurrenceOf (".", true, false) : juce::String();
        if (extension.equalsIgnoreCase (r58417_file::libraryFileExtension))
            return openLibrary (fileOf (token));
        if (extension.equalsIgnoreCase (r58417_file::programFileExtension))
            return loadProgram (fileOf (token));
        if (extension.equalsIgnoreCase (r58417_file::presetFileExtension))
            return importPreset (fileOf (token));
    }
}

void CommandLineProcessor::openLibrary (const juce::File& file)
{
    // Before anything else, so that no automatic receive follows even when the user cancels.
    startup.setFileOpened();
    if (application::FileDiscardChecker().check() != 0)
        return;
    if (const int code = FileAccessProcessor().loadLibrary (file); code != 0)
        showReadErrorAlert (code);
}

void CommandLineProcessor::loadProgram (const juce::File& file)
{
    startup.setFileOpened();
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    if (selection->getNumSelectedPrograms() < 1)
        return;
    if (const int code = FileAccessProcessor().loadProgram (file, selection->getSelectedProgram (0)); code != 0)
        showReadErrorAlert (code);
}

void CommandLineProcessor::importPreset (const juce::File& file)
{
    // A preset pack does not prevent the automatic receive.
    if (const int code = FileAccessProcessor().importPreset (file); code != 0)
        showReadErrorAlert (code);
}
} // namespace r58417_application
