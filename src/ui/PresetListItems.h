#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rows of the preset list. Both kinds draw their text in white in the font
// "PresetListItemProgram" and take the height they are given (the "ProgramListHeight" preference
// when the tree was built).

// A pack: the branch of its programs, shown with the pack's name.
class PresetRootItem : public juce::TreeViewItem
{
public:
    PresetRootItem (int packIndex, const juce::String& dataID, const juce::String& name, int rowHeight);

    int getPackIndex() const noexcept { return packIndex; }

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return dataID; }
    int getItemHeight() const override { return rowHeight; }
    bool canBeSelected() const override { return true; }
    void paintItem (juce::Graphics& g, int width, int height) override;

private:
    const int packIndex;
    const juce::String dataID, name;
    const int rowHeight;
};

// A program of a pack: "[001] " and the program's name. Selecting it makes it the current
// program; dragging it carries every selected program row.
class PresetDataItem : public juce::TreeViewItem
{
public:
    PresetDataItem (int packIndex, int programIndex, const juce::String& programName, int rowHeight);

    int getPackIndex() const noexcept { return packIndex; }
    int getProgramIndex() const noexcept { return programIndex; }
    const juce::String& getRowText() const noexcept { return rowText; }

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override { return rowHeight; }
    bool canBeSelected() const override { return true; }
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemSelectionChanged (bool isNowSelected) override;
    juce::var getDragSourceDescription() override;

    // [type, keys] of the program rows selected in the tree, in tree order; pack rows are left out.
    static juce::var describeSelectedPrograms (juce::TreeView& tree);

private:
    const int packIndex, programIndex;
    const juce::String rowText;
    const int rowHeight;
};
