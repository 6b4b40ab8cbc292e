#pragma once

#include "data/ApplicationUndoManager.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"
#include "data/Singleton.h"
#include "data/TuneEditBuffer.h"
#include "data/TuneOctData.h"

#include <juce_events/juce_events.h>

#include <array>

namespace r58417_data
{
class CurrentTuneOctDataObserver
{
public:
    virtual ~CurrentTuneOctDataObserver() = default;
    virtual void currentTuneOctDataChanged() = 0;
};

// The user octave being edited: as CurrentTuneScaleData for the 12 pitch classes, each shown as a
// semitone counted from C (a signed 7-bit number) and cents.
class CurrentTuneOctData : public Singleton<CurrentTuneOctData>,
                           public ListenerHolder<CurrentTuneOctDataObserver>,
                           public juce::AsyncUpdater,
                           public juce::DeletedAtShutdown,
                           public juce::ChangeListener,
                           public TuneOctData
{
public:
    static constexpr int numNotes = tuneOctNumNotes;

    CurrentTuneOctData();
    ~CurrentTuneOctData() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;

    // Note i is 0 to 11.
    int getSemitone (int i) const;
    int getCent (int i);
    void setSemitone (int s, int i);
    void setCent (int c, int i);

    void setNoteValue (int v, int i);
    void setFineValue (int f, int i);

    void loadTuneOct (int slot);
    void setTuneOctToTuningList (int slot);
    void sendAndNotify();

    // The identity octave, or the octave around key 60 of scale template t, into the buffer and
    // the selected slot as one undoable step.
    void initialize();
    void loadTemplate (int t);

    // The buffer into the editor's selected slot as one undoable step, then sent and told (the
    // templates and the Scala import).
    void storeEditDataAsOneStep();

    void getEditData (juce::uint8* bytes) const;
    void setEditData (const juce::uint8* bytes);

    const TuneOctData& getLibraryTuneOctData (int slot) const;

private:
    TuneEditBuffer<numNotes> edit;
    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (CurrentTuneOctData)
};
} // namespace r58417_data
