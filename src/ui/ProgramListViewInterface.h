#pragma once

#include "data/ListenerHolder.h"
#include "ui/ProgramListViewListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// What the program list shows: its columns, the painted cells and the editors of the name and
// tuning cells. Cells are addressed by program number; the list translates its rows. Its listeners
// hear the mouse events on the editors.
class ProgramListViewInterface : public ListenerHolder<ProgramListViewListener>
{
public:
    ~ProgramListViewInterface() override = default;

    virtual int getNumRows() = 0;
    virtual int getNumColumns() = 0;
    virtual juce::String getColumnName (int columnId) = 0;
    virtual int getColumnWidth (int columnId) = 0;
    virtual int getColumnMinimumWidth (int columnId) = 0;
    virtual int getColumnPropertyFlags (int columnId) = 0;
    virtual void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) = 0;
    virtual void paintCell (juce::Graphics&, int programNumber, int columnId, int width, int height, bool rowIsSelected) = 0;
    // The editor of the cell (existing reused when it is one), or nullptr for a painted cell.
    virtual juce::Component* refreshComponentForCell (int programNumber, int columnId, bool isRowSelected,
                                                      juce::Component* existing) = 0;
};
} // namespace ui
