#pragma once

#include "data/ApplicationUndoManager.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"
#include "data/Singleton.h"
#include "data/TuneEditBuffer.h"

#include <juce_events/juce_events.h>

namespace r58417_data
{
class CurrentTuneScaleDataObserver
{
public:
    virtual ~CurrentTuneScaleDataObserver() = default;
    virtual void currentTuneScaleDataChanged() = 0;
};

class CurrentTuneOctDataObserver
{
public:
    virtual ~CurrentTuneOctDataObserver() = default;
    virtual void currentTuneOctDataChanged() = 0;
};

// The user scale or user octave being edited in the tuning editor: an edit buffer of note triples
// shared by every instance of the kind, shown per note as a note and -50 to 49 cents. Every store
// into the library runs inside an undoable edit action; while the micro-tuning tab is shown the
// stored tuning is sent to the instrument's edit buffer. CurrentTuneScaleData and
// CurrentTuneOctData add how a note is shown and the names of their own operations.
//
// The shown note uses the note flags of the edit buffer (see TuneEditBuffer): the editor reads the
// cents of a note before its note and sets the cents before the note. A note index outside
// 0 .. numNotes - 1 reads as 0 and stores nothing.
template <class Current, class Tune, class Observer>
class CurrentTuneData : public Singleton<Current>,
                        public ListenerHolder<Observer>,
                        public juce::AsyncUpdater,
                        public juce::DeletedAtShutdown,
                        public juce::ChangeListener,
                        public Tune
{
public:
    using EditedTune = Tune;
    static constexpr int numNotes = Tune::numNotes;

    ~CurrentTuneData() override = default;

    // The undo manager changed (perform, undo, redo, history cleared).
    void changeListenerCallback (juce::ChangeBroadcaster*) override { triggerAsyncUpdate(); }
    void handleAsyncUpdate() override;

    int getCent (int i) { return edit.getCent (i); }
    void setCent (int c, int i) { edit.setCent (c, i); }

    // Raw stores of the Scala import: the note byte (7 bits) and the 14-bit fraction.
    void setNoteValue (int v, int i) { edit.setNoteValue (v, i); }
    void setFineValue (int f, int i) { edit.setFineValue (f, i); }

    // Library slot into the buffer, then sent and told; a bad slot prints the kind's diagnostic
    // and changes nothing.
    void loadFromLibrary (int slot);
    // The buffer into library slot (the record and its digest; the slot's texts stay), sent while
    // the micro-tuning tab is shown; a bad slot prints the kind's diagnostic and changes nothing.
    void storeIntoLibrary (int slot);
    const Tune& getLibraryTune (int slot) const;

    // Sends the library tuning of the editor's slot while the micro-tuning tab is shown and
    // schedules the observer call.
    void sendAndNotify();

    // The buffer into the editor's selected slot as one undoable step, then sent and told (the
    // templates and the Scala import).
    void storeEditDataAsOneStep();

    void getEditData (juce::uint8* bytes) const { edit.copyTo (bytes); }
    void setEditData (const juce::uint8* bytes) { edit.copyFrom (bytes); }

protected:
    CurrentTuneData() = default;

    // False, after printing the diagnostic, for a number that names no built-in scale template.
    static bool isTemplateNumber (int t);

    TuneEditBuffer<numNotes> edit;

private:
    void sendToInstrument (const Tune& tune) const;

    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (CurrentTuneData)
};
} // namespace r58417_data
