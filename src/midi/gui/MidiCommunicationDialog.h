#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "midi/MidiCommunicationThread.h"
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/ProgressBarComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace midi
{
// The window of a modal exchange: a title bar without buttons, so the user can leave it only
// through the dialog's own OK button (or by its closing itself after a success).
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    explicit DialogWithNoCloseButton (const juce::String& title);

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogWithNoCloseButton)
};

// The progress dialog of every modal exchange with the instrument. When first shown it takes the
// device manager's lock, opens the ports and runs the process on a MidiCommunicationThread,
// showing the process's status, detail and progress; Cancel for the processes that allow it.
// It closes itself after a success and otherwise stays open with OK, the message and the detail.
class MidiCommunicationDialog : public juce::Component,
                                public juce::Button::Listener,
                                public MidiCommunicationProcessObserver,
                                public MidiCommunicationThreadListener,
                                public juce::AsyncUpdater
{
public:
    static constexpr int dialogWidth = 460;
    static constexpr int heightWithoutDetail = 150;
    static constexpr int heightWithDetail = 193;

    // Runs the process under the dialog in a modal loop: 0 when it succeeded, 1 otherwise (also
    // when the ports cannot be opened). The process is not owned and must outlive the call.
    static int showModal (const juce::String& title, MidiCommunicationProcess* process, bool keepOpenAfterSuccess);

    MidiCommunicationDialog (MidiCommunicationProcess* process, bool keepOpenAfterSuccess);
    ~MidiCommunicationDialog() override;

    void visibilityChanged() override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void processStatusChanged() override;
    void communicationThreadFinished() override;
    void handleAsyncUpdate() override;

private:
    void showConnectionError();
    void closeDialog();
    void showOkButton();
    void updateSize();
    void releaseLock();

    r58417_ui::DefaultLookAndFeel lookAndFeel;
    MidiCommunicationProcess* process;
    std::unique_ptr<MidiCommunicationThread> thread;
    bool keepOpenAfterSuccess;
    bool succeeded = false;
    bool started = false;
    juce::CriticalSection* heldLock = nullptr; // the device manager's lock while this dialog holds it

    juce::Label statusLabel;
    juce::TextEditor detailText;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    ui::ProgressBarComponent progressBar { "ProgressBar" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCommunicationDialog)
};
} // namespace midi
