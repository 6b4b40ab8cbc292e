#include "app/ApplicationMenuCommands.h"

namespace r58417_menu
{
bool ApplicationMenuCommands::performFileNew() { return false; }
bool ApplicationMenuCommands::performFileOpen() { return false; }
bool ApplicationMenuCommands::performFileSave() { return false; }
bool ApplicationMenuCommands::performFileSaveAs() { return false; }
bool ApplicationMenuCommands::performFileLoadProgram() { return false; }
bool ApplicationMenuCommands::performFileSaveProgram() { return false; }
bool ApplicationMenuCommands::performFileLoadTuning() { return false; }
bool ApplicationMenuCommands::performFileSaveTuning() { return false; }
bool ApplicationMenuCommands::performFileImportTuningWindow() { return false; }
bool ApplicationMenuCommands::performFileImportTuning() { return false; }
bool ApplicationMenuCommands::performFileImportTuningMap() { return false; }
bool ApplicationMenuCommands::performFileExportTuning() { return false; }
bool ApplicationMenuCommands::performFileImportPresetFile() { return false; }
bool ApplicationMenuCommands::performFileImportGlimmerdeskFile() { return false; }
bool ApplicationMenuCommands::performFileSavePreset() { return false; }
bool ApplicationMenuCommands::performFileExit() { return false; }
bool ApplicationMenuCommands::performFileTuningTemplate() { return false; }
} // namespace r58417_menu
