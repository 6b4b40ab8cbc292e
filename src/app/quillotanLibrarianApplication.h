#pragma once

#include "app/ApplicationStartupProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace platform
{
class SingleInstance;
}

// The application object: its start-up (language and fonts, preferences, the process-wide objects,
// the factory preset pack, the main window, the command line), the quit rules and the shutdown.
// One instance runs per user: a later launch hands its command line over and quits.
class quillotanLibrarianApplication : public juce::JUCEApplication
{
public:
    quillotanLibrarianApplication();
    ~quillotanLibrarianApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    // JUCE's own lock is machine-wide and passes no command line on; the program keeps its own
    // per-user lock instead (platform::SingleInstance).
    bool moreThanOneInstanceAllowed() override { return true; }

    // Starts with the launch's arguments (the framework's command-line text is not used: it quotes
    // only arguments with blanks and mangles quotes).
    void initialise (const juce::String& commandLine) override;
    void start (const juce::StringArray& arguments);
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    r58417_application::ApplicationStartupProcess& getStartupProcess() noexcept { return startupProcess; }
    // False before start-up has run, after a launch that handed its command line over, and after
    // shutdown.
    bool isRunning() const noexcept { return running; }

    // Start-up without the per-user instance lock (the in-process tests, which start the program
    // more than once in one process).
    static void setSingleInstanceEnabled (bool enabled) noexcept { singleInstanceEnabled = enabled; }

private:
    r58417_application::ApplicationStartupProcess startupProcess;
    std::unique_ptr<platform::SingleInstance> singleInstance;
    bool running = false;

    static inline bool singleInstanceEnabled = true;

    JUCE_DECLARE_NON_COPYABLE (quillotanLibrarianApplication)
};

namespace r58417_application
{
// The steps of start-up, in their order (the application's initialise runs them).
void onApplicationStart();
void detectLanguage();
void setUpDefaultFont();
void initializeApplication();
void finalizeApplication();
void onApplicationShutdown();
} // namespace r58417_application
