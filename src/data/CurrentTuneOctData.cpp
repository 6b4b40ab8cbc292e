#include "data/CurrentTuneOctData.h"

#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "data/TuneCents.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuneEditActionFactory.h"
#include "data/TuningEditorState.h"
#include "data/EditBufferSender.h"

#include <cstdio>

namespace r58417_data
{
namespace
{
bool isValidSlot (int slot) noexcept { return slot >= 0 && slot < LibraryData::numTuneOcts; }

LibraryData& library() { return DataCenter::getInstance()->getLibraryData(); }

void sendToInstrument (const TuneOctData& octave)
{
    if (TuningEditorState::isProgramListPageActive())
        return;
    if (auto* sender = r58417_data::EditBufferSender::getInstalled())
        sender->sendCurrentTuneOct (octave);
}

int signedSemitone (int noteValue) noexcept { return noteValue >= 64 ? noteValue - 128 : noteValue; }
} // namespace

CurrentTuneOctData::CurrentTuneOctData() = default;

CurrentTuneOctData::~CurrentTuneOctData() = default;

void CurrentTuneOctData::changeListenerCallback (juce::ChangeBroadcaster*) { triggerAsyncUpdate(); }

void CurrentTuneOctData::handleAsyncUpdate()
{
    callListeners ([] (CurrentTuneOctDataObserver& observer) { observer.currentTuneOctDataChanged(); });
}

int CurrentTuneOctData::getSemitone (int i) const
{
    return signedSemitone (edit.getNoteValue (i)) + (edit.isShownAsNextNote (i) ? 1 : 0);
}

int CurrentTuneOctData::getCent (int i) { return edit.getCent (i); }

void CurrentTuneOctData::setSemitone (int s, int i)
{
    edit.setNoteValue (edit.isShownAsNextNote (i) && s >= -11 ? s - 1 : s, i);
}

void CurrentTuneOctData::setCent (int c, int i) { edit.setCent (c, i); }

void CurrentTuneOctData::setNoteValue (int v, int i) { edit.setNoteValue (v, i); }

void CurrentTuneOctData::setFineValue (int f, int i) { edit.setFineValue (f, i); }

void CurrentTuneOctData::loadTuneOct (int slot)
{
    if (! isValidSlot (slot))
    {
        std::printf ("TuneOct Change invalid:%03d\n", slot);
        std::fflush (stdout);
        return;
    }
    edit.loadRecord (library().getTuneOctData (slot).getTuneOctBinary());
    sendAndNotify();
}

void CurrentTuneOctData::setTuneOctToTuningList (int slot)
{
    if (! isValidSlot (slot))
    {
        std::printf ("setTuneOctToTuningList:%03d\n", slot);
        std::fflush (stdout);
        return;
    }
    auto& target = library().getTuneOctData (slot);
    TuneOctData working (target);
    tunecents::copyNotesInto (working, edit.data(), numNotes);
    target.copyBinaryFrom (working);
    sendToInstrument (working);
}

void CurrentTuneOctData::sendAndNotify()
{
    sendToInstrument (library().getTuneOctData (TuningEditorState::getSelectedTuneOctIndex()));
    triggerAsyncUpdate();
}

void CurrentTuneOctData::initialize()
{
    initializeTuneOctBinary (edit.data());
    storeEditDataAsOneStep();
}

void CurrentTuneOctData::loadTemplate (int t)
{
    if (t < 0 || t >= numTuneScaleTemplates)
    {
        std::printf ("Preset Numbre is invalid:%03d\n", t);
        std::fflush (stdout);
        return;
    }
    // The octave that keys 60 to 71 of the scale template play, each semitone brought into the
    // range -12 to 23 counted from C.
    const auto* scale = getTuneScaleTemplate (t);
    for (int i = 0; i < numNotes; ++i)
    {
        const auto* key = scale + (60 + i) * tuneBytesPerNote;
        int semitone = key[0] - 60;
        while (semitone < -12)
            semitone += 12;
        while (semitone > 23)
            semitone -= 12;
        auto* note = edit.data() + i * tuneBytesPerNote;
        note[0] = (juce::uint8) (semitone & 0x7F);
        note[1] = key[1];
        note[2] = key[2];
    }
    storeEditDataAsOneStep();
}

void CurrentTuneOctData::storeEditDataAsOneStep()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction ("PasteTuneOct");
    const int slot = TuningEditorState::getSelectedTuneOctIndex();
    if (auto* factory = TuneEditActionFactory::getInstalled())
        undoManager->perform (factory->makeTuneOctEditAction (slot).release());
    else
        setTuneOctToTuningList (slot); // no frame to record the step: still keep the edit
    sendAndNotify();
}

void CurrentTuneOctData::getEditData (juce::uint8* bytes) const { edit.copyTo (bytes); }

void CurrentTuneOctData::setEditData (const juce::uint8* bytes) { edit.copyFrom (bytes); }

const TuneOctData& CurrentTuneOctData::getLibraryTuneOctData (int slot) const
{
    return static_cast<const LibraryData&> (library()).getTuneOctData (slot);
}
} // namespace r58417_data
