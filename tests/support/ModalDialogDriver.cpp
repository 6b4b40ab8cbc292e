/*
 * Answers modal dialogs from a timer while the test itself is held up in a modal loop, following a
 * script of steps. The test queues steps with expect or expectAnyDialog and fills them in by
 * chained calls. On each tick timerCallback compares the modal component on top with the step at
 * numDone, waits until isReady agrees and lets run do the checks and the action. Dialogs already
 * dealt with are kept in handled, so that one still closing is not reported.
 */
#include "support/ModalDialogDriver.h"

#include "support/GuiTestSupport.h"

namespace testsupport
{
ModalDialogDriver::Step& ModalDialogDriver::Step::waitUntil (Condition condition)
{
    // Conditions add up: all of them must hold in the same tick before the step runs.
    conditions.push_back (std::move (condition));
    return *this;
}

ModalDialogDriver::Step& ModalDialogDriver::Step::check (Check c)
{
    checks.push_back (std::move (c));
    return *this;
}

ModalDialogDriver::Step& ModalDialogDriver::Step::pressButton (const juce::String& textOrName)
{
    // A step has a single action, so a later call to pressButton, pressEscape or perform replaces
    // an earlier one.
    action = Action::button;
    buttonName = textOrName;
    return *this;
}

ModalDialogDriver::Step& ModalDialogDriver::Step::pressEscape()
{
    action = Action::escape;
    return *this;
}

ModalDialogDriver::Step& ModalDialogDriver::Step::perform (Check a)
{
    action = Action::custom;
    customAction = std::move (a);
    return *this;
}

//==============================================================================
ModalDialogDriver::ModalDialogDriver (int timeLimitMilliseconds)
    : deadline (juce::Time::getMillisecondCounter() + (juce::uint32) timeLimitMilliseconds)
{
    startTimer (5);
}

ModalDialogDriver::~ModalDialogDriver()
{
    stopTimer();
    // After a timeout the pending steps have already been reported, so they are not reported
    // twice.
    if (! timedOut && ! allStepsDone())
        ADD_FAILURE() << "modal dialog steps never ran: " << describePending();
}

ModalDialogDriver::Step& ModalDialogDriver::expect (const juce::String& title)
{
    auto& step = steps.emplace_back();
    step.title = title;
    step.anyTitle = false;
    return step;
}

// A new step accepts any title until expect narrows it down.
ModalDialogDriver::Step& ModalDialogDriver::expectAnyDialog() { return steps.emplace_back(); }

// A tolerated dialog is left open without a failure and uses up no step, unless the current step
// accepts it.
void ModalDialogDriver::tolerate (const juce::String& title) { toleratedTitles.add (title); }

juce::String ModalDialogDriver::getTitle (juce::Component& dialog) { return dialog.getName(); }

//==============================================================================
void ModalDialogDriver::timerCallback()
{
    auto* dialog = juce::Component::getCurrentlyModalComponent();

    if (juce::Time::getMillisecondCounter() > deadline && ! timedOut)
    {
        // Set before reporting, so the failure appears once although the timer keeps ticking.
        timedOut = true;
        ADD_FAILURE() << "modal dialog driver: time limit passed; waiting for " << describePending()
                      << (dialog != nullptr ? "; on top: \"" + getTitle (*dialog) + "\" showing "
                                                  + visibleTexts (*dialog).joinIntoString (" | ")
                                            : juce::String ("; no modal dialog"));
    }

    if (timedOut)
    {
        // From now on every modal loop is ended at once, so the test can finish and report.
        if (auto* manager = juce::ModalComponentManager::getInstanceWithoutCreating())
            manager->cancelAllModalComponents();
        return;
    }

    if (dialog == nullptr)
        return;

    const auto title = getTitle (*dialog);
    const bool tolerated = toleratedTitles.contains (title);

    if (! allStepsDone())
    {
        auto& step = steps[(size_t) numDone];
        // A matching title is enough even for a dialog already handled, so successive steps with
        // one title can act on the same dialog.
        if (step.anyTitle || title == step.title)
        {
            // A step that is not ready is simply tried again at the next tick, until the deadline
            // passes.
            if (isReady (step, *dialog))
                run (step, *dialog);
        }
        else if (! tolerated && ! wasHandled (*dialog))
        {
            // The dialog of the previous step may still be closing; anything else is a fault.
            dismissUnexpected (*dialog, "expected \"" + step.title + "\"");
        }
        return;
    }

    // The driver stays on watch after its last step, so a surplus dialog fails the test instead of
    // blocking it.
    if (! tolerated && ! wasHandled (*dialog))
        dismissUnexpected (*dialog, "no more dialogs were expected");
}

bool ModalDialogDriver::isReady (Step& step, juce::Component& dialog) const
{
    for (auto& condition : step.conditions)
        if (! condition (dialog))
            return false;

    if (step.action == Step::Action::button)
    {
        // A missing, disabled or hidden button means "not yet", which gives the dialog time to
        // build or enable it.
        auto* button = findButton (dialog, step.buttonName);
        return button != nullptr && button->isEnabled() && isVisibleWithin (*button, dialog);
    }
    return true;
}

void ModalDialogDriver::run (Step& step, juce::Component& dialog)
{
    // Both records come before the checks and the action, because those may open another dialog
    // and the timer then fires inside its modal loop. That nested tick must already see the next
    // step.
    ++numDone;
    handled.emplace_back (&dialog);
    // A check may delete the dialog; the pointer then turns null, and the remaining checks and the
    // action are skipped.
    juce::Component::SafePointer<juce::Component> safe (&dialog);

    for (auto& check : step.checks)
        if (safe != nullptr)
            check (dialog);

    if (safe == nullptr)
        return;

    switch (step.action)
    {
        case Step::Action::button:
            // The button is looked up again because the checks may have changed the dialog.
            // triggerClick only posts the click, so its handler runs after this callback.
            if (auto* button = findButton (dialog, step.buttonName))
                button->triggerClick();
            break;
        case Step::Action::escape:
            // The peer passes the key on as if typed in the window; a dialog without one is handed
            // the key directly.
            if (auto* peer = dialog.getPeer())
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
            else
                dialog.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            break;
        case Step::Action::custom:
            step.customAction (dialog);
            break;
        case Step::Action::none:
            break;
    }
}

void ModalDialogDriver::dismissUnexpected (juce::Component& dialog, const juce::String& why)
{
    ADD_FAILURE() << "unexpected modal dialog \"" << getTitle (dialog) << "\" (" << why << ") showing "
                  << visibleTexts (dialog).joinIntoString (" | ");
    // Marked as handled so that ticks arriving before it has closed do not report it again.
    handled.emplace_back (&dialog);
    dialog.exitModalState (0);
}

bool ModalDialogDriver::wasHandled (juce::Component& dialog) const
{
    // An entry whose dialog was deleted holds null, so a new dialog at the same address is not
    // mistaken for it.
    for (auto& h : handled)
        if (h.getComponent() == &dialog)
            return true;
    return false;
}

juce::String ModalDialogDriver::describePending() const
{
    juce::StringArray pending;
    for (size_t i = (size_t) numDone; i < steps.size(); ++i)
    {
        const auto& s = steps[i];
        // Steps are numbered from 1: with one of two steps done, the text may read step 2 ("Save",
        // button "OK").
        auto text = "step " + juce::String ((int) i + 1) + " (" + (s.anyTitle ? juce::String ("any dialog") : "\"" + s.title + "\"");
        if (s.action == Step::Action::button)
            text << ", button \"" << s.buttonName << "\"";
        pending.add (text + ")");
    }
    return pending.isEmpty() ? juce::String ("nothing") : pending.joinIntoString (", ");
}
} // namespace testsupport
