#include "app/ApplicationMenuCommands.h"

namespace r58417_menu
{
bool ApplicationMenuCommands::performMidiReceiveLibrary() { return false; }
bool ApplicationMenuCommands::performMidiWriteLibrary() { return false; }
bool ApplicationMenuCommands::performMidiReceiveProgram() { return false; }
bool ApplicationMenuCommands::performMidiWriteProgram() { return false; }
bool ApplicationMenuCommands::performMidiReceiveTuneScale (int) { return false; }
bool ApplicationMenuCommands::performMidiReceiveTuneOct (int) { return false; }
bool ApplicationMenuCommands::performMidiWriteTuneScale (int) { return false; }
bool ApplicationMenuCommands::performMidiWriteTuneOct (int) { return false; }
bool ApplicationMenuCommands::performMidiTransCurrentTuneScale() { return false; }
bool ApplicationMenuCommands::performMidiTransCurrentTuneOct() { return false; }
} // namespace r58417_menu
