#pragma once

namespace r58417_application
{
// The file choosers in front of the file operations, with their localized titles, file patterns
// and forced extensions, and the alerts of failed reads and writes. Each answers whether it went
// through: false when refused (another modal dialog is open, no program selected), cancelled or
// failed. Only saveLibrary's answer is used, by the unsaved-edits question.
//
// While a chooser is open the modal-dialog flag is set, so commands, drops and command lines wait;
// afterwards it is as it was before (the Scala imports run inside the Tuning Import dialog, whose
// flag stays set; their choosers and alerts open over it). Save choosers give the chosen file the kind's extension; when that names another
// file that exists, the user is asked before it is replaced. Open choosers use the chosen file as
// it is. Message thread; a short-lived local object.
class FileDialogProcessor
{
public:
    virtual ~FileDialogProcessor() = default;

    // After the unsaved-edits question.
    bool openLibrary();
    // To the library's file; through Save As when the library is untitled.
    bool saveLibrary();
    bool saveLibraryAs();

    // Into or from the first selected program.
    bool loadProgram();
    bool saveProgram();

    // Into or from the user scale or octave chosen in the tuning editor.
    bool loadTuneScale();
    bool saveTuneScale();
    bool loadTuneOct();
    bool saveTuneOct();

    // Opened from the Tuning Import dialog, so they open over it.
    bool importScalaScale();
    bool importScalaScaleMap();
    bool importScalaOct();
    bool importScalaOctMap();

    // The ".scl" to the chosen name, then the ".kbm" beside it; no ".kbm" when the ".scl" failed.
    bool exportScalaScale();
    bool exportScalaOct();

    bool importPreset();
    // After the unsaved-edits question: the import replaces the open library.
    bool importGlimmerdeskFile();
    // The chooser, then the preset information dialog; the pack is written only when that dialog
    // ends with its OK. Also true when either dialog was cancelled.
    bool savePreset();

    // The program at position 0 of the selection, or -1 when none is selected.
    int getFirstSelectedProgram() const;
};
} // namespace r58417_application
