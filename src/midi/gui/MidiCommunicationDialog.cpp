#include "midi/gui/MidiCommunicationDialog.h"

#include "data/CHBWResource.h"
#include "midi/MidiDeviceManager.h"
#include "ui/shared/FontLibrary.h"
#include "data/ModalDialogState.h"

#include <cstdio>
#include <utility>

namespace midi
{
namespace
{
constexpr int stopWaitMilliseconds = 2000;

void setModalDialogFlag (bool isOpen)
{
    // Stores the flag and requests the observers' pass.
    ui::ModalDialogState::getInstance()->setModalDialogOpen (isOpen);
}
} // namespace

//==============================================================================
DialogWithNoCloseButton::DialogWithNoCloseButton (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xffffffff), 0, true)
{
}

void DialogWithNoCloseButton::closeButtonPressed()
{
    // There is no close button; a window manager's close request is ignored too, so a running
    // exchange is never cut off and the result is always seen.
}

//==============================================================================
int MidiCommunicationDialog::showModal (const juce::String& title, MidiCommunicationProcess* process,
                                        bool keepOpenAfterSuccess)
{
    if (process == nullptr)
        return 1;

    setModalDialogFlag (true);

    auto window = std::make_unique<DialogWithNoCloseButton> (title);
    auto* dialog = new MidiCommunicationDialog (process, keepOpenAfterSuccess);
    window->setContentOwned (dialog, true);
    window->setResizable (false, false);
    window->centreWithSize (window->getWidth(), window->getHeight());
    const int result = window->runModalLoop();

    window->clearContentComponent(); // deletes the dialog, which stops a thread still running
    setModalDialogFlag (false);
    window.reset();
    return result;
}

MidiCommunicationDialog::MidiCommunicationDialog (MidiCommunicationProcess* processToRun, bool keepOpen)
    : process (processToRun),
      thread (std::make_unique<MidiCommunicationThread> (*processToRun)),
      keepOpenAfterSuccess (keepOpen)
{
    setName ("MidiCommunicationDialog");
    auto* fonts = ui::FontLibrary::getInstance();

    statusLabel.setName ("StatusMessage");
    statusLabel.setFont (fonts->getFont ("MidiCommunicationDialogStatus"));
    statusLabel.setJustificationType (juce::Justification::centredTop);
    statusLabel.setEditable (false, false, false);

    detailText.setName ("DetailMessage");
    detailText.setFont (fonts->getFont ("MidiCommunicationDialogDetail"));
    detailText.setReadOnly (true);
    detailText.setCaretVisible (false);
    detailText.setMultiLine (true, true);
    detailText.setPopupMenuEnabled (false);

    progressBar.setSliderStyle (juce::Slider::LinearBar);
    progressBar.setRange (0.0, 100.0, 1.0);
    progressBar.setTextBoxIsEditable (false);
    progressBar.setTextValueSuffix ("%");

    cancelButton.setName ("CancelButton");
    cancelButton.setButtonText (getLocalizedText ("CommonCancel"));
    cancelButton.addListener (this);

    // Starts as a disabled second Cancel and becomes the OK button when the exchange has ended.
    okButton.setName ("Button");
    okButton.setButtonText (getLocalizedText ("CommonCancel"));
    okButton.setEnabled (false);
    okButton.addListener (this);

    // OK lies below Cancel, so that while both are shown (keep-open with a cancelable process)
    // Cancel stays reachable; OK is only used once Cancel is hidden.
    for (auto* child : { (juce::Component*) &statusLabel, (juce::Component*) &detailText,
                         (juce::Component*) &progressBar, (juce::Component*) &okButton,
                         (juce::Component*) &cancelButton })
    {
        child->setLookAndFeel (&lookAndFeel);
        addChildComponent (child);
    }
    statusLabel.setVisible (true);
    progressBar.setVisible (true);
    cancelButton.setVisible (process->isCancelable());
    okButton.setVisible (keepOpenAfterSuccess);

    setSize (dialogWidth, heightWithoutDetail);

    // Qualified: juce::Thread has listeners of its own.
    thread->ListenerHolder<MidiCommunicationThreadListener>::addListener (this);
    process->addListener (this);
}

