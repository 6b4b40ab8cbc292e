/*
 * Describes the application's commands to JUCE and sends each invoked one to its handler. A table
 * indexed by command ID supplies name, category and default key, while the enabled state is worked
 * out afresh from the modal dialog flag, the selection, the tab and the undo history. perform()
 * checks the ID and the modal flag, then dispatch() picks the handler. A new command needs a row
 * in the table, a case in dispatch(), and a case in isCommandEnabled() if it depends on more than
 * the modal flag.
 */
#include "app/ApplicationMenuCommands.h"

#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "data/SelectedTabStatus.h"
#include "data/TuningEditorState.h"

#include <array>

namespace r58417_menu
{
namespace
{

// The defaults make an ID without a row a nameless command with no key.
struct CommandEntry
{
    juce::String name;
    juce::String category;
    // 0 means no default key, and the modifiers are then ignored.
    int keyCode = 0;
    int modifiers = 0;
};

constexpr int command = juce::ModifierKeys::commandModifier;
constexpr int commandShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

// Built on first use, with the names of the language active then, and kept to the end of the run.
const std::array<CommandEntry, lastCommandId + 1>& commandTable()
{
    // ApplicationMenuManager registers the commands in its constructor, which asks for each
    // description and so fills this table. The language must be set before that object is built; a
    // later change does not reach these names.
    static const auto table = [] {
        struct Row
        {
            int id;
            // A text resource key, or null for a name that is not translated.
            const char* nameKey;
            const char* category;
            int keyCode;
            int modifiers;
        };
        // The order of the rows is free, since each carries its ID; of two rows with the same ID
        // the later would win. Shifted keys stay in lower case: 'z' with command is undo, 'z' with
        // commandShift is redo.
        const Row rows[] = {
            { commandFileNew, "MenuFileNew", "File", 'n', command },
            { commandFileOpen, "MenuFileOpen", "File", 'o', command },
            { commandFileSave, "MenuFileSave", "File", 's', command },
            { commandFileSaveAs, "MenuFileSaveAs", "File", 's', commandShift },
            { commandFileLoadProgram, "MenuFileLoadProgram", "File", 0, 0 },
            { commandFileSaveProgram, "MenuFileSaveProgram", "File", 0, 0 },
            { commandFileLoadTuning, "MenuFileLoadTuning", "File", 0, 0 },
            { commandFileSaveTuning, "MenuFileSaveTuning", "File", 0, 0 },
            { commandFileImportTuningWindow, "MenuFileImportTuningWindow", "File", 0, 0 },
            { commandFileImportTuning, "MenuFileImportTuning", "File", 0, 0 },
            { commandFileImportTuningMap, "MenuFileImportTuningMap", "File", 0, 0 },
            { commandFileExportTuning, "MenuFileExportTuning", "File", 0, 0 },
            { commandFileImportPresetFile, "MenuFileImportPresetFile", "File", 0, 0 },
            { commandFileImportGlimmerdeskFile, "MenuFileImportGlimmerdeskFile", "File", 0, 0 },
            { commandFileSavePreset, "MenuFileSavePreset", "File", 0, 0 },
            { commandFileExit, "MenuFileExit", "File", 'q', command },
            { commandFileTuningTemplate, "MenuFileTuningTemplate", "File", 0, 0 },
            { commandEditUndo, "MenuEditUndo", "Edit", 'z', command },
            { commandEditRedo, "MenuEditRedo", "Edit", 'z', commandShift },
            { commandEditCut, "MenuEditCut", "Edit", 'x', command },
            { commandEditCopy, "MenuEditCopy", "Edit", 'c', command },
            { commandEditPaste, "MenuEditPaste", "Edit", 'v', command },
            { commandEditClear, "MenuEditClear", "Edit", 0, 0 },
            { commandEditProgramTuning, "MenuEditProgramTuning", "Edit", 0, 0 },
            { commandMidiReceiveLibrary, "MenuMidiReceiveLibrary", "MIDI", 'l', command },
            { commandMidiWriteLibrary, "MenuMidiWriteLibrary", "MIDI", 't', command },
            { commandMidiReceiveProgram, "MenuMidiReceiveProgram", "MIDI", 0, 0 },
            { commandMidiWriteProgram, "MenuMidiWriteProgram", "MIDI", 0, 0 },
            { commandMidiReceiveTuning, "MenuMidiReceiveTuning", "MIDI", 0, 0 },
            { commandMidiWriteTuning, "MenuMidiWriteTuning", "MIDI", 0, 0 },
            { commandMidiTransCurrentTuning, "MenuMidiTransCurrentTuning", "MIDI", 0, 0 },
            { commandOptionPreferences, "MenuOptionPreferences", "Option", ',', command },
            { commandOptionOpenPresetWindow, "MenuOptionOpenPresetWindow", "Option", 'p', command },
            { commandOptionAbout, "MenuOptionAbout", "Option", 0, 0 },
            { commandOptionInit, "MenuOptionInit", "Option", 0, command }, // the modifier without a key: no key press
            { commandOpenDebugWindow, nullptr, "Option", 0, 0 },
        };

        // Sized so that an ID is its own index, up to and including lastCommandId.
        std::array<CommandEntry, lastCommandId + 1> entries;
        for (const auto& row : rows)
        {
            auto& entry = entries[(size_t) row.id];
            // The debug window's name is a developer's word, the same in every language.
            entry.name = row.nameKey != nullptr ? getLocalizedText (row.nameKey) : juce::String ("Open Debug Window");
            entry.category = row.category;
            entry.keyCode = row.keyCode;
            entry.modifiers = row.modifiers;
        }
        return entries;
    }();
    return table;
}

// Both ends are valid. Check an ID with this before using it as an index into commandTable().
bool isValidCommand (int commandID) noexcept { return commandID >= firstCommandId && commandID <= lastCommandId; }
} // namespace

juce::ApplicationCommandTarget* ApplicationMenuCommands::getNextCommandTarget()
{
    // A command not handled here is offered to the application object next.
    return juce::JUCEApplication::getInstance();
}

void ApplicationMenuCommands::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    // The range is reported without a look at the table, so an ID in a gap of the numbering would
    // be registered with an empty name.
    for (int id = firstCommandId; id <= lastCommandId; ++id)
        commands.add (id);
}

