/*
 * Gives the tuning chooser's popup menu its colours and the closed box its font.
 */
#include "ui/ProgramListItemComboBoxLookAndFeel.h"

#include "ui/shared/FontLibrary.h"

ProgramListItemComboBoxLookAndFeel::ProgramListItemComboBoxLookAndFeel()
{
    // JUCE opens a combo box's menu with the box's own look-and-feel, so colours set here reach
    // that menu and leave other menus alone.
    const std::pair<int, juce::uint32> colourTable[] = {
        { juce::PopupMenu::backgroundColourId, 0xffffffff },
        { juce::PopupMenu::textColourId, 0xff000000 },
        { juce::PopupMenu::headerTextColourId, 0xff000000 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xffd3d3d3 },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
    };
    for (const auto& [id, argb] : colourTable)
        setColour (id, juce::Colour (argb));
}

ProgramListItemComboBoxLookAndFeel::~ProgramListItemComboBoxLookAndFeel() = default;

// The box passed in is not looked at, so each one gets the same font.
juce::Font ProgramListItemComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return ui::FontLibrary::getInstance()->getFont ("ProgramListScaleSet");
}
