/*
 * Runs a child process behind two pipes, and lets a test program serve as its own child. start
 * keeps the parent's pipe ends; write feeds one, and readMore gathers the other into a buffer from
 * which readLine and readAll take their data. Waits for output or exit use poll with an absolute
 * deadline, so repeated attempts do not stretch the limit. A positive pid marks a child not yet
 * reaped; waitForExit and kill reap it and set pid back to -1. In the child, runHelperRole finds
 * the function that a HelperRole object registered.
 */
#include "support/PipedProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport
{
namespace
{
constexpr const char* helperOption = "--helper=";

std::map<juce::String, HelperRole::Function>& roles()
{
    // A function-local static exists from the first call on, so HelperRole objects in other source
    // files can register whatever the order of static initialisation.
    static std::map<juce::String, HelperRole::Function> registered;
    return registered;
}

juce::uint32 deadlineAfter (int milliseconds)
{
    return juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);
}

// Stops at 0, because poll takes a negative timeout as no limit: a deadline of 5000 asked about at
// 5200 gives 0, not -200.
int millisecondsUntil (juce::uint32 deadline)
{
    const auto now = juce::Time::getMillisecondCounter();
    return deadline > now ? (int) (deadline - now) : 0;
}

// Waits until the descriptor is readable (or closed); false when the deadline passed first.
bool waitReadable (int fd, juce::uint32 deadline)
{
    for (;;)
    {
        pollfd entry { fd, POLLIN, 0 };
        const int ready = poll (&entry, 1, millisecondsUntil (deadline));
        // A hang-up also makes poll return a positive count, so a closed pipe counts as readable
        // and the read that follows reports the end.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}
} // namespace

PipedProcess::PipedProcess() = default;

PipedProcess::~PipedProcess()
{
    if (pid > 0)
        waitForExit (5000);
    for (const int fd : { input, output })
        if (fd >= 0)
            close (fd);
}

bool PipedProcess::start (const juce::StringArray& arguments)
{
    if (pid > 0 || arguments.isEmpty())
        return false;

    // A child that ends before reading its input must not end the test with SIGPIPE.
    std::signal (SIGPIPE, SIG_IGN);

    int toChild[2] = { -1, -1 }, fromChild[2] = { -1, -1 };
    // Close-on-exec keeps the parent's ends out of the child. A child holding the write end of its
    // own input would never see that input end. The dup2 copies made below do not inherit the
    // flag.
    if (pipe2 (toChild, O_CLOEXEC) != 0)
        return false;
    if (pipe2 (fromChild, O_CLOEXEC) != 0)
    {
        close (toChild[0]);
        close (toChild[1]);
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, fromChild[1], STDOUT_FILENO);

    std::vector<std::string> texts;
    for (const auto& argument : arguments)
        texts.push_back (argument.toStdString());
    // The pointers are taken only once texts is complete, since a growing vector could move the
    // strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    pid_t child = -1;
    const int failed = posix_spawnp (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    // The child has its own copies by now. While the parent held the write end of the output open,
    // reading would never reach the end.
    close (toChild[0]);
    close (fromChild[1]);

    if (failed != 0)
    {
        close (toChild[1]);
        close (fromChild[0]);
        return false;
    }

    pid = child;
    input = toChild[1];
    output = fromChild[0];
    outputEnded = false;
    buffered.reset();
    return true;
}

bool PipedProcess::startHelper (const juce::String& role, const juce::StringArray& arguments)
{
    juce::StringArray all { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                            helperOption + role };
    all.addArray (arguments);
    return start (all);
}

bool PipedProcess::write (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    while (size > 0)
    {
        if (input < 0)
            return false;
        // A pipe may accept only part of the data, so the loop goes on from the first byte not yet
        // written.
        const auto written = ::write (input, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= (size_t) written;
    }
    return true;
}

bool PipedProcess::writeLine (const juce::String& text)
{
    const auto line = (text + "\n").toStdString();
    return write (line.data(), line.size());
}

void PipedProcess::closeInput()
{
    if (input >= 0)
        close (input);
    // With -1, later writes return false and the destructor does not close the descriptor again.
    input = -1;
}

bool PipedProcess::readMore (juce::uint32 deadline)
{
    if (outputEnded || output < 0 || ! waitReadable (output, deadline))
        return false;

    char bytes[4096];
    const auto count = read (output, bytes, sizeof (bytes));
    if (count <= 0)
    {
        // Here true means "try again", not that bytes arrived; the callers loop and check for
        // themselves.
        if (count < 0 && errno == EINTR)
            return true;
        outputEnded = true;
        return false;
    }
    buffered.append (bytes, (size_t) count);
    return true;
}

std::optional<juce::String> PipedProcess::readLine (int limitMilliseconds)
{
    const auto deadline = deadlineAfter (limitMilliseconds);
    for (;;)
    {
        const auto* bytes = static_cast<const char*> (buffered.getData());
        // With "ab\r\ncd" buffered, the line end is at i = 3: "ab" is returned, four bytes are
        // removed and "cd" stays. Text without a line end is never returned here, but readAll
        // still delivers it.
        for (size_t i = 0; i < buffered.getSize(); ++i)
            if (bytes[i] == '\n')
            {
                const auto line = juce::String::fromUTF8 (bytes, (int) i).trimCharactersAtEnd ("\r");
                buffered.removeSection (0, i + 1);
                return line;
            }

        if (! readMore (deadline))
            return std::nullopt;
    }
}

std::optional<juce::MemoryBlock> PipedProcess::readAll (int limitMilliseconds)
{
    const auto deadline = deadlineAfter (limitMilliseconds);
    while (readMore (deadline))
    {
    }
    // After a time-out the bytes read so far stay buffered, so a later call can carry on.
    if (! outputEnded)
        return std::nullopt;
    auto all = buffered;
    buffered.reset();
    return all;
}

std::optional<int> PipedProcess::waitForExit (int limitMilliseconds)
{
    if (pid <= 0)
        return std::nullopt;

    // A child that reads until its input ends can finish only after this.
    closeInput();
    const auto deadline = deadlineAfter (limitMilliseconds);

    // The process's end is waited on through a descriptor that becomes readable when it exits.
    const int exitFd = (int) syscall (SYS_pidfd_open, pid, 0);
    bool ended = false;
    if (exitFd >= 0)
    {
        ended = waitReadable (exitFd, deadline);
        close (exitFd);
    }
    else
    {
        while (readMore (deadline)) // without that descriptor: its output ends when it does
        {
        }
        ended = outputEnded;
    }

    if (! ended)
    {
        kill();
        return std::nullopt;
    }

    int status = 0;
    while (waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    pid = -1;
    // Death by a signal is reported as shells do it: SIGKILL, number 9, gives 137.
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}

void PipedProcess::kill()
{
    if (pid <= 0)
        return;
    ::kill (pid, SIGKILL);
    int status = 0;
    while (waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    pid = -1;
}

//==============================================================================
HelperRole::HelperRole (const char* name, Function function)
{
    roles()[name] = std::move (function);
}

std::optional<int> runHelperRole (int argc, char** argv)
{
    // An empty result tells the caller that no role was asked for, as opposed to a role that
    // returned 0.
    if (argc < 2 || ! juce::String (argv[1]).startsWith (helperOption))
        return std::nullopt;

    const auto name = juce::String (argv[1]).fromFirstOccurrenceOf (helperOption, false, false);
    const auto found = roles().find (name);
    if (found == roles().end())
    {
        std::fprintf (stderr, "no helper role \"%s\" in this test program\n", name.toRawUTF8());
        return 2;
    }

    juce::StringArray arguments;
    for (int i = 2; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    return found->second (arguments);
}

void helperAnswer (const juce::String& line)
{
    std::fputs ((line + "\n").toRawUTF8(), stdout);
    // Standard output to a pipe is fully buffered, so without the flush the answer could sit here
    // while the test waits for it.
    std::fflush (stdout);
}
} // namespace testsupport
