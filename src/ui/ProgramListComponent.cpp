/*
 * Shows the library's programs in a multi-select table and turns its events into selection changes
 * and edits. The view supplies columns, painting and cell editors, and presses on those editors
 * arrive here as program numbers, which the row map turns into rows. A new table selection goes to
 * the shared selected-program status and then to the controller. Drops pass through the drop
 * handler to the controller, and data changes come back to refresh the table.
 */
#include "ui/ProgramListComponent.h"

#include "data/SelectedTabStatus.h"
#include "data/TuningEditorState.h"
#include "ui/DragItems.h"

#include <cstdlib>

namespace
{
} // namespace

// The three pointers are kept but not owned. Each is dereferenced during construction, so none may
// be null, and the view must still exist when the destructor runs.
ProgramListComponent::ProgramListComponent (ui::ProgramListViewInterface* viewToUse,
                                            ui::ProgramListControllerInterface* controllerToUse,
                                            ProgramListIndexMap* rowMapToUse)
    : view (viewToUse),
      controller (controllerToUse),
      rowMap (rowMapToUse),
      dropHandler (*controllerToUse, *rowMapToUse),
      table (std::make_unique<ui::DraggableTableListBox> (juce::String(), this, this))
{
    addAndMakeVisible (*table);
    table->setName ("ProgramList");

    auto& header = table->getHeader();
    // JUCE column ids must not be 0, so they run from 1 to the column count inclusive. The two -1
    // values mean no maximum width and appending after the last column.
    for (int id = 1; id <= view->getNumColumns(); ++id)
        header.addColumn (view->getColumnName (id), id, view->getColumnWidth (id), view->getColumnMinimumWidth (id), -1,
                          view->getColumnPropertyFlags (id), -1);
    header.setPopupMenuActive (false);
    table->setMultipleSelectionEnabled (true);

    view->addListener (this);
    deferredSelection = false;
    setSize (initialWidth, initialHeight);
    selectedProgramStatusChanged();
}

ProgramListComponent::~ProgramListComponent()
{
    view->removeListener (this);
    // The cells' editors go with the table, while this model and the view still stand.
    table.reset();
}

void ProgramListComponent::setInsertionMarkColour (juce::Colour colour) { insertionMarkColour = colour; }
void ProgramListComponent::setDropHighlightColour (juce::Colour colour) { dropHighlightColour = colour; }

void ProgramListComponent::setListBackgroundColour (juce::Colour colour)
{
    table->setColour (juce::ListBox::backgroundColourId, colour);
}

void ProgramListComponent::setHeaderHeight (int height) { table->setHeaderHeight (height); }

void ProgramListComponent::setRowHeight (int height)
{
    table->setRowHeight (height);
    // The editors take the list fonts again, which follow the row height.
    table->sendLookAndFeelChange();
}

void ProgramListComponent::setDragTypes (const juce::String& programListType, const juce::String& presetType)
{
    dropHandler.programListDragType = programListType;
    dropHandler.presetDragType = presetType;
}

void ProgramListComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (backgroundColour)); }

void ProgramListComponent::resized() { table->setBounds (getLocalBounds()); }

int ProgramListComponent::getNumRows() { return view->getNumRows(); }

void ProgramListComponent::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    view->paintRowBackground (g, rowNumber, width, height, rowIsSelected);
    // dropKind keeps the last accepted drag's kind after that drag ends, so it counts only while a
    // drag is over the table.
    if (! table->isDragOver())
        return;

    // A copy lands on the row under the pointer; a move between two rows.
    if (dropKind == ui::ProgramListDropHandler::DropKind::presetItem || ui::ProgramListDropHandler::isCopyKeyHeld())
    {
        if (rowNumber == table->getRowUnderPointer())
            g.fillAll (dropHighlightColour);
        return;
    }

    const int gap = table->getInsertionIndex();
    if (gap < 0)
        return;
    const int numRows = getNumRows();
    // Gap g lies above row g, and the last gap has no row below it. With 10 rows, gap 3 is drawn
    // at the top of row 3, while gap 10 is drawn by row 9 along its bottom edge.
    const bool afterLastRow = gap >= numRows;
    if (rowNumber != (afterLastRow ? numRows - 1 : gap))
        return;
    g.setColour (insertionMarkColour);
    g.fillRect (0, afterLastRow ? height - insertionMarkerHeight : 0, width, insertionMarkerHeight);
}

void ProgramListComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    view->paintCell (g, rowMap->rowToProgram (rowNumber), columnId, width, height, rowIsSelected);
}

juce::Component* ProgramListComponent::refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                                                juce::Component* existing)
{
    // The table gives up the existing component with this call, so the view has to return it or
    // delete it.
    return view->refreshComponentForCell (rowMap->rowToProgram (rowNumber), columnId, isRowSelected, existing);
}

