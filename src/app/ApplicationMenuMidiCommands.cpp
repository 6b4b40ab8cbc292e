#include "app/ApplicationMenuCommands.h"

#include "app/ProgramDataActions.h"
#include "app/SetLibraryDataAction.h"
#include "app/TuneDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/SelectedProgramStatus.h"
#include "data/TuningEditorState.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiCommunicationManager.h"
#include "ui/AlertDialog.h"
#include "ui/ModalDialogWindow.h"
#include "ui/WriteWarningComponent.h"

#include <memory>
#include <vector>

// The exchanges run modally under their progress dialog, which shows the reason of a failure; the
// handlers only decide whether to start and store what was received, and only after a success, so
// a failed or cancelled receive leaves the library, its edited flag and the undo history alone.
// A handler answers false only when there is nothing to act on (no program selected); otherwise
// true, whatever the checks, the user or the instrument answered.

namespace r58417_menu
{
namespace
{
r58417_midi::MidiCommunicationManager& communication() { return *r58417_midi::MidiCommunicationManager::getInstance(); }

r58417_data::LibraryData& openLibrary() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// In the order the user selected them, which is the order of the exchange and of the actions.
std::vector<int> selectedPrograms() { return ui::SelectedProgramStatus::getInstance()->getSelectedPrograms(); }

constexpr int exchangeSucceeded = 0;
} // namespace

bool ApplicationMenuCommands::checkUsbMidiDriver()
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    const int input = devices->getInputPortIndex();
    const int output = devices->getOutputPortIndex();

    // Without a port in use there is nothing to judge; the exchange reports the missing connection.
    if (input < 0 || output < 0)
        return true;
    if (midi::isZarnUsbMidiDriverInput (input) && midi::isZarnUsbMidiDriverOutput (output))
        return true;

    AlertDialog alert;
    return alert.showOkCancel (getLocalizedText ("MidiCommunicationErrorZarnUsbMidiDriverTitle"),
                               getLocalizedText ("MidiCommunicationErrorZarnUsbMidiDriver"));
}

bool ApplicationMenuCommands::confirmWrite()
{
    if (! r58417_preferences::PreferencesData::getInstance()->getBoolValue (r58417_preferences::keys::warnBeforeWriting, true))
        return true;

    // The warning stores the preference itself when the user asks not to be warned again.
    const auto result = r58417_ui::runModalDialog (getLocalizedText ("WriteWarningDialogTitle"),
                                                   [] { return std::make_unique<WriteWarningComponent>(); });
    return result.has_value() && *result != 0;
}

bool ApplicationMenuCommands::performMidiReceiveLibrary()
{
    if (! checkUsbMidiDriver())
        return true;

    r58417_data::LibraryData received;
    if (communication().receiveLibrary (received) != exchangeSucceeded)
        return true;

    undoManager().beginNewTransaction ("Receive Library");
    undoManager().perform (std::make_unique<r58417_action::SetLibraryDataAction> (received).release());
    data::DataChangeBroadcaster::getInstance()->notify();
    return true;
}

bool ApplicationMenuCommands::performMidiWriteLibrary()
{
    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    communication().writeLibrary (openLibrary());
    return true;
}

bool ApplicationMenuCommands::performMidiReceiveProgram()
{
    // The command may arrive with an enabled state read before the selection emptied.
    const auto programs = selectedPrograms();
    if (programs.empty())
        return false;

    if (! checkUsbMidiDriver())
        return true;

    // The exchange fills only the listed programs of the new library.
    r58417_data::LibraryData received;
    if (communication().receiveSelectedPrograms (programs, received) != exchangeSucceeded)
        return true;

    undoManager().beginNewTransaction ("Receive Selected Programs");
    for (const int program : programs)
        undoManager().perform (
            std::make_unique<r58417_action::SetProgramDataAction> (program, received.getProgramData (program)).release());
    data::DataChangeBroadcaster::getInstance()->notify();
    return true;
}

bool ApplicationMenuCommands::performMidiWriteProgram()
{
    const auto programs = selectedPrograms();
    if (programs.empty())
        return false;

    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    communication().writeSelectedPrograms (programs, openLibrary());
    return true;
}

// The two tuning receives tell nobody themselves: the data change broadcaster follows the undo
// manager, and the library slot changes only through the action, so undo gives its old tuning back.
bool ApplicationMenuCommands::performMidiReceiveTuneScale (int scaleIndex)
{
    if (! checkUsbMidiDriver())
        return true;

    r58417_data::TuneScaleData received;
    if (communication().receiveTuneScale (scaleIndex, received) != exchangeSucceeded)
        return true;

    undoManager().beginNewTransaction ("Receive Tune Scale");
    undoManager().perform (std::make_unique<r58417_action::SetTuneScaleDataAction> (scaleIndex, received).release());
    return true;
}

bool ApplicationMenuCommands::performMidiReceiveTuneOct (int octaveIndex)
{
    if (! checkUsbMidiDriver())
        return true;

    r58417_data::TuneOctData received;
    if (communication().receiveTuneOct (octaveIndex, received) != exchangeSucceeded)
        return true;

    undoManager().beginNewTransaction ("Receive Tune Oct");
    undoManager().perform (std::make_unique<r58417_action::SetTuneOctDataAction> (octaveIndex, received).release());
    return true;
}

bool ApplicationMenuCommands::performMidiWriteTuneScale (int scaleIndex)
{
    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    communication().writeTuneScale (scaleIndex, openLibrary().getTuneScaleData (scaleIndex));
    return true;
}

bool ApplicationMenuCommands::performMidiWriteTuneOct (int octaveIndex)
{
    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    communication().writeTuneOct (octaveIndex, openLibrary().getTuneOctData (octaveIndex));
    return true;
}

// The stored library record goes to the instrument's edit buffer, not the editor's unsaved buffer.
bool ApplicationMenuCommands::performMidiTransCurrentTuneScale()
{
    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    const auto& stored = r58417_data::CurrentTuneScaleData::getInstance()->getLibraryTuneScaleData (
        TuningEditorState::getSelectedTuneScaleIndex());
    communication().sendCurrentTuneScale (stored);
    return true;
}

bool ApplicationMenuCommands::performMidiTransCurrentTuneOct()
{
    if (! confirmWrite() || ! checkUsbMidiDriver())
        return true;

    const auto& stored = r58417_data::CurrentTuneOctData::getInstance()->getLibraryTuneOctData (
        TuningEditorState::getSelectedTuneOctIndex());
    communication().sendCurrentTuneOct (stored);
    return true;
}
} // namespace r58417_menu
