#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
class ModalDialogStateObserver
{
public:
    virtual ~ModalDialogStateObserver() = default;
    virtual void modalDialogStateChanged() = 0;
};

// Whether a modal dialog is open. While it is, commands do nothing, dropped files are refused and
// no message box opens over the dialog. Its pass also calls observers added during the pass.
class ModalDialogState : public Singleton<ModalDialogState>,
                         public ListenerHolder<ModalDialogStateObserver>,
                         public juce::AsyncUpdater,
                         public juce::DeletedAtShutdown
{
public:
    ModalDialogState();
    ~ModalDialogState() override;

    bool isModalDialogOpen() const noexcept { return modalDialogOpen; }

    // Stores the flag and requests a pass (also when it was already so). Used around a modal loop
    // by code that keeps no ModalDialogScope: the native file choosers and the communication dialog.
    void setModalDialogOpen (bool isOpen);

private:
    void handleAsyncUpdate() override;

    bool modalDialogOpen = false;

    JUCE_DECLARE_NON_COPYABLE (ModalDialogState)
};

// Lives on the stack around a modal dialog: sets the flag unless it was set already, and clears it
// at the end only when it set it. Code that opens a dialog shows it only when !wasAlreadyModal, so
// no dialog opens over another.
class ModalDialogScope
{
public:
    ModalDialogScope();
    ~ModalDialogScope();

    const bool wasAlreadyModal;

    JUCE_DECLARE_NON_COPYABLE (ModalDialogScope)
};
} // namespace ui
