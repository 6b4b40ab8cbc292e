/*
 * Keeps the index and name of the shown main tab for the whole process. setSelectedTab stores both
 * and requests an asynchronous pass, in which the observers are called. The callback carries no
 * values, so observers read the getters and see the latest tab, not each one in between.
 */
#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
class SelectedTabStatusObserver
{
public:
    virtual ~SelectedTabStatusObserver() = default;
    virtual void selectedTabStatusChanged() = 0;
};

// The main tab being shown: the program list or the micro-tuning editor.
class SelectedTabStatus : public ListenerHolder<SelectedTabStatusObserver>,
                          public Singleton<SelectedTabStatus>,
                          public juce::AsyncUpdater,
                          public juce::DeletedAtShutdown
{
public:
    static constexpr int programListTab = 0;
    static constexpr int microtuningTab = 1;

    SelectedTabStatus();
    ~SelectedTabStatus() override;

    // Stores both and always requests a pass.
    void setSelectedTab (int index, const juce::String& name);

    int getSelectedTabIndex() const noexcept { return tabIndex; }
    // Goes by the index alone; the name plays no part.
    bool isProgramListSelected() const noexcept { return tabIndex == programListTab; }
    const juce::String& getSelectedTabName() const noexcept { return tabName; }

private:
    void handleAsyncUpdate() override;

    int tabIndex = 0;
    // Empty until the first setSelectedTab, although tabIndex already selects the program list.
    juce::String tabName;

    JUCE_DECLARE_NON_COPYABLE (SelectedTabStatus)
};
} // namespace ui
