/*
 * Puts a quit request through two tests, the unsaved-edits check and the scan's idle flag, before
 * the caller's hook and the quit action run.
 */
#include "app/QuitRule.h"

#include "app/FileDiscardChecker.h"
#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

namespace r58417_application
{
namespace
{
std::function<void()>& quitAction()
{
    static std::function<void()> action;
    return action;
}
} // namespace

bool quitAfterUnsavedEditsQuestion (const std::function<void()>& beforeQuitting)
{
    if (application::FileDiscardChecker().check() != 0)
        return false;
    // Tested after the question, so a scan that began while the question was open still stops the
    // quit.
    if (! midi::deviceScanIdle.load())
        return false;
    if (beforeQuitting)
        beforeQuitting();
    quitApplication();
    return true;
}

void setQuitAction (std::function<void()> action) { quitAction() = std::move (action); }

void quitApplication()
{
    // An empty std::function tests false, which selects the framework's quit.
    if (auto& action = quitAction())
        action();
    else
        juce::JUCEApplicationBase::quit();
}
} // namespace r58417_application
