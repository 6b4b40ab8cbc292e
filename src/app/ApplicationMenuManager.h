#pragma once

#include "app/ApplicationMenuCommands.h"
#include "data/ApplicationUndoManager.h"
#include "data/ModalDialogState.h"
#include "data/ScopedObservation.h"
#include "data/SelectedProgramStatus.h"
#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_menu
{
// Owner of the command manager and the command target, and the model of the menu bar that the main
// window draws (File, Edit, MIDI, Option). The commands' enabled states are read afresh whenever
// the selection, the modal-dialog flag or the undo history changes.
class ApplicationMenuManager : public Singleton<ApplicationMenuManager>,
                               public ui::SelectedProgramStatusObserver,
                               public ui::ModalDialogStateObserver,
                               public juce::ChangeListener,
                               public juce::MenuBarModel,
                               public juce::DeletedAtShutdown
{
public:
    enum MenuIndex
    {
        fileMenu = 0,
        editMenu,
        midiMenu,
        optionMenu
    };

    ApplicationMenuManager();
    ~ApplicationMenuManager() override;

    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }
    ApplicationMenuCommands& getCommands() noexcept { return commands; }

    void selectedProgramStatusChanged() override;
    void modalDialogStateChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

private:
    juce::ApplicationCommandManager commandManager;
    ApplicationMenuCommands commands;

    // Declared after what they watch for: destroyed first, undo manager first.
    data::ScopedObservation<ui::SelectedProgramStatus> selectionObservation { this };
    data::ScopedObservation<ui::ModalDialogState> modalObservation { this };
    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (ApplicationMenuManager)
};
} // namespace r58417_menu
