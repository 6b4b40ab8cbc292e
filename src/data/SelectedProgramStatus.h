#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace ui
{
class SelectedProgramStatusObserver
{
public:
    virtual ~SelectedProgramStatusObserver() = default;
    virtual void selectedProgramStatusChanged() = 0;
};

// The numbers of the selected programs, in the program list's order; the first is the one the
// single-program commands act on. Starts with program 0; empty while a preset-pack program is shown.
class SelectedProgramStatus : public ListenerHolder<SelectedProgramStatusObserver>,
                              public Singleton<SelectedProgramStatus>,
                              public juce::AsyncUpdater,
                              public juce::DeletedAtShutdown
{
public:
    SelectedProgramStatus();
    ~SelectedProgramStatus() override;

    int getNumSelectedPrograms() const noexcept { return static_cast<int> (selectedPrograms.size()); }

    // Callers check getNumSelectedPrograms first; an index outside the list yields -1.
    int getSelectedProgram (int index) const;

    const std::vector<int>& getSelectedPrograms() const noexcept { return selectedPrograms; }

    // Replaces the selection and always requests a pass, also for an unchanged selection.
    void setSelectedPrograms (const std::vector<int>& programs);

private:
    void handleAsyncUpdate() override;

    std::vector<int> selectedPrograms { 0 };

    JUCE_DECLARE_NON_COPYABLE (SelectedProgramStatus)
};
} // namespace ui