void ApplicationMenuCommands::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    // For an ID outside the range, result stays as the caller passed it.
    if (! isValidCommand (commandID))
        return;

    const auto& entry = commandTable()[(size_t) commandID];
    // setInfo() overwrites the flags with 0, so setActive() has to follow it; the other way round
    // a disabled command would show as enabled.
    result.setInfo (entry.name, {}, entry.category, 0);
    if (entry.keyCode != 0)
        result.addDefaultKeypress (entry.keyCode, juce::ModifierKeys (entry.modifiers));
    result.setActive (isCommandEnabled (commandID));
}

bool ApplicationMenuCommands::isCommandEnabled (int commandID)
{
    // An open modal dialog disables every command, whatever is selected.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return false;

    // The selection is counted whichever tab is showing; the cases that need the program list in
    // view test onProgramList as well.
    const int numSelected = ui::SelectedProgramStatus::getInstance()->getNumSelectedPrograms();
    const bool onProgramList = ui::SelectedTabStatus::getInstance()->isProgramListSelected();

    switch (commandID)
    {
        case commandEditUndo:
            return application::ApplicationUndoManager::getInstance()->canUndo();
        case commandEditRedo:
            return application::ApplicationUndoManager::getInstance()->canRedo();
        // These work on a single program: with none or with two selected they are off.
        case commandEditCut:
        case commandEditCopy:
        case commandEditPaste:
            return onProgramList && numSelected == 1;
        // Clear takes the whole selection, so it stays on with three programs selected, where Copy
        // is off.
        case commandEditClear:
            return onProgramList && numSelected >= 1;
        // Exactly one program again, but on any tab.
        case commandFileLoadProgram:
        case commandFileSaveProgram:
        case commandEditProgramTuning:
            return numSelected == 1;
        case commandMidiReceiveProgram:
        case commandMidiWriteProgram:
            return numSelected >= 1;
        // The rest, the tuning commands among them, depend on the modal dialog check alone.
        default:
            return true;
    }
}

