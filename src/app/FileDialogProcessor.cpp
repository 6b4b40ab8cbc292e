/*
 * Puts a chooser in front of each file operation and turns the operation's result code into an
 * alert and a bool. A typical method passes a constant Chooser to chooseFile, gives the file to a
 * FileAccessProcessor call and the code to one of the "Succeeded" helpers. Without a file the &&
 * stops there, so a cancel runs no operation and shows no alert. The helpers share the
 * modal-dialog flag, which keeps choosers and message boxes from opening over another dialog; the
 * order in which it is tested, set and restored therefore matters. Operations that replace the
 * library ask about unsaved edits before their chooser opens.
 */
#include "app/FileDialogProcessor.h"

#include "app/FileAccessProcessor.h"
#include "app/FileChooserBackend.h"
#include "app/FileDiscardChecker.h"
#include "app/FileErrorAlerts.h"
#include "data/CHBWResource.h"
#include "data/LastSavedFileStatus.h"
#include "data/ModalDialogState.h"
#include "data/PresetData.h"
#include "data/SelectedProgramStatus.h"
#include "data/TuningEditorState.h"
#include "files/FileExtensionChecker.h"
#include "files/FileExtensions.h"
#include "files/FileResultCodes.h"
#include "ui/AlertDialog.h"
#include "ui/ModalDialogWindow.h"
#include "ui/PresetInformationEditComponent.h"

#include <array>
#include <optional>

