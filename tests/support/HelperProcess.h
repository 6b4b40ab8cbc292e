#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <sys/types.h>

namespace testsupport
{
// A test that needs a second real process starts this test program again in a helper role: a
// function registered under a name, run in place of the tests, whose return value is the exit
// status. Register with a namespace-scope object:
//   const testsupport::HelperRole role ("name", [] (const juce::StringArray& arguments) { ...; return 0; });
class HelperRole
{
public:
    using Function = std::function<int (const juce::StringArray& arguments)>;
    HelperRole (const char* name, Function function);
};

// Called by the test main: when the command line asks for a role, runs it and stores its status.
bool runHelperRoleIfAsked (int argc, char** argv, int& status);

// This test program started in a helper role, its standard output read through a pipe (its
// standard error stays the test's). The destructor kills a helper still running.
class HelperProcess
{
public:
    HelperProcess (const juce::String& role, const juce::StringArray& arguments);
    ~HelperProcess();

    bool isStarted() const noexcept { return pid > 0; }

    // Everything the helper writes to its standard output, read until it closes it (at its end).
    juce::String readAllOutput();

    // Waits for the helper's end: its exit status, or minus the signal that ended it.
    int waitForExit();

private:
    pid_t pid = -1;
    int output = -1;
    bool reaped = false;
    int exitStatus = 0;

    JUCE_DECLARE_NON_COPYABLE (HelperProcess)
};
} // namespace testsupport
