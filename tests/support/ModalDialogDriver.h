#pragma once

// Drives modal dialogs from inside their modal loop. A test lists, in order, the dialogs it expects
// and what to do with each, then calls the code that runs the modal loop:
//
//     testsupport::ModalDialogDriver driver;
//     driver.expect ("Receive Library")
//         .waitUntil ([] (juce::Component& w) { return testsupport::findButton (w, "OK") != nullptr; })
//         .check ([] (juce::Component& w) { EXPECT_EQ (w.getHeight(), 193); })
//         .pressButton ("OK");
//     const int result = runTheDialog();
//
// A timer looks at the topmost modal component every few milliseconds. A step runs on the current
// modal component once its title matches, its conditions hold and its button is there and enabled;
// several steps may act on the same dialog. A modal component that no step expects fails the test
// and is dismissed. When the time limit passes, the test fails and every modal loop is ended, so a
// dialog that never closes cannot hang the suite. Steps that never ran fail the test when the driver
// is destroyed.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>
#include <functional>
#include <vector>

namespace testsupport
{
class ModalDialogDriver : private juce::Timer
{
public:
    using Condition = std::function<bool (juce::Component& dialog)>;
    using Check = std::function<void (juce::Component& dialog)>;

    class Step
    {
    public:
        // Holds off the step until the condition is true (the dialog may change asynchronously).
        Step& waitUntil (Condition condition);
        // Runs when the step is ready, before its action; use EXPECT_* inside.
        Step& check (Check check);
        // The action: press the button with this text, component name or component ID.
        Step& pressButton (const juce::String& textOrName);
        // The action: the Escape key, sent through the dialog's window as a user would press it.
        Step& pressEscape();
        // The action: anything else, e.g. a snapshot of the dialog as it stands.
        Step& perform (Check action);

    private:
        friend class ModalDialogDriver;
        enum class Action { none, button, escape, custom };

        juce::String title;
        bool anyTitle = true;
        std::vector<Condition> conditions;
        std::vector<Check> checks;
        Action action = Action::none;
        juce::String buttonName;
        Check customAction;
    };

    explicit ModalDialogDriver (int timeLimitMilliseconds = 20000);
    ~ModalDialogDriver() override;

    // Adds a step for the topmost modal dialog titled so (the window's name).
    Step& expect (const juce::String& title);
    // Adds a step for whatever modal dialog is on top.
    Step& expectAnyDialog();
    // Dialogs with this title are no fault: when no step is waiting for them they are left alone
    // (e.g. a dialog that closes by itself, which may come and go between two looks).
    void tolerate (const juce::String& title);

    int getNumStepsDone() const { return numDone; }
    bool allStepsDone() const { return numDone == (int) steps.size(); }
    bool hasTimedOut() const { return timedOut; }

    // The title of a modal component as the driver compares it.
    static juce::String getTitle (juce::Component& dialog);

private:
    void timerCallback() override;
    bool isReady (Step& step, juce::Component& dialog) const;
    void run (Step& step, juce::Component& dialog);
    void dismissUnexpected (juce::Component& dialog, const juce::String& why);
    bool wasHandled (juce::Component& dialog) const;
    juce::String describePending() const;

    std::deque<Step> steps;
    int numDone = 0;
    juce::StringArray toleratedTitles;
    std::vector<juce::Component::SafePointer<juce::Component>> handled;
    juce::uint32 deadline;
    bool timedOut = false;
};
} // namespace testsupport
