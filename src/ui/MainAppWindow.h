#pragma once

#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/ScopedObservation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The application's document window: the main component with the menu bar inside the window, a
// title that follows the open library's file and edited state, and its position and height kept in
// the preferences between runs. Its close button asks the application to quit.
class MainAppWindow : public juce::DocumentWindow,
                      public application::DataEditStatusListener,
                      public application::LastSavedFileStatusListener
{
public:
    static constexpr int menuBarHeight = 20;
    static constexpr int storedWidth = 940;
    static constexpr int minimumHeight = 620;
    static constexpr int maximumHeight = 1400;

    MainAppWindow();
    ~MainAppWindow() override;

    // "<application> - <file or untitled>" with the edited mark while the library has unsaved edits.
    void updateTitle();

    void dataEditStatusChanged (const bool&) override;
    void lastSavedFileChanged (const juce::File&) override;

    void closeButtonPressed() override;
    void moved() override;
    void resized() override;

    juce::Rectangle<int> getRememberedBounds() const noexcept { return remembered; }

private:
    void restoreBounds();

    juce::Rectangle<int> remembered;
    data::ScopedObservation<application::DataEditStatus> editObservation { this };
    data::ScopedObservation<application::LastSavedFileStatus> fileObservation { this };

    JUCE_DECLARE_NON_COPYABLE (MainAppWindow)
};
