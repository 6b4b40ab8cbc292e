#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
class PreferencesDataChangeBroadcasterObserver
{
public:
    // The preferences changed; read them from the preferences store.
    virtual void preferencesDataChanged() = 0;
    virtual ~PreferencesDataChangeBroadcasterObserver() = default;
};

// Tells its observers, later on the message thread, that the preferences changed.
class PreferencesDataChangeBroadcaster : public Singleton<PreferencesDataChangeBroadcaster>,
                                         public ListenerHolder<PreferencesDataChangeBroadcasterObserver>,
                                         private juce::AsyncUpdater,
                                         public juce::DeletedAtShutdown
{
public:
    PreferencesDataChangeBroadcaster();
    ~PreferencesDataChangeBroadcaster() override;

    void notify();

private:
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE (PreferencesDataChangeBroadcaster)
};
} // namespace application
