#pragma once

#include "ui/ProgramListItemComboBox.h"
#include "ui/ProgramListItemLabel.h"
#include "ui/ProgramListItemMouseListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What a name or tuning cell of the program list holds: the name label or the tuning chooser,
// one of the two at a time. It passes the editors' mouse events on as its own.
class ProgramListItemComponentWrapper : public juce::Component,
                                        public ProgramListItemMouseListener,
                                        public ProgramListItemMouseListenerHolder
{
public:
    static constexpr int labelMode = 0;
    static constexpr int comboBoxMode = 1;
    static constexpr int width = 220;
    static constexpr int comboBoxWidth = 160;
    static constexpr int labelWidth = 220;

    ProgramListItemComponentWrapper();
    ~ProgramListItemComponentWrapper() override;

    // Shows the chooser for comboBoxMode and the label for any other value.
    void setMode (int newMode);
    int getMode() const noexcept { return mode; }

    // The editor of the mode at its width and the row height; the cell's bounds clip it.
    void updateSize (int forMode);

    void setProgramNumber (int number) noexcept { programNumber = number; }
    int getProgramNumber() const noexcept { return programNumber; }
    void setSelected (bool isSelected) noexcept { selected = isSelected; }
    bool isSelected() const noexcept { return selected; }

    ProgramListItemLabel& getLabel() noexcept { return label; }
    ProgramListItemComboBox& getComboBox() noexcept { return comboBox; }

    void itemMouseDown (juce::Component* source, const juce::MouseEvent&) override;
    void itemMouseUp (juce::Component* source, const juce::MouseEvent&) override;
    void itemMouseDrag (juce::Component* source, const juce::MouseEvent&) override;

private:
    int mode = labelMode;
    int programNumber = 0;
    bool selected = false;
    // Destroyed in reverse: the chooser, then the label.
    ProgramListItemLabel label;
    ProgramListItemComboBox comboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListItemComponentWrapper)
};
