#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Hears the presses, releases and drags on the editors of the program list's cells, with the
// program of the cell.
class ProgramListViewListener
{
public:
    virtual ~ProgramListViewListener() = default;
    virtual void cellMouseDown (int programNumber, const juce::MouseEvent& event) = 0;
    virtual void cellMouseUp (int programNumber, const juce::MouseEvent& event) = 0;
    virtual void cellMouseDrag (int programNumber, const juce::MouseEvent& event) = 0;
};
} // namespace ui
