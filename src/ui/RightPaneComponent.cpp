/*
 * Hosts the favourites editor in a viewport that fills the pane and, through the true argument,
 * owns the editor.
 */
#include "ui/RightPaneComponent.h"

#include "ui/FavoriteEditComponent.h"

RightPaneComponent::RightPaneComponent()
{
    viewport.setScrollBarsShown (false, false, false, false);
    viewport.setViewedComponent (new FavoriteEditComponent(), true);
    addAndMakeVisible (viewport);
    setSize (initialWidth, initialHeight);
}

void RightPaneComponent::resized() { viewport.setBounds (getLocalBounds()); }
