#pragma once

#include "data/ApplicationUndoManager.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"
#include "data/Singleton.h"
#include "data/TuneEditBuffer.h"
#include "data/TuneScaleData.h"

#include <juce_events/juce_events.h>

#include <array>

namespace r58417_data
{
class CurrentTuneScaleDataObserver
{
public:
    virtual ~CurrentTuneScaleDataObserver() = default;
    virtual void currentTuneScaleDataChanged() = 0;
};

// The user scale being edited in the tuning editor: an edit buffer of 128 note triples shared by
// every instance, shown per note as a note number and -50 to 49 cents. Every store into the library
// runs inside an undoable edit action; while the micro-tuning tab is shown the stored scale is
// sent to the instrument's edit buffer.
//
// getNote and setNote use the note flags of the edit buffer (see TuneEditBuffer): the editor reads
// the cents of a note before its note and sets the cents before the note.
class CurrentTuneScaleData : public Singleton<CurrentTuneScaleData>,
                             public ListenerHolder<CurrentTuneScaleDataObserver>,
                             public juce::AsyncUpdater,
                             public juce::DeletedAtShutdown,
                             public juce::ChangeListener,
                             public TuneScaleData
{
public:
    static constexpr int numNotes = tuneScaleNumNotes;

    CurrentTuneScaleData();
    ~CurrentTuneScaleData() override;

    // The undo manager changed (perform, undo, redo, history cleared).
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;

    // Note i is 0 to 127.
    int getNote (int i) const;
    int getCent (int i);
    void setNote (int n, int i);
    void setCent (int c, int i);

    // Raw stores of the Scala import: the note number (7 bits) and the 14-bit fraction.
    void setNoteValue (int v, int i);
    void setFineValue (int f, int i);

    void loadTuneScale (int slot);
    void setTuneScaleToTuningList (int slot);
    void sendAndNotify();

    // Template 0, or template t, into the buffer and the selected slot as one undoable step.
    void initialize();
    void loadTemplate (int t);

    // The buffer into the editor's selected slot as one undoable step, then sent and told (the
    // templates and the Scala import).
    void storeEditDataAsOneStep();

    void getEditData (juce::uint8* bytes) const;
    void setEditData (const juce::uint8* bytes);

    const TuneScaleData& getLibraryTuneScaleData (int slot) const;

    static int getNumTemplates();
    static int getTemplateNote (int t, int n);
    static int getTemplateFineHigh (int t, int n);
    static int getTemplateFineLow (int t, int n);

private:
    TuneEditBuffer<numNotes> edit;
    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (CurrentTuneScaleData)
};
} // namespace r58417_data