bool ApplicationMenuCommands::perform (const juce::ApplicationCommandTarget::InvocationInfo& info)
{
    // Returning false lets JUCE try the next target in the chain; returning true, as for a
    // swallowed command below, ends the search.
    if (! isValidCommand (info.commandID))
        return false;
    // A command that arrives while a modal dialog is open is swallowed.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return true;
    return dispatch (info.commandID);
}

// Does not test the modal flag or the enabled state itself, so commands should come in through
// perform().
bool ApplicationMenuCommands::dispatch (int commandID)
{
    using State = TuningEditorState;
    // One slot number covers user octaves and user scales. An octave's slot number is used as its
    // index; a scale's index is counted from the first scale slot: if that were 6, slot 8 would be
    // scale 2. scaleIndex has no meaning while an octave is selected, so use it only where
    // scaleSlot is true.
    const bool scaleSlot = State::isTuneScaleSlotSelected();
    const int scaleIndex = State::getSelectedSlot() - State::getFirstTuneScaleSlot();
    const int octaveIndex = State::getSelectedSlot();

    switch (commandID)
    {
        case commandFileNew: return performFileNew();
        case commandFileOpen: return performFileOpen();
        case commandFileSave: return performFileSave();
        case commandFileSaveAs: return performFileSaveAs();
        case commandFileLoadProgram: return performFileLoadProgram();
        case commandFileSaveProgram: return performFileSaveProgram();
        case commandFileLoadTuning: return performFileLoadTuning();
        case commandFileSaveTuning: return performFileSaveTuning();
        case commandFileImportTuningWindow: return performFileImportTuningWindow();
        case commandFileImportTuning: return performFileImportTuning();
        case commandFileImportTuningMap: return performFileImportTuningMap();
        case commandFileExportTuning: return performFileExportTuning();
        case commandFileImportPresetFile: return performFileImportPresetFile();
        case commandFileImportGlimmerdeskFile: return performFileImportGlimmerdeskFile();
        case commandFileSavePreset: return performFileSavePreset();
        case commandFileExit: return performFileExit();
        case commandFileTuningTemplate: return performFileTuningTemplate();
        case commandEditUndo: return performEditUndo();
        case commandEditRedo: return performEditRedo();
        case commandEditCut: return performEditCut();
        case commandEditCopy: return performEditCopy();
        case commandEditPaste: return performEditPaste();
        case commandEditClear: return performEditClear();
        case commandEditProgramTuning: return performEditProgramTuning();
        case commandMidiReceiveLibrary: return performMidiReceiveLibrary();
        case commandMidiWriteLibrary: return performMidiWriteLibrary();
        case commandMidiReceiveProgram: return performMidiReceiveProgram();
        case commandMidiWriteProgram: return performMidiWriteProgram();
        // One command serves both kinds of tuning, and the slot selected at this moment decides
        // which handler runs.
        case commandMidiReceiveTuning:
            return scaleSlot ? performMidiReceiveTuneScale (scaleIndex) : performMidiReceiveTuneOct (octaveIndex);
        case commandMidiWriteTuning:
            return scaleSlot ? performMidiWriteTuneScale (scaleIndex) : performMidiWriteTuneOct (octaveIndex);
        case commandMidiTransCurrentTuning:
            return scaleSlot ? performMidiTransCurrentTuneScale() : performMidiTransCurrentTuneOct();
        case commandOptionPreferences: return performOptionPreferences();
        case commandOptionOpenPresetWindow: return performOptionOpenPresetWindow();
        case commandOptionAbout: return performOptionAbout();
        case commandOptionInit: return performOptionInit();
        case commandOpenDebugWindow: return performOpenDebugWindow();
        // Reached by an ID in the valid range that has no case above.
        default: return false;
    }
}
} // namespace r58417_menu
