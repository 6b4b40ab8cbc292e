#pragma once

#include "data/DataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "data/SelectedProgramStatus.h"
#include "ui/DraggableTableListBox.h"
#include "ui/ProgramListControllerInterface.h"
#include "ui/ProgramListDropHandler.h"
#include "ui/ProgramListIndexMap.h"
#include "ui/ProgramListViewInterface.h"

#include <memory>

// The program list's table: the framework's table over the view's columns and cells, whose
// selection is the program selection. Presses on the cell editors select rows as presses on the
// painted cells do, drags from any cell carry the selected programs, and drops of programs and
// preset programs go to the controller. Rows show the programs of the row map.
class ProgramListComponent : public juce::Component,
                             public juce::TableListBoxModel,
                             public data::DataChangeObserver,
                             public ui::DraggableTableListBoxListener,
                             public juce::DragAndDropContainer,
                             public ui::SelectedProgramStatusObserver,
                             public ui::ProgramListViewListener,
                             public juce::ChangeListener
{
public:
    static constexpr juce::uint32 backgroundColour = 0xffffffff;
    static constexpr juce::uint32 initialMarkerColour = 0xff0000ff;
    static constexpr int insertionMarkerHeight = 2;
    // A press becomes a drag once the pointer has moved this far (across plus down).
    static constexpr int dragThreshold = 5;
    static constexpr int initialWidth = 600;
    static constexpr int initialHeight = 400;

    ProgramListComponent (ui::ProgramListViewInterface* view, ui::ProgramListControllerInterface* controller,
                          ProgramListIndexMap* rowMap);
    ~ProgramListComponent() override;

    void setInsertionMarkColour (juce::Colour colour);
    void setDropHighlightColour (juce::Colour colour);
    void setListBackgroundColour (juce::Colour colour);
    void setHeaderHeight (int height);
    void setRowHeight (int height);
    // The drag types the list takes: program-list items and preset items.
    void setDragTypes (const juce::String& programListType, const juce::String& presetType);

    ui::DraggableTableListBox& getTable() noexcept { return *table; }
    ui::ProgramListDropHandler::DropKind getDropKind() const noexcept { return dropKind; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // juce::TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existing) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe) override;

    void dataChanged() override;
    void selectedProgramStatusChanged() override;
    // A tab bar's change: showing the PROGRAM LIST tab designates the selected program again.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void cellMouseDown (int programNumber, const juce::MouseEvent&) override;
    void cellMouseUp (int programNumber, const juce::MouseEvent&) override;
    void cellMouseDrag (int programNumber, const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const juce::var& description, juce::Component* sourceComponent,
                                   juce::Point<int> position) override;
    void itemDropped (const juce::var& description, juce::Component* sourceComponent, juce::Point<int> position) override;

private:
    std::vector<int> selectedPrograms() const;

    ui::ProgramListViewInterface* view;
    ui::ProgramListControllerInterface* controller;
    ProgramListIndexMap* rowMap;
    juce::Colour insertionMarkColour { initialMarkerColour };
    juce::Colour dropHighlightColour { initialMarkerColour };
    ui::ProgramListDropHandler dropHandler;
    ui::ProgramListDropHandler::DropKind dropKind = ui::ProgramListDropHandler::DropKind::none;
    std::unique_ptr<ui::DraggableTableListBox> table;
    // A press on a selected row: the release, unless it ended a drag, selects by the release rules.
    bool deferredSelection = false;

    data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };
    data::ScopedObservation<ui::SelectedProgramStatus> selectionObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListComponent)
};
