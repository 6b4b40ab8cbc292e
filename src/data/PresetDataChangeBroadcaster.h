#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace data
{
class PresetDataChangeBroadcasterObserver
{
public:
    virtual ~PresetDataChangeBroadcasterObserver() = default;
    // The installed preset packs were read again; read them from the preset library.
    virtual void presetDataChanged() = 0;
};

// Tells its observers, later on the message thread, that the installed preset packs changed.
class PresetDataChangeBroadcaster : public Singleton<PresetDataChangeBroadcaster>,
                                    public ListenerHolder<PresetDataChangeBroadcasterObserver>,
                                    public juce::AsyncUpdater,
                                    public juce::DeletedAtShutdown
{
public:
    PresetDataChangeBroadcaster();
    ~PresetDataChangeBroadcaster() override;

    void notify();

private:
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE (PresetDataChangeBroadcaster)
};
} // namespace data
