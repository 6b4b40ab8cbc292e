/*
 * Sets up the tuning chooser of a list cell, from its menu entries to its mouse behaviour. Single
 * presses, releases and drags are forwarded, and only a double-click reaches the base class. An
 * entry's place in the list fixes its item ID, from which the tuning value is derived, so
 * reordering the entries would change what they select.
 */
#include "ui/ProgramListItemComboBox.h"

#include "data/ProgramData.h"
#include "data/TuningTemplateNames.h"
#include "ui/ProgramListRowHeight.h"

const juce::StringArray& ProgramListItemComboBox::getTuningList()
{
    static const juce::StringArray list = [] {
        juce::StringArray names (r58417_data::tuningTemplateNames, r58417_data::numTuningTemplates);
        // After the 23 built-in names these take IDs 24 to 29, and the user octaves IDs 30 to 35.
        for (int n = 1; n <= 6; ++n)
            names.add ("User Scale " + juce::String (n));
        for (int n = 1; n <= 6; ++n)
            names.add ("User Octave " + juce::String (n));
        return names;
    }();
    return list;
}

int ProgramListItemComboBox::tuningValueOfId (int itemId)
{
    // Item IDs count from 1, as JUCE uses 0 for no selection, while the tuning index counts from
    // 0: ID 24 is index 23.
    return r58417_data::ProgramData::tuningIndexToValue (itemId - 1);
}

ProgramListItemComboBox::ProgramListItemComboBox()
{
    setLookAndFeel (&lookAndFeel);
    setSize (width, ui::getProgramListRowHeight());
    setColour (juce::ComboBox::textColourId, juce::Colour (initialTextColour));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (arrowColour));
    // A press gives the box the keyboard focus, whose outline would frame just the pressed cell.
    for (const int id : { juce::ComboBox::buttonColourId, juce::ComboBox::backgroundColourId,
                          juce::ComboBox::outlineColourId, juce::ComboBox::focusedOutlineColourId })
        setColour (id, juce::Colour (transparent));
    setEditableText (false);
}

ProgramListItemComboBox::~ProgramListItemComboBox()
{
    // The look-and-feel member goes before the box that uses it.
    setLookAndFeel (nullptr);
}

void ProgramListItemComboBox::applyTextColour()
{
    setColour (juce::ComboBox::textColourId, textColourOfSelection());
}

// The box's own press handling would open the menu on a single press.
void ProgramListItemComboBox::mouseDown (const juce::MouseEvent& event) { forwardMouseDown (this, event); }
void ProgramListItemComboBox::mouseUp (const juce::MouseEvent& event) { forwardMouseUp (this, event); }
void ProgramListItemComboBox::mouseDrag (const juce::MouseEvent& event) { forwardMouseDrag (this, event); }

// The base class opens its menu from the press handler, so the double-click is handed on as a
// press.
void ProgramListItemComboBox::mouseDoubleClick (const juce::MouseEvent& event) { juce::ComboBox::mouseDown (event); }

// The base class would repaint on a focus change, which shows nothing here as the focused outline
// is transparent.
void ProgramListItemComboBox::focusGained (FocusChangeType) {}
void ProgramListItemComboBox::focusLost (FocusChangeType) {}
