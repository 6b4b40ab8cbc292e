#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <sys/types.h>

namespace testsupport
{
// A child process with pipes to its standard input and from its standard output; its standard
// error is the test's. Tests talk to it line by line or read all it writes, and wait on its
// output or its exit with a time limit, never by sleeping.
class PipedProcess
{
public:
    PipedProcess();
    // Closes its input and waits a moment for it to end; a process still running is killed.
    ~PipedProcess();

    // Starts the program (looked up in PATH) with the arguments; false when it cannot start.
    bool start (const juce::StringArray& arguments);

    // Starts this test program again in the role registered under the name (see HelperRole).
    bool startHelper (const juce::String& role, const juce::StringArray& arguments = {});

    bool isRunning() const noexcept { return pid > 0; }

    // Writes the text and a line end to its input; false when the input is closed.
    bool writeLine (const juce::String& text);
    bool write (const void* data, size_t size);
    void closeInput();

    // The next line of its output without the line end; nothing when the output ended or the
    // limit passed first.
    std::optional<juce::String> readLine (int limitMilliseconds = 10000);

    // All the rest of its output; nothing when the limit passed before it closed its output.
    std::optional<juce::MemoryBlock> readAll (int limitMilliseconds = 10000);

    // Closes its input and waits for it to end: its exit code, or nothing when it did not end
    // within the limit (it is killed then).
    std::optional<int> waitForExit (int limitMilliseconds = 10000);

    // Ends it at once (SIGKILL) and waits for that.
    void kill();

private:
    // Reads more of its output into the buffer; false at its end or when the deadline passed.
    bool readMore (juce::uint32 deadline);

    pid_t pid = -1;
    int input = -1, output = -1;
    bool outputEnded = false;
    juce::MemoryBlock buffered;

    JUCE_DECLARE_NON_COPYABLE (PipedProcess)
};

// A role this test program plays instead of running its tests, when started with
// "--helper=<name>" (PipedProcess::startHelper does). Register one with a static object in the
// test file:
//
//     const testsupport::HelperRole peer ("clipboard-peer", [] (const juce::StringArray& arguments) { ...; return 0; });
//
// The role runs with the message manager initialised; what it returns is the exit code.
class HelperRole
{
public:
    using Function = std::function<int (const juce::StringArray& arguments)>;
    HelperRole (const char* name, Function function);
};

// Runs the role named on the command line, if any (the test program's main calls this).
std::optional<int> runHelperRole (int argc, char** argv);

// Writes a line to standard output at once (helper roles answer the test this way).
void helperAnswer (const juce::String& line);
} // namespace testsupport
