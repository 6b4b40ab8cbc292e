#pragma once

#include "data/ApplicationUndoManager.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"
#include "data/ProgramData.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace r58417_data
{
class CurrentProgramDataObserver
{
public:
    virtual ~CurrentProgramDataObserver() = default;
    virtual void currentProgramDataChanged() = 0;
};

// The program the user is looking at: none, a program of the open library, or a program of an
// installed preset pack. Each time a program is designated it goes to the instrument's edit buffer
// in the background, so that the instrument plays what the user has chosen.
class CurrentProgramData : public Singleton<CurrentProgramData>,
                           public ListenerHolder<CurrentProgramDataObserver>,
                           public juce::AsyncUpdater,
                           public juce::DeletedAtShutdown,
                           public juce::ChangeListener
{
public:
    static constexpr int kindNone = 0;
    static constexpr int kindLibraryProgram = 1;
    static constexpr int kindPresetProgram = 2;

    CurrentProgramData();
    ~CurrentProgramData() override;

    int getProgramKind() const noexcept { return kind; }
    int getPresetIndex() const noexcept { return presetIndex; }
    int getProgramNumber() const noexcept { return programNumber; }
    bool hasProgram() const noexcept { return kind != kindNone; }

    // The designated program; the initial program when none is designated or its pack is gone.
    const ProgramData& getProgramData() const;

    void setLibraryProgram (int n);
    // Also empties the program-list selection.
    void setPresetProgram (int presetIndex, int n);
    void clear();
    // The program behind the same library number has changed (a load): tell the observers.
    void notifyIfLibraryProgram();

    // The undo manager changed: the library program may have been edited; nothing is sent.
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void handleAsyncUpdate() override;

private:
    void sendAndNotify();

    int kind = kindNone;
    int presetIndex = -1;
    int programNumber = -1;
    data::ScopedObservation<application::ApplicationUndoManager> undoObservation { this };

    JUCE_DECLARE_NON_COPYABLE (CurrentProgramData)
};
} // namespace r58417_data
