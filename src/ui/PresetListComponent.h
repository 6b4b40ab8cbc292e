#pragma once

#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "ui/shared/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The content of the preset window: the installed preset packs as a tree, one branch per pack and
// one row per program. Selecting a program row makes it the current program; dragging program rows
// carries a PresetDataDragItem (this component is the drag container). The tree is built again,
// with every pack closed, whenever the packs or the preferences (the row height) change.
class PresetListComponent : public juce::Component,
                            public data::PresetDataChangeBroadcasterObserver,
                            public juce::DragAndDropContainer,
                            public application::PreferencesDataChangeBroadcasterObserver
{
public:
    // The hidden root of the tree; the packs are its children.
    class RootItem : public juce::TreeViewItem
    {
    public:
        bool mightContainSubItems() override { return true; }
    };

    static constexpr int initialWidth = 250;
    static constexpr int initialHeight = 500;

    PresetListComponent();
    ~PresetListComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void presetDataChanged() override;
    void preferencesDataChanged() override;

    juce::TreeView& getTreeView() noexcept { return treeView; }

private:
    void rebuildItems();

    r58417_ui::DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<RootItem> rootItem; // declared before the tree, so the tree goes first
    juce::TreeView treeView { "Preset List" };
    data::ScopedObservation<data::PresetDataChangeBroadcaster> presetObservation { this };
    data::ScopedObservation<application::PreferencesDataChangeBroadcaster> preferencesObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetListComponent)
};
