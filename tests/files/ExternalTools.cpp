/*
 * Finds a program on PATH, runs it as a child process and hands back its combined output and exit
 * code.
 */
#include "ExternalTools.h"

namespace externaltools
{
bool isInstalled (const juce::String& program)
{
    juce::StringArray folders;
    folders.addTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin"), ":", "");

    for (const auto& folder : folders)
        if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
            return true;

    return false;
}

Run run (const juce::StringArray& arguments, int timeoutMilliseconds)
{
    Run result;
    juce::ChildProcess process;

    // Returning here leaves started false and the exit code at -1, so a caller can tell a tool
    // that never ran from one that failed.
    if (arguments.isEmpty() || ! isInstalled (arguments[0])
        || ! process.start (arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;

    result.started = true;
    // The output is drained before the wait, since a child that fills the pipe would otherwise
    // block and never finish.
    result.output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (timeoutMilliseconds))
        result.exitCode = (int) process.getExitCode();
    else
        process.kill();

    return result;
}

Run runPython (const juce::String& program, const juce::StringArray& arguments)
{
    juce::StringArray all { "python3", "-c", program };
    all.addArray (arguments);
    return run (all);
}
} // namespace externaltools
