#include "ui/FavoriteDisplayComponent.h"

#include "app/SetFavoriteParameterAction.h"
#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "ui/DragItems.h"
#include "ui/InterfaceColours.h"
#include "ui/InterfacePictures.h"
#include "ui/shared/FontLibrary.h"

#include <memory>

namespace
{
constexpr int tileWidth = 86;
constexpr int tileHeight = 80;

// Text boxes, 70 pixels wide and centred on the tile; x is counted from the tile's centre.
constexpr int textLeftOfCentre = 36;
constexpr int textWidth = 70;
constexpr int textHeight = 20;
constexpr int numberTop = 16; // on the picture's dark screen
constexpr int nameTop = 46;   // below the screen's rule

// A drag starts once the pointer is this far (across plus down) from where it entered the tile.
constexpr int dragThreshold = 5;

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

int favoriteAt (int page, int slot) { return library().getFavoriteData().getFavorite (page, slot); }

void setFavorite (int page, int slot, int programNumber)
{
    application::ApplicationUndoManager::getInstance()->perform (
        std::make_unique<r58417_action::SetFavoriteParameterAction> (page, slot, programNumber).release());
}

void beginTransaction (const juce::String& name) { application::ApplicationUndoManager::getInstance()->beginNewTransaction (name); }
} // namespace

FavoriteDisplayComponent::FavoriteDisplayComponent (int page, int slot)
    : favoritePage (page),
      favoriteSlot (slot),
      dragOverPicture (ui::getInterfacePicture (ui::InterfacePicture::favoriteTileDragOver)),
      tilePicture (ui::getInterfacePicture (ui::InterfacePicture::favoriteTile))
{
    setSize (tileWidth, tileHeight);
    refresh();
}

FavoriteDisplayComponent::~FavoriteDisplayComponent() = default;

void FavoriteDisplayComponent::dataChanged() { refresh(); }

void FavoriteDisplayComponent::refresh()
{
    bool changed = false;
    const int programNumber = favoriteAt (favoritePage, favoriteSlot);
    if (programNumber != shownProgramNumber)
    {
        shownProgramNumber = programNumber;
        numberText = juce::String::formatted ("%03d", programNumber + 1);
        changed = true;
    }

    // A number outside the library (from a file) reads the library's spare program.
    const auto name = library().getProgramData (programNumber).getProgramName();
    if (name != nameText)
    {
        nameText = name;
        changed = true;
    }

    if (changed)
        repaint();
}

void FavoriteDisplayComponent::paint (juce::Graphics& g)
{
    const auto& picture = dragOver ? dragOverPicture : tilePicture;
    g.drawImage (picture, getLocalBounds().toFloat());

    g.setColour (ui::colours::favoriteTileText);
    const int left = getWidth() / 2 - textLeftOfCentre;
    auto* fonts = ui::FontLibrary::getInstance();
    g.setFont (fonts->getFont ("FavoriteDisplayNumber"));
    g.drawText (numberText, left, numberTop, textWidth, textHeight, juce::Justification::centred, false);
    g.setFont (fonts->getFont ("FavoriteDisplayName"));
    g.drawFittedText (nameText, left, nameTop, textWidth, textHeight, juce::Justification::centred, 1);
}

void FavoriteDisplayComponent::mouseEnter (const juce::MouseEvent& e)
{
    dragStarted = false;
    dragReferencePosition = e.getPosition();
}

void FavoriteDisplayComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragStarted)
        return;
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    if (container == nullptr)
        return;
    // Measured from where the pointer entered the tile, not from where the button went down.
    const auto moved = e.getPosition() - dragReferencePosition;
    if (std::abs (moved.x) + std::abs (moved.y) < dragThreshold)
        return;

    const FavoriteDataDragItem item (ui::favoriteDataDragItemType, favoritePage, favoriteSlot);
    // No picture of its own: the container shows a translucent picture of the tile.
    container->startDragging (item.getDescription(), this);
    dragStarted = true;
}

bool FavoriteDisplayComponent::isInterestedInDragSource (const SourceDetails& details)
{
    const auto& description = details.description;
    if (ui::ProgramListDragItem::isProgramListDragItem (ui::programListDragItemType, description))
        return true;
    if (FavoriteDataDragItem::isFavoriteDataDragItem (ui::favoriteDataDragItemType, description))
    {
        // A tile does not take a drag of itself.
        const FavoriteDataDragItem item (description);
        return item.isValid() && (item.getPage() != favoritePage || item.getSlot() != favoriteSlot);
    }
    return false;
}

void FavoriteDisplayComponent::itemDragEnter (const SourceDetails&)
{
    dragOver = true;
    repaint();
}

void FavoriteDisplayComponent::itemDragMove (const SourceDetails&) {}

void FavoriteDisplayComponent::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void FavoriteDisplayComponent::itemDropped (const SourceDetails& details)
{
    dragOver = false;
    repaint();

    const auto& description = details.description;
    if (FavoriteDataDragItem::isFavoriteDataDragItem (ui::favoriteDataDragItemType, description))
    {
        const FavoriteDataDragItem item (description);
        if (item.isValid())
            takeFavoriteFrom (item.getPage(), item.getSlot());
        return;
    }

    if (ui::ProgramListDragItem::isProgramListDragItem (ui::programListDragItemType, description))
    {
        // Of several programs dragged from the list, the first one is taken.
        const ui::ProgramListDragItem item (description);
        if (item.getNumIndices() > 0)
        {
            beginTransaction ("SetFavoriteData");
            setFavorite (favoritePage, favoriteSlot, item.getIndex (0));
        }
    }
}

void FavoriteDisplayComponent::takeFavoriteFrom (int sourcePage, int sourceSlot)
{
    // Alt is read when the drop arrives, not when the drag began.
    if (juce::ModifierKeys::getCurrentModifiers().isAltDown())
    {
        const int copied = favoriteAt (sourcePage, sourceSlot);
        beginTransaction ("CopyFavoriteData");
        setFavorite (favoritePage, favoriteSlot, copied);
        return;
    }

    // Both read before either changes.
    const int incoming = favoriteAt (sourcePage, sourceSlot);
    const int outgoing = favoriteAt (favoritePage, favoriteSlot);
    beginTransaction ("SwapFavoriteData");
    setFavorite (favoritePage, favoriteSlot, incoming);
    setFavorite (sourcePage, sourceSlot, outgoing);
}
