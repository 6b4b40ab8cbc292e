#pragma once

#include "data/CurrentProgramData.h"
#include "data/DataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "ui/ProgramNameDisplayComponent.h"
#include "ui/shared/ImageTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The strip at the top of the main window: the logo, the program display in its frame, and the
// four buttons of the main exchanges with the instrument. The buttons trigger the MIDI menu's
// commands through the application's command manager, so they are enabled and disabled with those
// commands and run the same handlers as the menu items and key presses.
class HeaderComponent : public juce::Component,
                        public r58417_data::CurrentProgramDataObserver,
                        public data::DataChangeObserver,
                        public juce::Button::Listener
{
public:
    static constexpr int numButtons = 4;

    HeaderComponent();
    ~HeaderComponent() override;

    // The current program's number and name, or "Prog ---" over a row of hyphens when none is
    // designated.
    void updateProgramDisplay();

    void currentProgramDataChanged() override;
    void dataChanged() override;
    // The buttons act through their commands only.
    void buttonClicked (juce::Button*) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Image logoPicture;
    juce::Image framePicture;
    ProgramNameDisplayComponent programNameDisplay;
    std::array<std::unique_ptr<ui::ImageTextButton>, numButtons> buttons;

    data::ScopedObservation<r58417_data::CurrentProgramData> currentProgramObservation { this };
    data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderComponent)
};
