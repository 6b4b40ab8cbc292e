/*
 * Holds the designation as a kind and two numbers, never as a copy, so getProgramData looks the
 * program up afresh at every call. The setters return early when nothing would change; otherwise
 * they store the numbers and call sendAndNotify, which sends at once but leaves the observers to a
 * later pass.
 */
#include "data/CurrentProgramData.h"

#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/EditBufferSender.h"
#include "data/SelectedProgramStatus.h"

namespace r58417_data
{
namespace
{
const ProgramData& initialProgram()
{
    // A static object, because getProgramData hands out a reference that must outlive the call.
    static const ProgramData program;
    return program;
}
} // namespace

CurrentProgramData::CurrentProgramData()
{
    auto* selection = ui::SelectedProgramStatus::getInstance();
    // With no selection or several programs selected, nothing is designated. Nothing is sent from
    // here either.
    if (selection->getNumSelectedPrograms() == 1)
    {
        kind = kindLibraryProgram;
        programNumber = selection->getSelectedProgram (0);
    }
}

CurrentProgramData::~CurrentProgramData() = default;

const ProgramData& CurrentProgramData::getProgramData() const
{
    auto* dataCenter = DataCenter::getInstance();
    if (kind == kindLibraryProgram && programNumber <= 199)
        return static_cast<const LibraryData&> (dataCenter->getLibraryData()).getProgramData (programNumber);
    const auto& presets = static_cast<const PresetLibrary&> (dataCenter->getPresetLibrary());
    if (kind == kindPresetProgram && presetIndex < presets.size() && programNumber <= 199)
        return presets.getPresetData (presetIndex).getProgramData (programNumber);
    // Reached for kindNone, for a pack index past the installed packs and for a program number
    // above 199.
    return initialProgram();
}

void CurrentProgramData::setLibraryProgram (int n)
{
    if (kind == kindLibraryProgram && programNumber == n)
        return;
    kind = kindLibraryProgram;
    presetIndex = -1;
    programNumber = n;
    sendAndNotify();
}

void CurrentProgramData::setPresetProgram (int pack, int n)
{
    if (kind == kindPresetProgram && presetIndex == pack && programNumber == n)
        return;
    kind = kindPresetProgram;
    presetIndex = pack;
    programNumber = n;
    sendAndNotify();
    // Comes last, so the preset is already designated when the selection empties.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({});
}

void CurrentProgramData::clear()
{
    if (kind == kindNone)
        return;
    kind = kindNone;
    presetIndex = -1;
    programNumber = -1;
    sendAndNotify();
}

void CurrentProgramData::notifyIfLibraryProgram()
{
    if (kind == kindLibraryProgram)
        triggerAsyncUpdate();
}

void CurrentProgramData::changeListenerCallback (juce::ChangeBroadcaster*) { notifyIfLibraryProgram(); }

void CurrentProgramData::handleAsyncUpdate()
{
    callListeners ([] (CurrentProgramDataObserver& observer) { observer.currentProgramDataChanged(); });
}

void CurrentProgramData::sendAndNotify()
{
    // After clear nothing is sent, although getProgramData would still return the initial program.
    if (kind != kindNone)
        if (auto* sender = r58417_data::EditBufferSender::getInstalled())
            sender->sendCurrentProgram (getProgramData());
    triggerAsyncUpdate();
}
} // namespace r58417_data
