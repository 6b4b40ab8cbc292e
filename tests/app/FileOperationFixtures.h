#pragma once

// The open library, its status objects and files of each kind, for the tests of the file
// operations: files whose content names where it came from, and a way back to the start-up state.
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "files/LibraryFile.h"
#include "files/PresetFile.h"
#include "files/ProgramFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace fileops
{
inline r58417_data::LibraryData& openLibrary() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

inline juce::String programName (int index) { return openLibrary().getProgramData (index).getProgramName().trimEnd(); }

inline application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

inline bool isEdited() { return application::DataEditStatus::getInstance()->isEdited(); }

inline juce::File libraryFile() { return application::LastSavedFileStatus::getInstance()->getFile(); }

// An edit of program 3 as one undo step: the library is edited and can be undone.
inline void editOpenLibrary (const juce::String& name = "Edited")
{
    undoManager().beginNewTransaction ("PasteProgramName");
    undoManager().perform (std::make_unique<r58417_action::SetProgramNameAction> (3, name, openLibrary().getProgramData (3)).release());
}

// The state start-up leaves: an initial, untitled, unedited library without undo history, program 0
// selected and no modal dialog.
inline void resetOpenLibrary()
{
    openLibrary().initialize();
    undoManager().clearUndoHistory();
    application::LastSavedFileStatus::getInstance()->setFile ({});
    application::DataEditStatus::getInstance()->markSaved();
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 0 });
    ui::ModalDialogState::getInstance()->setModalDialogOpen (false);
}

// A library file whose program 0 is named so.
inline juce::File writeLibraryFile (const juce::File& file, const juce::String& program0Name)
{
    const auto library = std::make_unique<r58417_data::LibraryData>();
    library->getProgramData (0).setProgramName (program0Name);
    EXPECT_EQ (r58417_file::LibraryFileWriter (library.get()).write (file), 0);
    return file;
}

inline juce::File writeProgramFile (const juce::File& file, const juce::String& name)
{
    r58417_data::ProgramData program;
    program.setProgramName (name);
    EXPECT_EQ (r58417_file::ProgramFileWriter (&program).write (file), 0);
    return file;
}

inline juce::File writePackFile (const juce::File& file, const juce::String& dataID)
{
    const auto pack = std::make_unique<r58417_data::PresetData>();
    pack->getPresetInformation().setDataID (dataID);
    pack->getProgramData (0).setProgramName (dataID);
    EXPECT_EQ (r58417_file::PresetFileWriter (pack.get()).write (file), 0);
    return file;
}

inline juce::File writeTextFile (const juce::File& file, const juce::String& text)
{
    EXPECT_TRUE (file.replaceWithText (text));
    return file;
}
} // namespace fileops
