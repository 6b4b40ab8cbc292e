#pragma once

#include "app/CommandIds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_menu
{
// The command target of the 36 commands: their names, categories, default keys and enabled states,
// and the dispatch of an invoked command to its handler. Menus, key presses and the buttons of the
// header and the tuning editor all reach it through the command manager of ApplicationMenuManager.
//
// The handlers are grouped by menu in ApplicationMenu*Commands.cpp; each re-checks its own
// preconditions, because the framework may invoke a command whose enabled state it read earlier.
class ApplicationMenuCommands : public juce::ApplicationCommandTarget
{
public:
    ApplicationMenuCommands() = default;
    ~ApplicationMenuCommands() override = default;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo& info) override;

    static bool isCommandEnabled (int commandID);

    // File commands.
    bool performFileNew();
    bool performFileOpen();
    bool performFileSave();
    bool performFileSaveAs();
    bool performFileLoadProgram();
    bool performFileSaveProgram();
    bool performFileLoadTuning();
    bool performFileSaveTuning();
    bool performFileImportTuningWindow();
    bool performFileImportTuning();
    bool performFileImportTuningMap();
    bool performFileExportTuning();
    bool performFileImportPresetFile();
    bool performFileImportGlimmerdeskFile();
    bool performFileSavePreset();
    bool performFileExit();
    bool performFileTuningTemplate();

    // Edit commands.
    bool performEditUndo();
    bool performEditRedo();
    bool performEditCut();
    bool performEditCopy();
    bool performEditPaste();
    bool performEditClear();
    bool performEditProgramTuning();

    // MIDI commands; the scale or octave index is that of the tuning editor's slot.
    bool performMidiReceiveLibrary();
    bool performMidiWriteLibrary();
    bool performMidiReceiveProgram();
    bool performMidiWriteProgram();
    bool performMidiReceiveTuneScale (int scaleIndex);
    bool performMidiReceiveTuneOct (int octaveIndex);
    bool performMidiWriteTuneScale (int scaleIndex);
    bool performMidiWriteTuneOct (int octaveIndex);
    bool performMidiTransCurrentTuneScale();
    bool performMidiTransCurrentTuneOct();

    // Before every command that sends data to the instrument: the write warning, unless the user
    // asked not to be warned ("WarnBeforeWriting" false). True to go on; false when the warning
    // was declined or another modal dialog is open.
    bool confirmWrite();

    // Before every MIDI command: when the ports in use are not the maker's USB-MIDI driver's, asks
    // whether to go on anyway. True to go on.
    bool checkUsbMidiDriver();

    // Option commands.
    bool performOptionPreferences();
    bool performOptionOpenPresetWindow();
    bool performOptionAbout();
    bool performOptionInit();
    bool performOpenDebugWindow();

private:
    bool dispatch (int commandID);

    // The edit commands' work on the first selected program (Cut, Copy, Paste) or on every
    // selected one (Clear); false when there is nothing to act on or nothing was done.
    bool cutSelectedProgram();
    bool copySelectedProgram();
    bool pasteProgram();
    bool clearSelectedPrograms();

    JUCE_DECLARE_NON_COPYABLE (ApplicationMenuCommands)
};
} // namespace r58417_menu