std::vector<int> ProgramListComponent::selectedPrograms() const
{
    std::vector<int> programs;
    const auto rows = table->getSelectedRows();
    programs.reserve ((size_t) rows.size());
    for (int i = 0; i < rows.size(); ++i) // ascending
        programs.push_back (rowMap->rowToProgram (rows[i]));
    return programs;
}

void ProgramListComponent::selectedRowsChanged (int)
{
    // The status must be set first, because ProgramListController::selectionChanged() reads the
    // selected programs from it.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (selectedPrograms());
    controller->selectionChanged();
}

juce::var ProgramListComponent::getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe)
{
    ui::ProgramListDragItem item (dropHandler.programListDragType);
    for (int i = 0; i < rowsToDescribe.size(); ++i)
        item.addIndex (rowsToDescribe[i]);
    return item.toVar();
}

void ProgramListComponent::dataChanged()
{
    table->updateContent();
    table->repaint();
    // The edit may have touched the selected program, so it is designated again although the
    // selection is the same.
    controller->refreshCurrentProgram();
}

void ProgramListComponent::selectedProgramStatusChanged()
{
    // The programs are taken as rows; the model hears nothing of it.
    juce::SparseSet<int> rows;
    for (const int program : ui::SelectedProgramStatus::getInstance()->getSelectedPrograms())
        rows.addRange ({ program, program + 1 });
    // With a notification, selectedRowsChanged() would write the selection back to the status it
    // was just read from.
    table->setSelectedRows (rows, juce::dontSendNotification);
}

void ProgramListComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* tabBar = dynamic_cast<juce::TabbedButtonBar*> (source);
    if (tabBar == nullptr || tabBar->getCurrentTabIndex() != ui::SelectedTabStatus::programListTab)
        return;

    TuningEditorState::setProgramListPageActive();
    selectedProgramStatusChanged();
    // JUCE drops selected rows past the end of the list, so the status gets back only programs
    // that have a row, before the controller reads it.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (selectedPrograms());
    controller->refreshCurrentProgram();
}

void ProgramListComponent::cellMouseDown (int programNumber, const juce::MouseEvent&)
{
    const int row = rowMap->programToRow (programNumber);
    // cellMouseUp() leaves the flag set, so each press clears it. Otherwise a toggling press on an
    // unselected row would select it and the release would toggle it off again.
    deferredSelection = false;
    if (table->isRowSelected (row))
    {
        // Left alone until the release, so that a drag carries every selected row.
        deferredSelection = true;
        return;
    }
    table->selectRowsBasedOnModifierKeys (row, juce::ModifierKeys::getCurrentModifiers(), false);
}

void ProgramListComponent::cellMouseUp (int programNumber, const juce::MouseEvent&)
{
    // With rows 2, 3 and 4 selected, a plain press on row 3 changes nothing. Its release here
    // leaves only row 3 selected, while a drag in between would have carried all three.
    if (deferredSelection)
        table->selectRowsBasedOnModifierKeys (rowMap->programToRow (programNumber),
                                              juce::ModifierKeys::getCurrentModifiers(), true);
}

void ProgramListComponent::cellMouseDrag (int programNumber, const juce::MouseEvent& event)
{
    // Drag events keep arriving while the drag runs and must not start a second one.
    if (isDragAndDropActive())
        return;
    auto* rowComponent = table->getComponentForRowNumber (rowMap->programToRow (programNumber));
    if (rowComponent == nullptr)
        return;
    // Moves of 3 across and 2 down add up to 5 and start the drag; 2 and 2 do not.
    if (std::abs (event.x - event.getMouseDownX()) + std::abs (event.y - event.getMouseDownY()) < dragThreshold)
        return;

    ui::ProgramListDragItem item (dropHandler.programListDragType);
    for (const int program : selectedPrograms())
        item.addIndex (program);
    if (item.getNumIndices() == 0)
        return;

    const juce::ScaledImage image (rowComponent->createComponentSnapshot (rowComponent->getLocalBounds()));
    // The offset runs from the pointer to the picture. With the pointer at x 120 it is -120, so
    // the picture starts at this component's left edge, its top level with the pointer.
    const juce::Point<int> imageOffset (-event.getEventRelativeTo (this).x, 0);
    // As the table's own row drag: the picture travels on the desktop, so that every target in the
    // window (the favourites beside this container) is reached, not only those inside the list.
    startDragging (item.toVar(), this, image, true, &imageOffset, &event.source);
    // The release that ends this drag is not a click on the row.
    deferredSelection = false;
}

bool ProgramListComponent::isInterestedInDragSource (const juce::var& description, juce::Component*, juce::Point<int>)
{
    const auto kind = dropHandler.getDropKind (description);
    if (kind == ui::ProgramListDropHandler::DropKind::none)
        return false;
    // Remembered for paintRowBackground(), which chooses between row highlight and insertion mark
    // by it; a refused drag leaves it as it was.
    dropKind = kind;
    return true;
}

void ProgramListComponent::itemDropped (const juce::var& description, juce::Component*, juce::Point<int>)
{
    dropHandler.drop (description, *table);
}