MidiCommunicationDialog::~MidiCommunicationDialog()
{
    // The worker stops first: until it has, it reads the process's observer list whenever it
    // reports, so the list may change only afterwards. Its reports arrive as messages, which
    // cannot be handled while this runs on the message thread.
    if (thread->isThreadRunning())
    {
        thread->signalThreadShouldExit();
        if (! thread->waitForThreadToExit (stopWaitMilliseconds))
        {
            std::printf ("cannot stop MIDI communication thread.\n");
            std::fflush (stdout);
            thread->waitForThreadToExit (-1);
        }
    }

    process->removeListener (this);
    cancelPendingUpdate();
    thread->ListenerHolder<MidiCommunicationThreadListener>::removeListener (this);
    thread.reset();

    // The dialog was closed before the thread's end was reported: the lock must not stay held.
    releaseLock();

    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void MidiCommunicationDialog::visibilityChanged()
{
    if (! isVisible() || started)
        return;

    started = true;
    auto* manager = MidiDeviceManager::getInstance();
    heldLock = &manager->getLock();
    heldLock->enter();

    if (manager->openPorts())
    {
        thread->startThread();
        return;
    }

    releaseLock();
    triggerAsyncUpdate();
}

void MidiCommunicationDialog::resized()
{
    const bool detailShown = detailText.isVisible();
    const int barY = detailShown ? 114 : 64;

    statusLabel.setBounds (20, 24, 420, 40);
    if (detailShown)
        detailText.setBounds (20, 52, 420, 45);
    progressBar.setBounds (20, barY, 420, 24);
    cancelButton.setBounds (352, barY + 40, 88, 24);
    okButton.setBounds (352, barY + 40, 88, 24);
}

void MidiCommunicationDialog::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        closeDialog();
    }
    else if (button == &cancelButton)
    {
        // The process notices at its next check and ends with the cancelled code; the dialog
        // then shows OK with that message.
        cancelButton.setEnabled (false);
        thread->signalThreadShouldExit();
    }
}

void MidiCommunicationDialog::processStatusChanged()
{
    progressBar.setValue (process->getProgress() * 100.0, juce::dontSendNotification);
    statusLabel.setText (process->getStatusMessage(), juce::dontSendNotification);
    const auto detail = process->getDetailMessage();
    detailText.setText (detail, false);
    detailText.setVisible (detail.isNotEmpty());
    updateSize();
}

void MidiCommunicationDialog::communicationThreadFinished()
{
    releaseLock();
    succeeded = process->isSucceeded (thread->getResultCode());

    if (succeeded && ! keepOpenAfterSuccess)
    {
        closeDialog();
        return;
    }

    okButton.setButtonText (getLocalizedText ("CommonOK"));
    showOkButton();
}

void MidiCommunicationDialog::handleAsyncUpdate() { showConnectionError(); }

void MidiCommunicationDialog::showConnectionError()
{
    const bool found = MidiDeviceManager::getInstance()->isDeviceFound();
    statusLabel.setText (getLocalizedText (found ? "ConnectionErrorFailedToOpenPort" : "ConnectionErrorNotFoundquillotan"),
                         juce::dontSendNotification);
    detailText.setText ({}, false);
    detailText.setVisible (false);
    okButton.setButtonText (getLocalizedText ("CommonOK"));
    showOkButton();
    setSize (dialogWidth, heightWithoutDetail);
    resized();
}

void MidiCommunicationDialog::closeDialog()
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->exitModalState (succeeded ? 0 : 1);
}

void MidiCommunicationDialog::showOkButton()
{
    okButton.setVisible (true);
    okButton.setEnabled (true);
    cancelButton.setVisible (false);
}

void MidiCommunicationDialog::updateSize()
{
    const int height = detailText.getText().isNotEmpty() ? heightWithDetail : heightWithoutDetail;
    if (height != getHeight())
        setSize (dialogWidth, height);
    resized(); // the detail may have been shown or hidden at the same height
}

void MidiCommunicationDialog::releaseLock()
{
    if (auto* lock = std::exchange (heldLock, nullptr))
        lock->exit();
}
} // namespace midi
