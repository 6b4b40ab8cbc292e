#include "data/CurrentTuneScaleData.h"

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
bool isValidSlot (int slot) noexcept { return slot >= 0 && slot < LibraryData::numTuneScales; }

LibraryData& library() { return DataCenter::getInstance()->getLibraryData(); }

void sendToInstrument (const TuneScaleData& scale)
{
    if (TuningEditorState::isProgramListPageActive())
        return;
    if (auto* sender = r58417_data::EditBufferSender::getInstalled())
        sender->sendCurrentTuneScale (scale);
}

int templateByte (int t, int n, int offset)
{
    if (n < 0 || n >= tuneScaleNumNotes)
        return -1;
    return getTuneScaleTemplate (t)[n * tuneBytesPerNote + offset];
}
} // namespace

CurrentTuneScaleData::CurrentTuneScaleData() = default;

CurrentTuneScaleData::~CurrentTuneScaleData() = default;

void CurrentTuneScaleData::changeListenerCallback (juce::ChangeBroadcaster*) { triggerAsyncUpdate(); }

void CurrentTuneScaleData::handleAsyncUpdate()
{
    callListeners ([] (CurrentTuneScaleDataObserver& observer) { observer.currentTuneScaleDataChanged(); });
}

int CurrentTuneScaleData::getNote (int i) const
{
    // A stored note 127 shown as the next note would be 128, which no key plays.
    return juce::jmin (edit.getNoteValue (i) + (edit.isShownAsNextNote (i) ? 1 : 0), 127);
}

int CurrentTuneScaleData::getCent (int i) { return edit.getCent (i); }

void CurrentTuneScaleData::setNote (int n, int i)
{
    // Clamped rather than masked: a note beyond 127 must not wrap round to the bottom.
    edit.setNoteValue (juce::jlimit (0, 127, n - (edit.isShownAsNextNote (i) ? 1 : 0)), i);
}

void CurrentTuneScaleData::setCent (int c, int i) { edit.setCent (c, i); }

void CurrentTuneScaleData::setNoteValue (int v, int i) { edit.setNoteValue (v, i); }

void CurrentTuneScaleData::setFineValue (int f, int i) { edit.setFineValue (f, i); }

void CurrentTuneScaleData::loadTuneScale (int slot)
{
    if (! isValidSlot (slot))
    {
        std::printf ("TuneScale Change invalid:%03d\n", slot);
        std::fflush (stdout);
        return;
    }
    edit.loadRecord (library().getTuneScaleData (slot).getTuneScaleBinary());
    sendAndNotify();
}

void CurrentTuneScaleData::setTuneScaleToTuningList (int slot)
{
    if (! isValidSlot (slot))
    {
        std::printf ("setTuneScaleToTuningList:%03d\n", slot);
        std::fflush (stdout);
        return;
    }
    auto& target = library().getTuneScaleData (slot);
    TuneScaleData working (target);
    tunecents::copyNotesInto (working, edit.data(), numNotes);
    target.copyBinaryFrom (working);
    sendToInstrument (working);
}

void CurrentTuneScaleData::sendAndNotify()
{
    sendToInstrument (library().getTuneScaleData (TuningEditorState::getSelectedTuneScaleIndex()));
    triggerAsyncUpdate();
}

void CurrentTuneScaleData::initialize()
{
    setEditData (getTuneScaleTemplate (0));
    storeEditDataAsOneStep();
}

void CurrentTuneScaleData::loadTemplate (int t)
{
    if (t < 0 || t >= numTuneScaleTemplates)
    {
        std::printf ("Preset Numbre is invalid:%03d\n", t);
        std::fflush (stdout);
        return;
    }
    setEditData (getTuneScaleTemplate (t));
    storeEditDataAsOneStep();
}

void CurrentTuneScaleData::storeEditDataAsOneStep()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction ("PasteTuneScale");
    const int slot = TuningEditorState::getSelectedTuneScaleIndex();
    if (auto* factory = TuneEditActionFactory::getInstalled())
        undoManager->perform (factory->makeTuneScaleEditAction (slot).release());
    else
        setTuneScaleToTuningList (slot); // no frame to record the step: still keep the edit
    sendAndNotify();
}

void CurrentTuneScaleData::getEditData (juce::uint8* bytes) const { edit.copyTo (bytes); }

void CurrentTuneScaleData::setEditData (const juce::uint8* bytes) { edit.copyFrom (bytes); }

const TuneScaleData& CurrentTuneScaleData::getLibraryTuneScaleData (int slot) const
{
    return static_cast<const LibraryData&> (library()).getTuneScaleData (slot);
}

int CurrentTuneScaleData::getNumTemplates() { return numTuneScaleTemplates; }
int CurrentTuneScaleData::getTemplateNote (int t, int n) { return templateByte (t, n, 0); }
int CurrentTuneScaleData::getTemplateFineHigh (int t, int n) { return templateByte (t, n, 1); }
int CurrentTuneScaleData::getTemplateFineLow (int t, int n) { return templateByte (t, n, 2); }
} // namespace r58417_data
