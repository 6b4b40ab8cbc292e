#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
class DataEditStatusListener
{
public:
    virtual void dataEditStatusChanged (const bool& edited) = 0;
    virtual ~DataEditStatusListener() = default;
};

// Whether the open library has unsaved edits. Observers hear of a change later on the message
// thread, with the flag as it is when the pass runs.
//
// Save point. The flag alone cannot tell, after edit, save and undo, that the library now differs
// from its file. For that the status numbers the states of the library: every state gets a
// generation that is never handed out again, and the generation of the last save is the save point.
//   - perform of an edit:         before = getGeneration(); after = advanceGeneration();
//   - its undo / its redo:        setGeneration (before) / setGeneration (after);
//   - save, load, New:            markSaved();
// Each of these sets the flag to "the current generation differs from the save point" and requests
// a pass when the flag changed. setEdited and clearEdited set the flag directly and leave the
// generations alone.
class DataEditStatus : public Singleton<DataEditStatus>,
                       public ListenerHolder<DataEditStatusListener>,
                       private juce::AsyncUpdater,
                       public juce::DeletedAtShutdown
{
public:
    using Generation = juce::int64;

    DataEditStatus();
    ~DataEditStatus() override;

    bool isEdited() const noexcept { return edited; }

    // Each requests a pass only when the flag changes.
    void setEdited();
    void clearEdited();

    Generation getGeneration() const noexcept { return currentGeneration; }
    Generation getSavedGeneration() const noexcept { return savedGeneration; }

    // A new state of the library: the current generation becomes a fresh one; returns it.
    Generation advanceGeneration();

    // The library returns to a state it had before (undo, redo).
    void setGeneration (Generation generation);

    // The current state is what the file holds now (saved, loaded, or a new library).
    void markSaved();

private:
    void setFlag (bool newValue);
    void handleAsyncUpdate() override;

    bool edited = false;
    Generation currentGeneration = 0;
    Generation savedGeneration = 0;
    Generation lastIssuedGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE (DataEditStatus)
};
} // namespace application
