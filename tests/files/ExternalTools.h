#pragma once

#include <juce_core/juce_core.h>

// Runs the independent tools (unzip, Python's zipfile, xmllint, md5sum) that check the files the
// program writes. Tests skip those checks cleanly where a tool is not installed.
namespace externaltools
{
bool isInstalled (const juce::String& program);

struct Run
{
    bool started = false;
    int exitCode = -1;
    juce::String output; // standard output and standard error
};

Run run (const juce::StringArray& arguments, int timeoutMilliseconds = 30000);

// Runs a Python 3 program given as text with the extra arguments.
Run runPython (const juce::String& program, const juce::StringArray& arguments = {});
} // namespace externaltools
