/*
 * Moves libraries, single records and preset packs between files and the data centre. Loading a
 * library or a record reads into a fresh object first and touches the open library only after a
 * success: a whole library replaces it and clears the undo history, a single record goes in
 * through an undoable action. Saves and exports write from a const view of the open library. Each
 * public method returns a result code, which the caller turns into a message.
 */
#include "app/FileAccessProcessor.h"

#include "app/ApplicationHooks.h"
#include "app/ProgramDataActions.h"
#include "app/TuneDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "files/FileResultCodes.h"
#include "files/GlimmerdeskLibraryDataImporter.h"
#include "files/LibraryFile.h"
#include "files/TuneScalaFileWriter.h"
#include "files/PresetFile.h"
#include "files/PresetFileManager.h"
#include "files/ProgramFile.h"
#include "files/ScalaDataImporter.h"
#include "files/TuneFile.h"

#include <memory>

namespace r58417_application
{
namespace
{
r58417_data::LibraryData& openLibrary() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// A library read in full replaces the open one; its undo history would undo into another library.
void makeOpenLibrary (const r58417_data::LibraryData& library, const juce::File& libraryFile)
{
    // Assigned into the existing object, so references to the open library stay valid; it must
    // come before the notifications, whose observers read the new data.
    openLibrary() = library;
    data::DataChangeBroadcaster::getInstance()->notify();
    r58417_data::CurrentProgramData::getInstance()->notifyIfLibraryProgram();
    application::LastSavedFileStatus::getInstance()->setFile (libraryFile);
    // Follows both notifications, so the library counts as saved even if an observer marked it as
    // edited.
    application::DataEditStatus::getInstance()->markSaved();
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    // The hook runs last, when the data, the remembered file, the saved mark and the empty history
    // agree.
    onLibraryLoaded();
}

// Reads a whole library with the reader into a fresh library, which replaces the open one only
// when the read succeeded.
template <class Reader>
int readLibrary (const juce::File& file, const juce::File& libraryFile)
{
    // Large (200 programs with their texts): not on the stack.
    const auto library = std::make_unique<r58417_data::LibraryData>();
    const auto code = Reader (library.get()).read (file);

    // libraryFile becomes the remembered file, which need not be the file just read.
    if (code == r58417_file::readNoError)
        makeOpenLibrary (*library, libraryFile);

    return code;
}

// Reads one record into a fresh one and makes it the library's record at the index as one
// undoable step named so.
template <class Record, class Reader, class Action>
int loadRecord (const juce::File& file, int index, const char* transactionName)
{
    Record record;
    const auto code = Reader (&record).read (file);

    if (code == r58417_file::readNoError)
    {
        // A transaction of its own keeps the load from joining the user's previous step, so one
        // undo takes back the load alone. release() gives the action up to the undo manager;
        // nothing here may use it afterwards.
        auto* undoManager = application::ApplicationUndoManager::getInstance();
        undoManager->beginNewTransaction (transactionName);
        undoManager->perform (std::make_unique<Action> (index, record).release());
    }

    return code;
}

// Wraps an import in one return statement: observers are told only after a success, and the code
// passes through unchanged either way.
int notifyOnSuccess (int code)
{
    if (code == r58417_file::readNoError)
        data::DataChangeBroadcaster::getInstance()->notify();
    return code;
}

// The const type keeps saves and exports from changing the open library through the pointers they
// hand to the writers.
const r58417_data::LibraryData& constLibrary() { return openLibrary(); }
} // namespace

int FileAccessProcessor::loadLibrary (const juce::File& file)
{
    return readLibrary<r58417_file::LibraryFileReader> (file, file);
}

int FileAccessProcessor::saveLibrary (const juce::File& file)
{
    const auto code = r58417_file::LibraryFileWriter (&constLibrary()).write (file);

    // Only a completed write moves the remembered file and clears the edited flag. The undo
    // history stays, unlike after a load, because the library is still the same one.
    if (code == r58417_file::writeNoError)
    {
        application::LastSavedFileStatus::getInstance()->setFile (file);
        application::DataEditStatus::getInstance()->markSaved();
    }

    return code;
}

// The three template types belong together: the reader fills the record type that the action then
// takes with the index. The caller picks the slot; the command line, for example, passes the first
// selected program.
int FileAccessProcessor::loadProgram (const juce::File& file, int programIndex)
{
    return loadRecord<r58417_data::ProgramData, r58417_file::ProgramFileReader, r58417_action::SetProgramDataAction> (
        file, programIndex, "LoadProgram");
}

// One program on disk is not the whole library, so the remembered file and the edited flag stay as
// they are.
int FileAccessProcessor::saveProgram (const juce::File& file, int programIndex)
{
    return r58417_file::ProgramFileWriter (&constLibrary().getProgramData (programIndex)).write (file);
}

int FileAccessProcessor::loadTuneScale (const juce::File& file, int scaleIndex)
{
    return loadRecord<r58417_data::TuneScaleData, r58417_file::TuneScaleFileReader, r58417_action::SetTuneScaleDataAction> (
        file, scaleIndex, "LoadTuneScale");
}

int FileAccessProcessor::loadTuneOct (const juce::File& file, int octaveIndex)
{
    return loadRecord<r58417_data::TuneOctData, r58417_file::TuneOctFileReader, r58417_action::SetTuneOctDataAction> (
        file, octaveIndex, "LoadTuneOct");
}

int FileAccessProcessor::saveTuneScale (const juce::File& file, int scaleIndex)
{
    return r58417_file::TuneScaleFileWriter (&constLibrary().getTuneScaleData (scaleIndex)).write (file);
}

int FileAccessProcessor::saveTuneOct (const juce::File& file, int octaveIndex)
{
    return r58417_file::TuneOctFileWriter (&constLibrary().getTuneOctData (octaveIndex)).write (file);
}

// Takes no index, unlike the exports: where the tuning goes is left to the importer.
int FileAccessProcessor::importScalaScaleFile (const juce::File& file)
{
    return notifyOnSuccess (r58417_file::ScalaDataImporter().read (file));
}

// The importer has one read for both kinds of tuning, so the octave call is the same as the scale
// call.
int FileAccessProcessor::importScalaOctFile (const juce::File& file) { return importScalaScaleFile (file); }

int FileAccessProcessor::importScalaScaleMapFile (const juce::File& file)
{
    return notifyOnSuccess (r58417_file::ScalaDataImporter().readKeyboardMap (file));
}

int FileAccessProcessor::importScalaOctMapFile (const juce::File& file) { return importScalaScaleMapFile (file); }

int FileAccessProcessor::exportScalaScaleFile (const juce::File& file, int scaleIndex)
{
    return r58417_file::ScaleScalaFileWriter (&constLibrary().getTuneScaleData (scaleIndex)).write (file);
}

// A Scala scale file holds only the pitches; the keys they fall on go into a separate keyboard
// map, so one record needs two calls to be exported in full.
int FileAccessProcessor::exportScalaScaleMapFile (const juce::File& file, int scaleIndex)
{
    return r58417_file::ScaleScalaFileWriter (&constLibrary().getTuneScaleData (scaleIndex)).writeKeyboardMap (file);
}

int FileAccessProcessor::exportScalaOctFile (const juce::File& file, int octaveIndex)
{
    return r58417_file::OctScalaFileWriter (&constLibrary().getTuneOctData (octaveIndex)).write (file);
}

int FileAccessProcessor::exportScalaOctMapFile (const juce::File& file, int octaveIndex)
{
    return r58417_file::OctScalaFileWriter (&constLibrary().getTuneOctData (octaveIndex)).writeKeyboardMap (file);
}

// The pack is installed in the store first and then the whole store is read again. After a
// successful install the result is therefore that of reloadPresets(), which covers the other packs
// too.
int FileAccessProcessor::importPreset (const juce::File& file)
{
    if (! r58417_file::PresetFileManager::getInstance()->installPresetFile (file))
        return r58417_file::readErrorFailedToImportPresetData;

    return reloadPresets();
}

int FileAccessProcessor::importPresetFile (const juce::File& file) { return importPreset (file); }

// Rebuilds the preset library from the store and returns the first failure. With three packs of
// which the second fails, the first and third are added and the second's code comes back; an empty
// store gives an empty preset library and readNoError.
int FileAccessProcessor::reloadPresets()
{
    auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    auto* store = r58417_file::PresetFileManager::getInstance();
    presets.clear();

    // One damaged pack must not hide the packs installed after it.
    int firstFailure = r58417_file::readNoError;
    // One heap object is filled again for each file.
    const auto pack = std::make_unique<r58417_data::PresetData>();

    for (int i = 0; i < store->getNumPresetFiles(); ++i)
    {
        const auto code = r58417_file::PresetFileReader (pack.get()).read (store->getPresetFile (i));

        if (code == r58417_file::readNoError)
            presets.addPresetData (*pack);
        else if (firstFailure == r58417_file::readNoError)
            firstFailure = code;
    }

    // Sent once after the loop and also after a failure, since the list was cleared and rebuilt in
    // either case.
    data::PresetDataChangeBroadcaster::getInstance()->notify();
    r58417_data::CurrentProgramData::getInstance()->notifyIfLibraryProgram();
    return firstFailure;
}

// Makes a pack from the open library's first numPrograms programs, each keeping its index, and the
// given information. The remembered file and the edited flag are not touched.
int FileAccessProcessor::savePreset (const juce::File& file, const r58417_data::PresetInformation& information)
{
    const auto pack = std::make_unique<r58417_data::PresetData>();
    pack->getPresetInformation() = information;

    for (int i = 0; i < r58417_data::PresetData::numPrograms; ++i)
    {
        auto& program = pack->getProgramData (i);
        // A copy, so blanking the programmer and the comment below changes the pack and not the
        // open library.
        program = constLibrary().getProgramData (i);
        program.getProgramInformation().setProgrammer ({});
        program.getProgramInformation().setComment ({});
    }

    return r58417_file::PresetFileWriter (pack.get()).write (file);
}

// Ends as loadLibrary() does, with the open library replaced, marked as saved and its undo history
// cleared.
int FileAccessProcessor::importGlimmerdeskFile (const juce::File& file)
{
    // The imported library has no file of its own: saving asks for one.
    return readLibrary<r58417_file::GlimmerdeskLibraryDataImporter> (file, juce::File());
}
} // namespace r58417_application
