#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
class LastSavedFileStatusListener
{
public:
    virtual void lastSavedFileChanged (const juce::File& file) = 0;
    virtual ~LastSavedFileStatusListener() = default;
};

// The file the open library belongs to; the empty file while it has none (a new library or an
// imported one).
class LastSavedFileStatus : public Singleton<LastSavedFileStatus>,
                            public juce::DeletedAtShutdown,
                            public ListenerHolder<LastSavedFileStatusListener>,
                            private juce::AsyncUpdater
{
public:
    LastSavedFileStatus();
    ~LastSavedFileStatus() override;

    // Stores the file and requests a pass when it differs from the stored one.
    void setFile (const juce::File& newFile);
    const juce::File& getFile() const noexcept { return file; }
    bool hasFile() const { return file != juce::File(); }

private:
    void handleAsyncUpdate() override;

    juce::File file;

    JUCE_DECLARE_NON_COPYABLE (LastSavedFileStatus)
};
} // namespace application
