#pragma once

#include "ui/ProgramListItemMouseListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the editors in a program-list row share: the program they show, whether their row is
// selected (which sets their text colour), their colours and width, and the passing on of presses,
// releases and drags to their mouse listeners.
class ProgramListCell : public ProgramListItemMouseListenerHolder
{
public:
    static constexpr juce::uint32 initialTextColour = 0xff808080;
    static constexpr juce::uint32 selectedTextColour = 0xffffffff;
    static constexpr juce::uint32 unselectedTextColour = 0xffd3d3d3;
    static constexpr juce::uint32 transparent = 0x00000000;
    static constexpr int width = 220;

    void setSelected (bool isSelected)
    {
        selected = isSelected;
        applyTextColour();
    }
    bool isSelected() const noexcept { return selected; }

    void setProgramNumber (int number) noexcept { programNumber = number; }
    int getProgramNumber() const noexcept { return programNumber; }

protected:
    // Sets the editor's text colour for the row's selection.
    virtual void applyTextColour() = 0;

    juce::Colour textColourOfSelection() const { return juce::Colour (selected ? selectedTextColour : unselectedTextColour); }

private:
    int programNumber = 0;
    bool selected = false;
};
