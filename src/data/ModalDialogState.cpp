#include "data/ModalDialogState.h"

namespace ui
{
ModalDialogState::ModalDialogState() = default;
ModalDialogState::~ModalDialogState() = default;

void ModalDialogState::setModalDialogOpen (bool isOpen)
{
    modalDialogOpen = isOpen;
    triggerAsyncUpdate();
}

void ModalDialogState::handleAsyncUpdate()
{
    callListenersIncludingAdded ([] (ModalDialogStateObserver& observer) { observer.modalDialogStateChanged(); });
}

ModalDialogScope::ModalDialogScope()
    : wasAlreadyModal (ModalDialogState::getInstance()->isModalDialogOpen())
{
    if (! wasAlreadyModal)
        ModalDialogState::getInstance()->setModalDialogOpen (true);
}

ModalDialogScope::~ModalDialogScope()
{
    // At shutdown the state may be gone before a scope still on the stack ends.
    if (! wasAlreadyModal)
        if (auto* state = ModalDialogState::getInstanceWithoutCreating())
            state->setModalDialogOpen (false);
}
} // namespace ui
