/*
 * Moves note triples between the edit buffer, a library slot and the instrument, with one body of
 * code for scales and octaves. What differs between the two sits in a constant table per kind,
 * which kindOf picks from the type of the object. An edit that counts as one step goes through
 * storeEditDataAsOneStep: it has an undoable action store the buffer into the selected slot, then
 * sends the stored tuning and schedules the observers.
 */
#include "data/CurrentTuneData.h"

#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/EditBufferSender.h"
#include "data/TuneCents.h"
#include "data/TuneEditActionFactory.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuningEditorState.h"

#include <cstdio>
#include <memory>

namespace r58417_data
{
namespace
{
LibraryData& library() { return DataCenter::getInstance()->getLibraryData(); }

void printDiagnostic (const char* format, int value)
{
    // The format must take exactly one int, as the tables' formats do; %03d prints slot -1 as -01.
    std::printf (format, value);
    std::fflush (stdout);
}

// What tells the user scale being edited from the user octave being edited, besides the record:
// the slots of the library, the diagnostics of a bad slot, the name of the undo step, and the
// operations of the editor, the sender, the action factory and the observers for that kind.
template <class Tune, class Observer>
struct EditedTuneKind
{
    int numSlots;
    const char* loadInvalidFormat;
    const char* storeInvalidFormat;
    const char* transactionName;
    // Pointers to functions and members let the shared template call operations whose names differ
    // between the kinds.
    int (*getSelectedSlot)();
    void (EditBufferSender::*send) (const Tune&);
    std::unique_ptr<juce::UndoableAction> (TuneEditActionFactory::*makeEditAction) (int);
    void (Observer::*changed)();
};

const EditedTuneKind<TuneScaleData, CurrentTuneScaleDataObserver> editedScale {
    LibraryData::numTuneScales, "TuneScale Change invalid:%03d\n", "setTuneScaleToTuningList:%03d\n", "PasteTuneScale",
    &TuningEditorState::getSelectedTuneScaleIndex, &EditBufferSender::sendCurrentTuneScale,
    &TuneEditActionFactory::makeTuneScaleEditAction, &CurrentTuneScaleDataObserver::currentTuneScaleDataChanged
};
const EditedTuneKind<TuneOctData, CurrentTuneOctDataObserver> editedOctave {
    LibraryData::numTuneOcts, "TuneOct Change invalid:%03d\n", "setTuneOctToTuningList:%03d\n", "PasteTuneOct",
    &TuningEditorState::getSelectedTuneOctIndex, &EditBufferSender::sendCurrentTuneOct,
    &TuneEditActionFactory::makeTuneOctEditAction, &CurrentTuneOctDataObserver::currentTuneOctDataChanged
};

// False, after printing the diagnostic, for a slot that the library does not have.
bool isLibrarySlot (int slot, int numSlots, const char* diagnosticFormat)
{
    // Slots count from 0, so a slot equal to numSlots is already refused.
    if (slot >= 0 && slot < numSlots)
        return true;
    printDiagnostic (diagnosticFormat, slot);
    return false;
}

// The kind of the object being edited, chosen by the record it derives from.
const auto& kindOf (const TuneScaleData*) { return editedScale; }
// Only the pointer's type matters, the object is not read. Passing this works because the edited
// object derives from exactly one of the two records.
const auto& kindOf (const TuneOctData*) { return editedOctave; }
} // namespace

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::handleAsyncUpdate()
{
    const auto changed = kindOf (this).changed;
    // The this-> is required: callListeners comes from a base that depends on the template
    // parameter, where a plain name is not looked up.
    this->callListeners ([changed] (Observer& observer) { (observer.*changed)(); });
}

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::loadFromLibrary (int slot)
{
    if (! isLibrarySlot (slot, kindOf (this).numSlots, kindOf (this).loadInvalidFormat))
        return;

    // Overwrites the buffer, so edits not yet stored are lost.
    edit.loadRecord (library().getTune<Tune> (slot).getBinary());
    sendAndNotify();
}

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::storeIntoLibrary (int slot)
{
    if (! isLibrarySlot (slot, kindOf (this).numSlots, kindOf (this).storeInvalidFormat))
        return;

    auto& target = library().getTune<Tune> (slot);
    // Working on a copy of the slot keeps its other content, since just the notes are replaced
    // before the record goes back. No observer pass is requested here; that is left to the caller
    // or to the undo manager's change message.
    Tune working (target);
    tunecents::copyNotesInto (working, edit.data(), numNotes);
    target.copyBinaryFrom (working);
    sendToInstrument (working);
}

template <class Current, class Tune, class Observer>
const Tune& CurrentTuneData<Current, Tune, Observer>::getLibraryTune (int slot) const
{
    // The slot is not checked here, unlike in the load and store, so callers must pass one the
    // library has.
    return static_cast<const LibraryData&> (library()).getTune<Tune> (slot);
}

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::sendAndNotify()
{
    // Sends the record stored in the selected slot, not the edit buffer, so an edit has to be
    // stored before this is called.
    sendToInstrument (library().getTune<Tune> (kindOf (this).getSelectedSlot()));
    triggerAsyncUpdate();
}

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::storeEditDataAsOneStep()
{
    const auto& kind = kindOf (this);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    // Must precede perform; otherwise the action would join the previous transaction and be undone
    // together with it.
    undoManager->beginNewTransaction (kind.transactionName);
    const int slot = kind.getSelectedSlot();
    if (auto* factory = TuneEditActionFactory::getInstalled())
        undoManager->perform ((factory->*kind.makeEditAction) (slot).release());
    else
        storeIntoLibrary (slot); // no frame to record the step: still keep the edit
    sendAndNotify();
}

template <class Current, class Tune, class Observer>
bool CurrentTuneData<Current, Tune, Observer>::isTemplateNumber (int t)
{
    // Shared by both kinds, because the octave templates are cut out of the scale templates.
    if (t >= 0 && t < numTuneScaleTemplates)
        return true;

    printDiagnostic ("Preset Numbre is invalid:%03d\n", t);
    return false;
}

template <class Current, class Tune, class Observer>
void CurrentTuneData<Current, Tune, Observer>::sendToInstrument (const Tune& tune) const
{
    // Tested here and not in sendAndNotify, so the observers are told even when nothing is sent.
    if (TuningEditorState::isProgramListPageActive())
        return;
    if (auto* sender = EditBufferSender::getInstalled())
        (sender->*kindOf (this).send) (tune);
}

// The member bodies are visible in this file alone, so other files link against these two
// instantiations. A further kind needs its own line here, a table and a kindOf overload.
template class CurrentTuneData<CurrentTuneScaleData, TuneScaleData, CurrentTuneScaleDataObserver>;
template class CurrentTuneData<CurrentTuneOctData, TuneOctData, CurrentTuneOctDataObserver>;
} // namespace r58417_data
