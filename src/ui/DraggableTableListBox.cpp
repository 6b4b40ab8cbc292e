/*
 * Tracks a drag hovering over the table and scrolls the rows beneath it. Each move stores the
 * pointer, derives the scroll speed from its height and looks up the gap and the row there; the
 * timer runs for the object's whole life and repeats the lookup after each scroll step. Leaving
 * and dropping both finish in endDrag, which clears this state, so ticks do nothing until another
 * drag enters.
 */
#include "ui/DraggableTableListBox.h"

namespace ui
{
DraggableTableListBox::DraggableTableListBox (const juce::String& name, juce::TableListBoxModel* tableModel,
                                              DraggableTableListBoxListener* listenerToUse)
    : juce::TableListBox (name, tableModel), listener (listenerToUse)
{
    startTimer (scrollIntervalMilliseconds);
}

DraggableTableListBox::~DraggableTableListBox() { stopTimer(); }

double DraggableTableListBox::getScrollSpeed (int y) const
{
    const int headerBottom = getHeaderHeight();
    const int half = getRowHeight() / 2;

    // With rows 20 high, half is 10 and the header gives -100 / 3600, about -0.028 of the range
    // per tick. The divisor is a double, so the quotient is not cut to 0.
    if (y < headerBottom)
        return -(half * half) / scrollSpeedDivisor;

    if (const int depth = headerBottom + half - y; depth > 0)
        return -(depth * depth) / scrollSpeedDivisor;

    if (const int bottom = getHeight() - half; y > bottom)
    {
        // On the last pixel, y = getHeight() - 1, the depth equals half, so the list scrolls down
        // there as fast as it scrolls up over the header.
        const int depth = y - bottom + 1;
        return (depth * depth) / scrollSpeedDivisor;
    }

    return 0.0;
}

bool DraggableTableListBox::isInterestedInDragSource (const SourceDetails& details)
{
    return listener != nullptr
           && listener->isInterestedInDragSource (details.description, details.sourceComponent.get(), details.localPosition);
}

void DraggableTableListBox::itemDragEnter (const SourceDetails& details)
{
    // Set before the move is handled, so that the repaint it asks for already shows the marker.
    dragOver = true;
    itemDragMove (details);
}

void DraggableTableListBox::itemDragMove (const SourceDetails& details)
{
    pointer = details.localPosition;
    scrollSpeed = getScrollSpeed (pointer.y);
    locatePointer();
    repaint();
}

void DraggableTableListBox::itemDragExit (const SourceDetails&) { endDrag(); }

void DraggableTableListBox::itemDropped (const SourceDetails& details)
{
    // The listener reads the insertion index and the row under the pointer as they stand.
    if (listener != nullptr)
        listener->itemDropped (details.description, details.sourceComponent.get(), details.localPosition);
    endDrag();
}

void DraggableTableListBox::timerCallback()
{
    if (! dragOver || scrollSpeed == 0.0)
        return;

    setVerticalPosition (getVerticalPosition() + scrollSpeed);
    // The rows moved under a pointer that may be standing still: what lies under it now is what a
    // drop there reaches.
    locatePointer();
    repaint();
}

void DraggableTableListBox::locatePointer()
{
    insertionIndex = getInsertionIndexForPosition (pointer.x, pointer.y);
    rowUnderPointer = getRowContainingPosition (pointer.x, pointer.y);
}

void DraggableTableListBox::endDrag()
{
    dragOver = false;
    insertionIndex = -1;
    rowUnderPointer = -1;
    scrollSpeed = 0.0;
    repaint();
}
} // namespace ui
