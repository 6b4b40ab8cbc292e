/*
 * Draws the rows of the preset tree and turns selecting and dragging them into program choices.
 * Both row kinds paint through drawRowText(). A program row that becomes selected passes its
 * stored pack and program indices to the current program, while a drag works from the tree's whole
 * selection and identifies each program by its position among its siblings.
 */
#include "ui/PresetListItems.h"

#include "data/CurrentProgramData.h"
#include "ui/DragItems.h"
#include "ui/shared/FontLibrary.h"

namespace
{
const juce::Colour textColour { 0xffffffff };
const juce::Colour selectedProgramFill { 0xff555555 };
constexpr int textIndent = 5;

void drawRowText (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.setColour (textColour);
    g.setFont (ui::FontLibrary::getInstance()->getFont ("PresetListItemProgram"));
    g.drawText (text, textIndent, 0, width - textIndent, height, juce::Justification::centredLeft, true);
}
} // namespace

PresetRootItem::PresetRootItem (int pack, const juce::String& packDataID, const juce::String& packName, int height)
    : packIndex (pack), dataID (packDataID), name (packName), rowHeight (height)
{
}

void PresetRootItem::paintItem (juce::Graphics& g, int width, int height)
{
    // A pack row looks the same selected or not: only program rows show their selection.
    drawRowText (g, name, width, height);
}

// The index counts from 0 and the label from 1: program 0 reads "[001] ", program 41 "[042] ".
PresetDataItem::PresetDataItem (int pack, int program, const juce::String& programName, int height)
    : packIndex (pack),
      programIndex (program),
      rowText (juce::String::formatted ("[%03d] ", program + 1) + programName),
      rowHeight (height)
{
}

juce::String PresetDataItem::getUniqueName() const
{
    // The pack index keeps equal program indices apart: program 3 of pack 2 is "Preset:2-3".
    return "Preset:" + juce::String (packIndex) + "-" + juce::String (programIndex);
}

void PresetDataItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (selectedProgramFill);
    drawRowText (g, rowText, width, height);
}

void PresetDataItem::itemSelectionChanged (bool isNowSelected)
{
    // Of several rows selected at once, the last one stays current.
    if (isNowSelected)
        r58417_data::CurrentProgramData::getInstance()->setPresetProgram (packIndex, programIndex);
}

juce::var PresetDataItem::getDragSourceDescription()
{
    auto* tree = getOwnerView();
    return tree != nullptr ? describeSelectedPrograms (*tree) : juce::var();
}

juce::var PresetDataItem::describeSelectedPrograms (juce::TreeView& tree)
{
    ui::PresetDataDragItem dragItem (ui::presetDataDragItemType);
    const int numSelected = tree.getNumSelectedItems();
    for (int i = 0; i < numSelected; ++i)
    {
        auto* item = tree.getSelectedItem (i);
        // A program has its pack above it and the hidden root above that. A pack's parent is the
        // root, which has no parent itself, so the test below drops it.
        auto* pack = item != nullptr ? item->getParentItem() : nullptr;
        if (pack == nullptr || pack->getParentItem() == nullptr)
            continue; // a pack row
        // These positions equal the stored indices because the list adds packs and programs in
        // index order.
        dragItem.addIndex (ui::PresetDataDragItem::makeKey (pack->getIndexInParent(), item->getIndexInParent()));
    }
    return dragItem.toVar();
}
