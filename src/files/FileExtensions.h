#pragma once

namespace r58417_file
{
// File-name extensions of the kinds the program reads and writes, with their leading ".".
// No reader checks them: they serve the file dialogs and the command-line and drop filters.
inline constexpr const char* libraryFileExtension = ".qltnlib";
inline constexpr const char* programFileExtension = ".qltnprog";
inline constexpr const char* presetFileExtension = ".qltnpreset";
inline constexpr const char* installedPresetFileExtension = ".iqltnpreset";
inline constexpr const char* tuneScaleFileExtension = ".qltntuns";
inline constexpr const char* zrTuneScaleFileExtension = ".qltnzrtuns";
inline constexpr const char* brennavoxTuneScaleFileExtension = ".brnvtuns";
inline constexpr const char* tuneOctFileExtension = ".qltntuno";
inline constexpr const char* zrTuneOctFileExtension = ".qltnzrtuno";
inline constexpr const char* brennavoxTuneOctFileExtension = ".brnvtuno";
inline constexpr const char* olderEditorAllDataFileExtension = ".qltne_all";
inline constexpr const char* scalaScaleFileExtension = ".scl";
inline constexpr const char* scalaKeyboardMapFileExtension = ".kbm";
} // namespace r58417_file
