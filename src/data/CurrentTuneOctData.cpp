#include "data/CurrentTuneOctData.h"

#include "app/ApplicationUndoManager.h"
#include "app/TuneDataActions.h"
#include "data/DataCenter.h"
#include "data/TuneCents.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuningEditorState.h"
#include "midi/EditBufferSender.h"

#include <cstdio>
#include <cstring>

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
    if (auto* sender = r58417_midi::EditBufferSender::getInstalled())
        sender->sendCurrentTuneOct (octave);
}

int signedSemitone (juce::uint8 byte) noexcept { return (byte & 0x7F) >= 64 ? (byte & 0x7F) - 128 : (byte & 0x7F); }
} // namespace

CurrentTuneOctData::CurrentTuneOctData()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener (this);
}

CurrentTuneOctData::~CurrentTuneOctData()
{
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener (this);
}

void CurrentTuneOctData::changeListenerCallback (juce::ChangeBroadcaster*) { triggerAsyncUpdate(); }

void CurrentTuneOctData::handleAsyncUpdate()
{
    callListeners ([] (CurrentTuneOctDataObserver& observer) { observer.currentTuneOctDataChanged(); });
}

int CurrentTuneOctData::getSemitone (int i) const
{
    return signedSemitone (editBuffer[(size_t) (i * tuneBytesPerNote)]) + (noteFlags[(size_t) i] ? 1 : 0);
}

int CurrentTuneOctData::getCent (int i)
{
    bool nextNote = false;
    const int cents = tunecents::centsOfFraction (tunecents::getFraction (&editBuffer[(size_t) (i * tuneBytesPerNote)]), nextNote);
    noteFlags[(size_t) i] = nextNote;
    return cents;
}

void CurrentTuneOctData::setSemitone (int s, int i)
{
    const int stored = noteFlags[(size_t) i] && s >= -11 ? s - 1 : s;
    editBuffer[(size_t) (i * tuneBytesPerNote)] = (juce::uint8) (stored & 0x7F);
}

void CurrentTuneOctData::setCent (int c, int i)
{
    bool nextNote = false;
    const int fraction = tunecents::fractionOfCents (c, nextNote);
    noteFlags[(size_t) i] = nextNote;
    tunecents::setFraction (&editBuffer[(size_t) (i * tuneBytesPerNote)], fraction);
}

void CurrentTuneOctData::setNoteValue (int v, int i) { editBuffer[(size_t) (i * tuneBytesPerNote)] = (juce::uint8) (v & 0x7F); }

void CurrentTuneOctData::setFineValue (int f, int i)
{
    tunecents::setFraction (&editBuffer[(size_t) (i * tuneBytesPerNote)], f);
}

void CurrentTuneOctData::loadTuneOct (int slot)
{
    if (! isValidSlot (slot))
    {
        std::printf ("TuneOct Change invalid:%03d\n", slot);
        std::fflush (stdout);
        return;
    }
    const auto* record = library().getTuneOctData (slot).getTuneOctBinary();
    for (size_t b = 0; b < tuneOctBinarySize; ++b)
        editBuffer[b] = record[b] & 0x7F;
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
    tunecents::copyNotesInto (working, editBuffer.data(), numNotes);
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
    initializeTuneOctBinary (editBuffer.data());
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
        auto* note = &editBuffer[(size_t) (i * tuneBytesPerNote)];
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
    undoManager->perform (new r58417_action::SetTuneOctEditAction (TuningEditorState::getSelectedTuneOctIndex()));
    sendAndNotify();
}

void CurrentTuneOctData::getEditData (juce::uint8* bytes) const { std::memcpy (bytes, editBuffer.data(), tuneOctBinarySize); }

void CurrentTuneOctData::setEditData (const juce::uint8* bytes) { std::memcpy (editBuffer.data(), bytes, tuneOctBinarySize); }

const TuneOctData& CurrentTuneOctData::getLibraryTuneOctData (int slot) const
{
    return static_cast<const LibraryData&> (library()).getTuneOctData (slot);
}
} // namespace r58417_data
