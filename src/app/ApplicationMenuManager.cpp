/*
 * Builds the menu bar and ties it to ApplicationMenuCommands through a JUCE command manager. The
 * constructor registers the commands; JUCE then asks for the menu names and for each menu, made
 * from lists of command IDs. Changes of selection, modal state or undo history only request a
 * refresh, after which the enabled states are read again.
 */
#include "app/ApplicationMenuManager.h"

#include "app/DebugModeModel.h"
#include "data/CHBWResource.h"

namespace r58417_menu
{
namespace
{
// A menu's items: command IDs, 0 for a separator.
using MenuItems = std::initializer_list<int>;

// Register an ID before adding it: the item takes its name and enabled state from the command
// manager.
void addItems (juce::PopupMenu& menu, juce::ApplicationCommandManager& manager, MenuItems items)
{
    for (const int id : items)
    {
        if (id == 0)
            menu.addSeparator();
        else
            menu.addCommandItem (&manager, id);
    }
}
} // namespace

ApplicationMenuManager::ApplicationMenuManager()
{
    commandManager.registerAllCommandsForTarget (&commands);
    setApplicationCommandManagerToWatch (&commandManager);
    commandManager.setFirstCommandTarget (&commands);
}

ApplicationMenuManager::~ApplicationMenuManager()
{
    // The menu bar model stops watching before the command manager it watches is destroyed.
    setApplicationCommandManagerToWatch (nullptr);
    // The manager keeps a bare pointer to its first target, so it is cleared before the members
    // are destroyed.
    commandManager.setFirstCommandTarget (nullptr);
}

// The refresh is asynchronous, so a quick run of selection changes can end in a single update.
void ApplicationMenuManager::selectedProgramStatusChanged() { commandManager.commandStatusChanged(); }

void ApplicationMenuManager::modalDialogStateChanged() { commandManager.commandStatusChanged(); }

void ApplicationMenuManager::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Compares without creating the undo manager, so a late message cannot bring it into being.
    if (source == application::ApplicationUndoManager::getInstanceWithoutCreating())
        commandManager.commandStatusChanged();
}

juce::StringArray ApplicationMenuManager::getMenuBarNames()
{
    // The position here is the index passed to getMenuForIndex(), so the order must match the menu
    // constants there.
    return { getLocalizedText ("MenuCategoryFile"), getLocalizedText ("MenuCategoryEdit"),
             getLocalizedText ("MenuCategoryMidi"), getLocalizedText ("MenuCategoryOption") };
}

juce::PopupMenu ApplicationMenuManager::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    const auto* switches = r58417_application::DebugModeModel::getInstance();
    // Built anew for each request, so a change of developer or debug mode shows the next time the
    // menu is built.
    juce::PopupMenu menu;
    switch (topLevelMenuIndex)
    {
        case fileMenu:
            addItems (menu, commandManager,
                      { commandFileNew, commandFileOpen, commandFileSave, commandFileSaveAs, 0,
                        commandFileLoadProgram, commandFileSaveProgram, 0,
                        commandFileLoadTuning, commandFileSaveTuning, 0,
                        commandFileImportTuningWindow, commandFileExportTuning, 0,
                        commandFileImportPresetFile });
            if (switches->isDeveloperMode())
                addItems (menu, commandManager, { 0, commandFileSavePreset });
            break;
        case editMenu:
            addItems (menu, commandManager,
                      { commandEditUndo, commandEditRedo, 0, commandEditCut, commandEditCopy, commandEditPaste, commandEditClear });
            break;
        case midiMenu:
            addItems (menu, commandManager,
                      { commandMidiReceiveLibrary, commandMidiWriteLibrary, 0, commandMidiReceiveProgram, commandMidiWriteProgram });
            break;
        case optionMenu:
            addItems (menu, commandManager,
                      { commandOptionOpenPresetWindow, 0, commandOptionPreferences, 0, commandOptionAbout, 0, commandOptionInit });
            if (switches->isDebugMode())
                addItems (menu, commandManager, { 0, commandOpenDebugWindow });
            break;
        default:
            break;
    }
    return menu;
}

// Empty because items added with addCommandItem() are invoked by the command manager.
void ApplicationMenuManager::menuItemSelected (int, int) {}
} // namespace r58417_menu
