#include "ui/PresetListComponent.h"

#include "data/DataCenter.h"
#include "data/PreferencesData.h"
#include "ui/PresetListItems.h"

namespace
{
const juce::Colour listBackground { 0xff111111 };
const juce::Colour lineColour { 0x80ffffff };

// A pack holds 200 programs; one that claims none, fewer than none or more shows them all.
int numRowsOfPack (int numOfProg)
{
    return numOfProg >= 1 && numOfProg <= r58417_data::PresetData::numPrograms ? numOfProg
                                                                               : r58417_data::PresetData::numPrograms;
}
} // namespace

PresetListComponent::PresetListComponent()
{
    addAndMakeVisible (treeView);
    treeView.setRootItemVisible (false);
    treeView.setColour (juce::TreeView::backgroundColourId, listBackground);
    treeView.setColour (juce::TreeView::linesColourId, lineColour);
    // The tree fills a selected row with this colour before the row paints itself; a pack row shows
    // no selection, and a program row paints its own fill over it.
    treeView.setColour (juce::TreeView::selectedItemBackgroundColourId, listBackground);
    rebuildItems();
    treeView.setLookAndFeel (&lookAndFeel);
    treeView.setMultiSelectEnabled (true);
    setSize (initialWidth, initialHeight);
}

PresetListComponent::~PresetListComponent()
{
    treeView.setRootItem (nullptr);
    treeView.setLookAndFeel (nullptr);
}

void PresetListComponent::paint (juce::Graphics& g) { g.fillAll (listBackground); }

void PresetListComponent::resized() { treeView.setBounds (getLocalBounds()); }

void PresetListComponent::presetDataChanged() { rebuildItems(); }

void PresetListComponent::preferencesDataChanged() { rebuildItems(); }

void PresetListComponent::rebuildItems()
{
    treeView.setRootItem (nullptr);
    rootItem = std::make_unique<RootItem>();

    const int rowHeight = r58417_preferences::PreferencesData::getInstance()->getIntValue ("ProgramListHeight", 0);
    const auto& presets = r58417_data::DataCenter::getInstance()->getPresetLibrary();
    for (int p = 0; p < presets.size(); ++p)
    {
        const auto& pack = presets.getPresetData (p);
        const auto& information = pack.getPresetInformation();
        auto packItem = std::make_unique<PresetRootItem> (p, information.getDataID(), information.getName(), rowHeight);
        const int numRows = numRowsOfPack (information.getNumOfProg());
        for (int n = 0; n < numRows; ++n)
            packItem->addSubItem (new PresetDataItem (p, n, pack.getProgramData (n).getProgramName(), rowHeight));
        rootItem->addSubItem (packItem.release());
    }

    treeView.setRootItem (rootItem.get());
}
