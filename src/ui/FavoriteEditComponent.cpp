/*
 * Builds the row of favourite tiles and places them from left to right; the tiles bring their own
 * size and content.
 */
#include "ui/FavoriteEditComponent.h"

namespace
{
constexpr int rowWidth = 1110;
constexpr int rowHeight = 160;

constexpr int firstTileLeft = 20;
constexpr int tileTop = 20;
constexpr int tileGap = 6;
} // namespace

FavoriteEditComponent::FavoriteEditComponent()
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& tile = tiles[(size_t) slot];
        tile = std::make_unique<FavoriteDisplayComponent> (page, slot);
        tile->setName ("Favorite " + juce::String (page) + ":" + juce::String (slot));
        addAndMakeVisible (*tile);
    }
    // Must follow the loop: setSize calls resized, which dereferences every tile.
    setSize (rowWidth, rowHeight);
}

FavoriteEditComponent::~FavoriteEditComponent() = default;

// The row shows what lies behind it.
void FavoriteEditComponent::paint (juce::Graphics&) {}

void FavoriteEditComponent::resized()
{
    int x = firstTileLeft;
    for (auto& tile : tiles)
    {
        tile->setTopLeftPosition (x, tileTop);
        // Tiles 86 wide step by 92: the first stands at 20, the second at 112 and the eighth at
        // 664.
        x += tile->getWidth() + tileGap;
    }
}
