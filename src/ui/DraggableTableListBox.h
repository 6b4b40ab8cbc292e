#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Decides which drags the table takes and handles their drops; the position is the pointer's, in
// the table's coordinates.
class DraggableTableListBoxListener
{
public:
    virtual ~DraggableTableListBoxListener() = default;
    virtual bool isInterestedInDragSource (const juce::var& description, juce::Component* sourceComponent,
                                           juce::Point<int> position) = 0;
    virtual void itemDropped (const juce::var& description, juce::Component* sourceComponent, juce::Point<int> position) = 0;
};

// The program list's table as a drop target: while a drag it takes hovers over it, it keeps where
// the drop would go (the gap between rows nearest to the pointer and the row under the pointer),
// scrolls when the pointer nears the top or bottom edge, and hands the decision and the drop to its
// listener. The model draws the drop marker from isDragOver, getInsertionIndex and
// getRowUnderPointer.
class DraggableTableListBox : public juce::TableListBox, public juce::DragAndDropTarget, private juce::Timer
{
public:
    static constexpr int scrollIntervalMilliseconds = 100;
    // The scroll speed at depth d into an edge zone is d * d / scrollSpeedDivisor of the range.
    static constexpr double scrollSpeedDivisor = 3600.0;

    DraggableTableListBox (const juce::String& name, juce::TableListBoxModel* tableModel,
                           DraggableTableListBoxListener* listener);
    ~DraggableTableListBox() override;

    bool isDragOver() const noexcept { return dragOver; }
    // The gap a drop would insert at, 0 to the number of rows; -1 when no drag hovers or the pointer
    // is beside the list.
    int getInsertionIndex() const noexcept { return insertionIndex; }
    // The row under the pointer; -1 when no drag hovers or no row is there.
    int getRowUnderPointer() const noexcept { return rowUnderPointer; }

    // The fraction of the scroll range the list moves per timer tick with the pointer at height y:
    // up over the header and in the half row below it, down in the last half row, faster the deeper.
    double getScrollSpeed (int y) const;
    double getCurrentScrollSpeed() const noexcept { return scrollSpeed; }

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    void timerCallback() override;
    // Where a drop at the pointer would go, from the rows as they stand now.
    void locatePointer();
    void endDrag();

    DraggableTableListBoxListener* listener;
    bool dragOver = false;
    int insertionIndex = -1;
    int rowUnderPointer = -1;
    double scrollSpeed = 0.0;
    juce::Point<int> pointer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableTableListBox)
};
} // namespace ui
