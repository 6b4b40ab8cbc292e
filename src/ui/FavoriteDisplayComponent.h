#pragma once

#include "data/DataChangeBroadcaster.h"
#include "data/ScopedObservation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One favourite tile: the 1-based number and the name of the library program that a favourite
// slot points to. Programs dropped from the program list set the slot; another tile dropped on it
// swaps the two slots, or with Alt held copies the other slot into this one. Each change is one
// undo step.
class FavoriteDisplayComponent : public juce::Component,
                                 public juce::DragAndDropTarget,
                                 public data::DataChangeObserver
{
public:
    FavoriteDisplayComponent (int page, int slot);
    ~FavoriteDisplayComponent() override;

    int getPage() const noexcept { return favoritePage; }
    int getSlot() const noexcept { return favoriteSlot; }
    bool isDragOver() const noexcept { return dragOver; }
    const juce::String& getNumberText() const noexcept { return numberText; }
    const juce::String& getNameText() const noexcept { return nameText; }

    void dataChanged() override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    // Reads the slot and its program's name from the open library; repaints when either changed.
    void refresh();

    // Another tile's drop: a swap of the two slots, or with Alt held a copy of the other one.
    void takeFavoriteFrom (int sourcePage, int sourceSlot);

    const int favoritePage;
    const int favoriteSlot;
    bool dragOver = false;
    bool dragStarted = false;
    juce::Point<int> dragReferencePosition;
    juce::String nameText;
    int shownProgramNumber = -1;
    juce::String numberText;
    juce::Image dragOverPicture;
    juce::Image tilePicture;

    data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FavoriteDisplayComponent)
};
