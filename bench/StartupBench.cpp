// The program's start as a user meets it: from the process being started to its main window being
// mapped on the display, with 1 and with 10 installed preset packs of 200 programs each. The
// configuration turns the automatic receive and the device search off, so no instrument is waited
// for; the window does not wait for them anyway.
//
// Each start gets a configuration folder of its own, made before the clock starts. The program is
// killed once its window shows, and its folder removed. Needs an X display (run it under xvfb-run).
//
// Goal, checked at the end from the median of each case: under 1 s with either number of packs.
#include "data/PresetData.h"
#include "files/FactoryPresetPack.h"
#include "files/PresetFile.h"
#include "files/PresetFileManager.h"

#include <benchmark/benchmark.h>
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Xlib last: its macros (None, Status, Bool) would clash with the framework's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace
{
constexpr int starts = 10;
constexpr double goalMilliseconds = 1000.0;
constexpr int windowTimeoutMilliseconds = 20000;

juce::File scratchRoot()
{
    static const auto folder = [] {
        auto f = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tonvarium-startup-bench");
        f.deleteRecursively();
        f.createDirectory();
        return f;
    }();
    return folder;
}

// A configuration folder as a user's would be after earlier runs: the preferences with the
// automatic receive and the device search off, and the packs installed by the program's own store.
juce::File makeConfiguration (int numberOfPacks, int run)
{
    const auto configHome = scratchRoot().getChildFile ("packs" + juce::String (numberOfPacks) + "-" + juce::String (run));
    configHome.deleteRecursively();
    const auto programFolder = configHome.getChildFile ("ZARN quillotan Tonvarium");
    programFolder.createDirectory();
    programFolder.getChildFile ("PreferencesData.xml")
        .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PreferencesData>\n"
                          "  <AutoReceive Value=\"0\"/>\n  <MidiPortAutoScan Value=\"0\"/>\n</PreferencesData>\n");

    // The store finds its folder through the environment the program will see.
    setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);
    delete r58417_file::PresetFileManager::getInstanceWithoutCreating();
    auto* store = r58417_file::PresetFileManager::getInstance();

    for (int i = 0; i < numberOfPacks; ++i)
    {
        auto pack = r58417_file::makeFactoryPresetPack();
        if (i > 0)
        {
            pack.getPresetInformation().setDataID ("Bench Pack " + juce::String (i));
            pack.getPresetInformation().setName ("Bench Pack " + juce::String (i));
        }
        const auto file = scratchRoot().getChildFile ("pack.qltnpreset");
        if (r58417_file::PresetFileWriter (&pack).write (file) != 0 || ! store->installPresetFile (file))
            return {};
    }
    delete r58417_file::PresetFileManager::getInstanceWithoutCreating();
    return configHome;
}

pid_t startProgram (const juce::File& configHome)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text (*entry);
        if (text.rfind ("XDG_CONFIG_HOME=", 0) != 0)
            environment.push_back (text);
    }
    environment.push_back ("XDG_CONFIG_HOME=" + configHome.getFullPathName().toStdString());

    std::vector<char*> envp;
    for (auto& text : environment)
        envp.push_back (text.data());
    envp.push_back (nullptr);

    std::string program (TONVARIUM_APPLICATION_PATH);
    char* argv[] = { program.data(), nullptr };
    pid_t pid = 0;
    return posix_spawn (&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

long windowProcess (Display* display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty (display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success
        && data != nullptr && format == 32 && count == 1)
        pid = (long) *reinterpret_cast<unsigned long*> (data);
    if (data != nullptr)
        XFree (data);
    return pid;
}

// Waits on the display's events until a top-level window of the process is mapped.
bool waitForWindow (Display* display, pid_t pid)
{
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (windowTimeoutMilliseconds);

    while (std::chrono::steady_clock::now() < deadline)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == MapNotify && windowProcess (display, event.xmap.window, pidAtom) == (long) pid)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
        pollfd connection { ConnectionNumber (display), POLLIN, 0 };
        if (left <= 0 || poll (&connection, 1, (int) left) < 0)
            break;
        int status = 0;
        if (waitpid (pid, &status, WNOHANG) == pid)
            return false; // ended without a window
    }
    return false;
}

// The median start of each case, for the goal.
std::map<int, double>& medianMilliseconds()
{
    static std::map<int, double> medians;
    return medians;
}

void StartToFirstWindow (benchmark::State& state)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        state.SkipWithError ("no X display (run under xvfb-run)");
        return;
    }
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    XSync (display, False);

    const auto numberOfPacks = (int) state.range (0);
    int run = 0;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto configHome = makeConfiguration (numberOfPacks, run++);
        if (configHome == juce::File())
        {
            state.SkipWithError ("the packs could not be installed");
            break;
        }

        const auto begin = std::chrono::steady_clock::now();
        const auto pid = startProgram (configHome);
        const bool shown = pid > 0 && waitForWindow (display, pid);
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back (std::chrono::duration<double> (end - begin).count());
        state.SetIterationTime (seconds.back());

        if (pid > 0)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
        configHome.deleteRecursively();
        if (! shown)
        {
            state.SkipWithError ("the program showed no window");
            break;
        }
    }
    XCloseDisplay (display);

    if (! seconds.empty())
    {
        std::sort (seconds.begin(), seconds.end());
        const auto median = seconds[seconds.size() / 2] * 1000.0;
        medianMilliseconds()[numberOfPacks] = median;
        state.counters["median_ms"] = median;
    }
}

BENCHMARK (StartToFirstWindow)
    ->Arg (1)
    ->Arg (10)
    ->Unit (benchmark::kMillisecond)
    ->Iterations (starts)
    ->UseManualTime();
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scratchRoot().deleteRecursively();

    std::printf ("\nGoal (median of %d starts):\n", starts);
    bool met = ! medianMilliseconds().empty();
    for (const auto& [numberOfPacks, milliseconds] : medianMilliseconds())
    {
        const bool underGoal = milliseconds < goalMilliseconds;
        std::printf ("start to first window, %2d packs: %.0f ms (goal under %.0f ms) %s\n", numberOfPacks, milliseconds,
                     goalMilliseconds, underGoal ? "met" : "NOT MET");
        met = met && underGoal;
    }
    return met ? 0 : 1;
}
