#include "app/ApplicationMenuCommands.h"

#include "app/FileDialogProcessor.h"
#include "app/FileDiscardChecker.h"
#include "app/QuitRule.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/TuningEditorState.h"
#include "ui/ModalDialogWindow.h"
#include "ui/TuningImportComponent.h"
#include "ui/TuningTemplateComponent.h"

#include <memory>

// The file commands hand over to the file dialogs, which refuse while another modal dialog is open,
// ask their own questions and show their own alerts; the handlers add nothing to that. The tuning
// commands act on the user scale or user octave chosen in the tuning editor.

namespace r58417_menu
{
namespace
{
using r58417_application::FileDialogProcessor;

bool scaleSlotSelected() { return TuningEditorState::isTuneScaleSlotSelected(); }

void notifyDataObservers() { data::DataChangeBroadcaster::getInstance()->notify(); }

template <class Content>
bool showDialog (const char* titleKey)
{
    // Nothing is shown when another modal dialog is open.
    return r58417_ui::runModalDialog (getLocalizedText (titleKey), [] { return std::make_unique<Content>(); }).has_value();
}
} // namespace

bool ApplicationMenuCommands::performFileNew()
{
    if (application::FileDiscardChecker().check() != 0)
        return true;

    // The programs' information texts stay, as the instrument's initial programs have none.
    r58417_data::DataCenter::getInstance()->getLibraryData().initialize();
    notifyDataObservers();
    application::DataEditStatus::getInstance()->markSaved();
    r58417_data::CurrentProgramData::getInstance()->notifyIfLibraryProgram();
    application::LastSavedFileStatus::getInstance()->setFile ({});
    application::ApplicationUndoManager::getInstance()->clearUndoHistory();
    return true;
}

bool ApplicationMenuCommands::performFileOpen()
{
    FileDialogProcessor().openLibrary();
    // Also after a cancel or a failure: the observers repaint what they show.
    notifyDataObservers();
    return true;
}

bool ApplicationMenuCommands::performFileSave()
{
    FileDialogProcessor().saveLibrary();
    return true;
}

bool ApplicationMenuCommands::performFileSaveAs()
{
    FileDialogProcessor().saveLibraryAs();
    return true;
}

bool ApplicationMenuCommands::performFileLoadProgram()
{
    FileDialogProcessor().loadProgram();
    notifyDataObservers();
    return true;
}

bool ApplicationMenuCommands::performFileSaveProgram()
{
    FileDialogProcessor().saveProgram();
    return true;
}

bool ApplicationMenuCommands::performFileLoadTuning()
{
    FileDialogProcessor dialogs;
    if (scaleSlotSelected())
        dialogs.loadTuneScale();
    else
        dialogs.loadTuneOct();
    return true;
}

bool ApplicationMenuCommands::performFileSaveTuning()
{
    FileDialogProcessor dialogs;
    if (scaleSlotSelected())
        dialogs.saveTuneScale();
    else
        dialogs.saveTuneOct();
    return true;
}

bool ApplicationMenuCommands::performFileImportTuningWindow()
{
    return showDialog<TuningImportComponent> ("ImportTuningDialogTitle");
}

// Called directly by the Tuning Import dialog, whose modal flag is set: the Scala choosers open
// over it.
bool ApplicationMenuCommands::performFileImportTuning()
{
    FileDialogProcessor dialogs;
    if (scaleSlotSelected())
        dialogs.importScalaScale();
    else
        dialogs.importScalaOct();
    return true;
}

bool ApplicationMenuCommands::performFileImportTuningMap()
{
    FileDialogProcessor dialogs;
    if (scaleSlotSelected())
        dialogs.importScalaScaleMap();
    else
        dialogs.importScalaOctMap();
    return true;
}

bool ApplicationMenuCommands::performFileExportTuning()
{
    FileDialogProcessor dialogs;
    if (scaleSlotSelected())
        dialogs.exportScalaScale();
    else
        dialogs.exportScalaOct();
    return true;
}

bool ApplicationMenuCommands::performFileImportPresetFile()
{
    FileDialogProcessor().importPreset();
    return true;
}

bool ApplicationMenuCommands::performFileImportGlimmerdeskFile()
{
    FileDialogProcessor().importGlimmerdeskFile();
    return true;
}

bool ApplicationMenuCommands::performFileSavePreset()
{
    FileDialogProcessor().savePreset();
    return true;
}

bool ApplicationMenuCommands::performFileExit()
{
    return r58417_application::quitAfterUnsavedEditsQuestion();
}

bool ApplicationMenuCommands::performFileTuningTemplate()
{
    // The template is applied while the dialog is open; nothing is left to do after it.
    return showDialog<TuningTemplateComponent> ("TuningTemplateDialogTitle");
}
} // namespace r58417_menu
