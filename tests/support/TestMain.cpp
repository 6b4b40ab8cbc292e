// The GoogleTest main of every test program: a private HOME, JUCE's message manager, and an
// X error handler so that windows opened under a bare virtual display do not end the process.
// Started with "--helper-role NAME ...", the program plays that role instead of running tests.
#include "support/HelperProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <string>

namespace
{
int ignoreXError (Display*, XErrorEvent*) { return 0; }
int ignoreXIOError (Display*) { std::_Exit (3); }

// Each test process gets an empty home of its own, so no test reads or writes the real user's files.
std::string makePrivateHome()
{
    char pattern[] = "/tmp/tonvarium-test-XXXXXX";
    const char* dir = mkdtemp (pattern);
    if (dir == nullptr)
        std::abort();
    const std::string home (dir);
    const std::string config = home + "/.config";
    setenv ("HOME", home.c_str(), 1);
    setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
    juce::File (config).createDirectory();
    return home;
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto home = makePrivateHome();
    XSetErrorHandler (ignoreXError);
    XSetIOErrorHandler (ignoreXIOError);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        if (! testsupport::runHelperRoleIfAsked (argc, argv, result))
            result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }
    juce::File (home).deleteRecursively();
    return result;
}
