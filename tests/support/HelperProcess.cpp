/*
 * Starts the running test program a second time and runs a registered function there in place of
 * the tests. The parent passes the option, the role name and the arguments on the command line; in
 * the child, runHelperRoleIfAsked looks the name up in the table that HelperRole objects fill.
 * Output returns through a pipe, the status through waitpid.
 */
#include "support/HelperProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport
{
namespace
{
constexpr const char* roleOption = "--helper-role";

std::map<std::string, HelperRole::Function>& roles()
{
    // Built at first use, so HelperRole objects of any source file can register during static
    // initialisation, whatever their order.
    static std::map<std::string, HelperRole::Function> table;
    return table;
}
} // namespace

HelperRole::HelperRole (const char* name, Function function)
{
    roles()[name] = std::move (function);
}

bool runHelperRoleIfAsked (int argc, char** argv, int& status)
{
    if (argc < 3 || std::string (argv[1]) != roleOption)
        return false;
    const auto found = roles().find (argv[2]);
    if (found == roles().end())
    {
        // An unknown role still counts as asked for, so the child ends with status 2 instead of
        // running the tests.
        status = 2;
        return true;
    }
    juce::StringArray arguments;
    for (int i = 3; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    status = found->second (arguments);
    return true;
}

HelperProcess::HelperProcess (const juce::String& role, const juce::StringArray& arguments)
{
    int pipeEnds[2];
    // Neither end survives the exec in the child; only the copy made on its standard output does,
    // as dup2 clears the flag.
    if (::pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return;

    std::vector<std::string> words { juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                         .getFullPathName()
                                         .toStdString(),
                                     roleOption, role.toStdString() };
    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());
    std::vector<char*> argv;
    // These pointers reach into the strings of words, which must not change until the spawn is
    // done.
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);
    if (::posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy (&actions);

    ::close (pipeEnds[1]);
    output = pipeEnds[0];
}

HelperProcess::~HelperProcess()
{
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid > 0 && ! reaped)
    {
        ::kill (pid, SIGKILL);
        waitForExit();
    }
    if (output >= 0)
        ::close (output);
}

juce::String HelperProcess::readAllOutput()
{
    std::string text;
    char buffer[4096];
    for (;;)
    {
        // A result of 0 means that no write end is open any more, which is why the constructor
        // closes the parent's own.
        const auto received = ::read (output, buffer, sizeof (buffer));
        if (received > 0)
            text.append (buffer, (size_t) received);
        else if (received == 0 || errno != EINTR)
            break;
    }
    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

int HelperProcess::waitForExit()
{
    if (pid <= 0)
        return -1;
    if (! reaped)
    {
        int state = 0;
        while (::waitpid (pid, &state, 0) < 0 && errno == EINTR)
        {
        }
        reaped = true;
        // Exit code 3 gives 3 and death by SIGKILL gives -9; later calls return the stored value.
        exitStatus = WIFEXITED (state) ? WEXITSTATUS (state) : WIFSIGNALED (state) ? -WTERMSIG (state) : -1;
    }
    return exitStatus;
}
} // namespace testsupport
