/*
 * Numbers the commands from 1 to 36 without gaps: File 1 to 17, Edit 18 to 24, MIDI 25 to 31,
 * Option 32 to 35, then the debug window. Zero stays free because JUCE does not accept it as a
 * command ID and a popup menu returns it when nothing was chosen.
 */
#pragma once

namespace r58417_menu
{
// The one vocabulary of menus, key presses, buttons and handlers.
enum CommandId
{
    commandFileNew = 1,
    commandFileOpen = 2,
    commandFileSave = 3,
    commandFileSaveAs = 4,
    commandFileLoadProgram = 5,
    commandFileSaveProgram = 6,
    commandFileLoadTuning = 7,
    commandFileSaveTuning = 8,
    commandFileImportTuningWindow = 9,
    commandFileImportTuning = 10,
    commandFileImportTuningMap = 11,
    commandFileExportTuning = 12,
    commandFileImportPresetFile = 13,
    commandFileImportGlimmerdeskFile = 14,
    commandFileSavePreset = 15,
    commandFileExit = 16,
    commandFileTuningTemplate = 17,
    commandEditUndo = 18,
    commandEditRedo = 19,
    commandEditCut = 20,
    commandEditCopy = 21,
    commandEditPaste = 22,
    commandEditClear = 23,
    commandEditProgramTuning = 24,
    commandMidiReceiveLibrary = 25,
    commandMidiWriteLibrary = 26,
    commandMidiReceiveProgram = 27,
    commandMidiWriteProgram = 28,
    commandMidiReceiveTuning = 29,
    commandMidiWriteTuning = 30,
    commandMidiTransCurrentTuning = 31,
    commandOptionPreferences = 32,
    commandOptionOpenPresetWindow = 33,
    commandOptionAbout = 34,
    commandOptionInit = 35,
    commandOpenDebugWindow = 36
};

// Both bounds are inclusive. A command added after the last one must also become lastCommandId, or
// a loop over the range would miss it.
inline constexpr int firstCommandId = commandFileNew;
inline constexpr int lastCommandId = commandOpenDebugWindow;
} // namespace r58417_menu