namespace r58417_application
{
namespace
{
using Kind = FileChooserRequest::Kind;
using namespace r58417_file;

// One chooser of the file dialogs. A save chooser forces its first extension on the chosen name.
struct Chooser
{
    // A resource key, not the text: chooseFile looks it up each time the chooser opens.
    const char* titleKey;
    Kind kind;
    std::array<const char*, 3> extensions; // unused places nullptr
    bool opensOverModalDialog = false;     // the Scala imports, from inside the Tuning Import dialog
};

// A shorter extension list leaves the other places nullptr, which makePattern skips; the first
// place must be filled, as chooseFile forces it on saved names. The closing true of the four Scala
// imports is needed because the dialog they start from has already set the modal flag, and
// chooseFile would otherwise refuse them.
const Chooser openLibraryChooser { "FileOpenLibraryTitle", Kind::open, { libraryFileExtension } };
const Chooser saveLibraryChooser { "FileSaveLibraryTitle", Kind::save, { libraryFileExtension } };
const Chooser loadProgramChooser { "FileLoadProgramTitle", Kind::open, { programFileExtension } };
const Chooser saveProgramChooser { "FileSaveProgramTitle", Kind::save, { programFileExtension } };
const Chooser loadTuneScaleChooser { "FileLoadTuneScaleTitle", Kind::openSeveral,
                                     { tuneScaleFileExtension, brennavoxTuneScaleFileExtension, zrTuneScaleFileExtension } };
const Chooser saveTuneScaleChooser { "FileSaveTuneScaleTitle", Kind::save, { tuneScaleFileExtension } };
const Chooser loadTuneOctChooser { "FileLoadTuneOctTitle", Kind::openSeveral,
                                   { tuneOctFileExtension, brennavoxTuneOctFileExtension, zrTuneOctFileExtension } };
const Chooser saveTuneOctChooser { "FileSaveTuneOctTitle", Kind::save, { tuneOctFileExtension } };
const Chooser importScalaScaleChooser { "FileImportTuneScaleTitle", Kind::open, { scalaScaleFileExtension }, true };
const Chooser importScalaScaleMapChooser { "FileImportTuneMapScaleTitle", Kind::open, { scalaKeyboardMapFileExtension }, true };
const Chooser exportScalaScaleChooser { "FileExportTuneScaleTitle", Kind::save, { scalaScaleFileExtension } };
const Chooser importScalaOctChooser { "FileImportTuneOctTitle", Kind::open, { scalaScaleFileExtension }, true };
const Chooser importScalaOctMapChooser { "FileImportTuneMapOctTitle", Kind::open, { scalaKeyboardMapFileExtension }, true };
const Chooser exportScalaOctChooser { "FileExportTuneOctTitle", Kind::save, { scalaScaleFileExtension } };
const Chooser importPresetChooser { "FileImportPresetTitle", Kind::open, { presetFileExtension } };
const Chooser importGlimmerdeskChooser { "FileImportGdTitle", Kind::open, { olderEditorAllDataFileExtension } };
const Chooser savePresetChooser { "FileSavePresetTitle", Kind::save, { presetFileExtension } };

bool isModalDialogOpen() { return ui::ModalDialogState::getInstance()->isModalDialogOpen(); }

juce::String makePattern (const Chooser& chooser)
{
    // The extensions carry their own dot, so ".qltnlib" gives "*.qltnlib". The three tune scale
    // extensions give three patterns joined with ";", and the JUCE backend then adds the capital
    // form of each.
    juce::StringArray patterns;
    for (const auto* extension : chooser.extensions)
        if (extension != nullptr)
            patterns.add (juce::String ("*") + extension);
    return patterns.joinIntoString (";");
}

bool confirmReplacing (const juce::String& title, const juce::File& file)
{
    // The box carries the chooser's title, so it reads as part of the same save. Only the file
    // name is shown, without its folder.
    return AlertDialog().showOkCancel (title, getLocalizedText ("FileOverwriteCheckMessage") + "\n" + file.getFileName());
}

// The file to work on, or nothing when the chooser was refused or cancelled.
std::optional<juce::File> chooseFile (const Chooser& chooser)
{
    // Tested before the scope below sets the same flag; afterwards the test would see the
    // chooser's own mark and refuse every time. Callers get the same empty answer for a refusal as
    // for a cancel.
    if (! chooser.opensOverModalDialog && isModalDialogOpen())
        return std::nullopt;

    const FileChooserRequest request { chooser.kind, getLocalizedText (chooser.titleKey), makePattern (chooser) };
    // Declared outside the block so that the scope ends before the replace question further down.
    // With the flag still set, that message box would not appear and the save could not be
    // confirmed.
    juce::File chosen;
    {
        // Set while the chooser is open, then as it was before.
        const ui::ModalDialogScope whileTheChooserIsOpen;
        chosen = FileChooserBackend::getCurrent()->choose (request);
    }

    if (chosen == juce::File())
        return std::nullopt;

    if (chooser.kind != Kind::save)
        return chosen;

    // The kind's extension written in capitals is the kind's own: the chooser offers such files,
    // and the one chosen is the one the user was asked about.
    const auto target = file::FileExtensionChecker (chooser.extensions[0]).getFileWithExtension (chosen);
    // The whole path is compared without regard to case. A chosen "bank.QLTNLIB" against a target
    // "bank.qltnlib" counts as equal, so the name is kept as chosen and no second question
    // follows.
    if (target.getFullPathName().equalsIgnoreCase (chosen.getFullPathName()))
        return chosen;

    // The chooser asked before replacing the name it was given, not this one.
    if (target.exists() && ! confirmReplacing (request.title, target))
        return std::nullopt;

    return target;
}

bool readSucceeded (int code)
{
    // The alert is shown here, before the answer goes back, so callers pass the false on without
    // reporting the failure again.
    if (code == readNoError)
        return true;
    showReadErrorAlert (code);
    return false;
}

bool writeSucceeded (int code)
{
    if (code == writeNoError)
        return true;
    showWriteErrorAlert (code);
    return false;
}

// The Scala imports run inside the Tuning Import dialog, whose modal flag would keep any message
// box away: like their chooser, their alert opens over that dialog, which stays flagged.
bool scalaReadSucceeded (int code)
{
    if (code == readNoError)
        return true;

    auto* state = ui::ModalDialogState::getInstance();
    // Remembered instead of taken as true, so a call with no dialog open leaves the flag clear.
    // The flag must be cleared before the alert and put back after it, or later choosers could
    // open over the dialog that is still there.
    const auto wasOpen = state->isModalDialogOpen();
    state->setModalDialogOpen (false);
    showReadErrorAlert (code);
    state->setModalDialogOpen (wasOpen);
    return false;
}

// Only 0 goes on; both 1 (stop) and 2 (unknown answer) keep the library.
bool goesOnAfterUnsavedEditsQuestion() { return application::FileDiscardChecker().check() == 0; }
} // namespace

bool FileDialogProcessor::openLibrary()
{
    // Asked before the chooser: answering Yes may itself open the Save As chooser, which has
    // closed again by the time this one opens.
    if (! goesOnAfterUnsavedEditsQuestion())
        return false;

    const auto file = chooseFile (openLibraryChooser);
    return file && readSucceeded (FileAccessProcessor().loadLibrary (*file));
}

bool FileDialogProcessor::saveLibrary()
{
    const auto* status = application::LastSavedFileStatus::getInstance();
    if (! status->hasFile())
        return saveLibraryAs();

    // The direct save has no chooser to make this test, so it is made here. An untitled library
    // has already gone to saveLibraryAs, where chooseFile makes it.
    if (isModalDialogOpen())
        return false;

    // A copy, because a successful save sets the library's file again.
    const auto file = status->getFile();
    return writeSucceeded (FileAccessProcessor().saveLibrary (file));
}

bool FileDialogProcessor::saveLibraryAs()
{
    const auto file = chooseFile (saveLibraryChooser);
    return file && writeSucceeded (FileAccessProcessor().saveLibrary (*file));
}

bool FileDialogProcessor::loadProgram()
{
    // Read before the chooser opens: with nothing selected no chooser appears, and the program is
    // settled before the user picks a file.
    const auto program = getFirstSelectedProgram();
    if (program < 0)
        return false;

    const auto file = chooseFile (loadProgramChooser);
    return file && readSucceeded (FileAccessProcessor().loadProgram (*file, program));
}

bool FileDialogProcessor::saveProgram()
{
    // As in loadProgram, -1 ends the method before any chooser; with several programs selected the
    // first one is saved.
    const auto program = getFirstSelectedProgram();
    if (program < 0)
        return false;

    const auto file = chooseFile (saveProgramChooser);
    return file && writeSucceeded (FileAccessProcessor().saveProgram (*file, program));
}

bool FileDialogProcessor::loadTuneScale()
{
    const auto file = chooseFile (loadTuneScaleChooser);
    // The index is asked for only once a file has been chosen, unlike the program index in
    // loadProgram. The same holds for the other tuning loads and saves.
    return file && readSucceeded (FileAccessProcessor().loadTuneScale (*file, TuningEditorState::getSelectedTuneScaleIndex()));
}

bool FileDialogProcessor::saveTuneScale()
{
    const auto file = chooseFile (saveTuneScaleChooser);
    return file && writeSucceeded (FileAccessProcessor().saveTuneScale (*file, TuningEditorState::getSelectedTuneScaleIndex()));
}

bool FileDialogProcessor::loadTuneOct()
{
    const auto file = chooseFile (loadTuneOctChooser);
    return file && readSucceeded (FileAccessProcessor().loadTuneOct (*file, TuningEditorState::getSelectedTuneOctIndex()));
}

bool FileDialogProcessor::saveTuneOct()
{
    const auto file = chooseFile (saveTuneOctChooser);
    return file && writeSucceeded (FileAccessProcessor().saveTuneOct (*file, TuningEditorState::getSelectedTuneOctIndex()));
}

bool FileDialogProcessor::importScalaScale()
{
    const auto file = chooseFile (importScalaScaleChooser);
    // The Scala variant of the check is needed here: readSucceeded would leave a failed import
    // without a message while the Tuning Import dialog is open.
    return file && scalaReadSucceeded (FileAccessProcessor().importScalaScaleFile (*file));
}

bool FileDialogProcessor::importScalaScaleMap()
{
    const auto file = chooseFile (importScalaScaleMapChooser);
    return file && scalaReadSucceeded (FileAccessProcessor().importScalaScaleMapFile (*file));
}

bool FileDialogProcessor::importScalaOct()
{
    const auto file = chooseFile (importScalaOctChooser);
    return file && scalaReadSucceeded (FileAccessProcessor().importScalaOctFile (*file));
}

bool FileDialogProcessor::importScalaOctMap()
{
    const auto file = chooseFile (importScalaOctMapChooser);
    return file && scalaReadSucceeded (FileAccessProcessor().importScalaOctMapFile (*file));
}

bool FileDialogProcessor::exportScalaScale()
{
    const auto file = chooseFile (exportScalaScaleChooser);
    if (! file)
        return false;

    FileAccessProcessor access;
    // Read once and used for both files, so the scale and its keyboard map describe the same user
    // scale.
    const auto scale = TuningEditorState::getSelectedTuneScaleIndex();
    // Derived from the final name, after chooseFile has settled the ".scl" extension, so the two
    // files belong together.
    const auto keyboardMap = file::FileExtensionChecker (scalaKeyboardMapFileExtension).getFileWithExtension (*file);
    // The && keeps the order and limits a failure to one alert. When the map fails, the answer is
    // false although the ".scl" has been written.
    return writeSucceeded (access.exportScalaScaleFile (*file, scale))
        && writeSucceeded (access.exportScalaScaleMapFile (keyboardMap, scale));
}

bool FileDialogProcessor::exportScalaOct()
{
    const auto file = chooseFile (exportScalaOctChooser);
    if (! file)
        return false;

    FileAccessProcessor access;
    const auto octave = TuningEditorState::getSelectedTuneOctIndex();
    const auto keyboardMap = file::FileExtensionChecker (scalaKeyboardMapFileExtension).getFileWithExtension (*file);
    // Same order as the scale export: the octave file has to succeed before its keyboard map is
    // tried.
    return writeSucceeded (access.exportScalaOctFile (*file, octave))
        && writeSucceeded (access.exportScalaOctMapFile (keyboardMap, octave));
}

bool FileDialogProcessor::importPreset()
{
    const auto file = chooseFile (importPresetChooser);
    return file && readSucceeded (FileAccessProcessor().importPresetFile (*file));
}

bool FileDialogProcessor::importGlimmerdeskFile()
{
    // The question comes first here too, since the import replaces the library just as openLibrary
    // does.
    if (! goesOnAfterUnsavedEditsQuestion())
        return false;

    const auto file = chooseFile (importGlimmerdeskChooser);
    return file && readSucceeded (FileAccessProcessor().importGlimmerdeskFile (*file));
}

bool FileDialogProcessor::savePreset()
{
    // chooseFile makes this test as well, but its empty answer counts as a cancel below and
    // returns true. Testing here first makes a refusal return false.
    if (isModalDialogOpen())
        return false;

    const auto file = chooseFile (savePresetChooser);
    // Also reached when the user declines to replace an existing file.
    if (! file)
        return true;

    // Filled only by the dialog's OK: Escape and the close button save nothing, as Cancel.
    std::optional<r58417_data::PresetInformation> confirmed;
    // The callback writes to the local variable by reference, so the dialog must have ended before
    // this method returns. Nothing has been written to the file up to this point.
    r58417_ui::runModalDialog (getLocalizedText ("PresetInformationEditTitle"), [&confirmed] {
        auto content = std::make_unique<PresetInformationEditComponent>();
        content->onConfirmed = [&confirmed] (const r58417_data::PresetInformation& information) { confirmed = information; };
        return content;
    });

    if (! confirmed)
        return true;

    return writeSucceeded (FileAccessProcessor().savePreset (*file, *confirmed));
}

int FileDialogProcessor::getFirstSelectedProgram() const
{
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    // The count is tested before position 0 is read, so an empty selection gives -1, which callers
    // recognise as below 0.
    return selection->getNumSelectedPrograms() > 0 ? selection->getSelectedProgram (0) : -1;
}
} // namespace r58417_application
