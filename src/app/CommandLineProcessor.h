#pragma once

#include <juce_core/juce_core.h>

namespace r58417_application
{
class ApplicationStartupProcess;

// One command line, of the launch or of a later launch handed over: split at blanks (double quotes
// group), options skipped ("-NS..." with the word after it, anything else beginning with "-"),
// and the first token naming a library, a program or a preset pack opened. A short-lived object.
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor (ApplicationStartupProcess& startupProcess) : startup (startupProcess) {}
    virtual ~CommandLineProcessor() = default;

    // Nothing while a modal dialog is open: the command line is not kept for later.
    void process (const juce::String& commandLine);

    void openLibrary (const juce::File& file);
    void loadProgram (const juce::File& file);
    void importPreset (const juce::File& file);

private:
    ApplicationStartupProcess& startup;
};
} // namespace r58417_application
