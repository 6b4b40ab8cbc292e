#pragma once

#include "ui/FavoriteDisplayComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The row of the eight favourite tiles below the program list, one per slot of the favourites bank.
class FavoriteEditComponent : public juce::Component
{
public:
    static constexpr int page = 0;
    static constexpr int numSlots = 8;

    FavoriteEditComponent();
    ~FavoriteEditComponent() override;

    FavoriteDisplayComponent& getTile (int slot) { return *tiles[(size_t) slot]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::array<std::unique_ptr<FavoriteDisplayComponent>, numSlots> tiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FavoriteEditComponent)
};
