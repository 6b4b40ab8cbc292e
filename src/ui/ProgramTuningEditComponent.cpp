/*
 * Fills a combo box with the text of every tuning index, preselects the tuning of the first
 * selected program and, on OK, copies the choice into the result object before ending the dialog.
 * Item IDs are the index plus 1 throughout, because JUCE reserves ID 0 for "nothing selected". The
 * library is only read here; applying the result is left to the opener.
 */
#include "ui/ProgramTuningEditComponent.h"

#include "data/DataCenter.h"
#include "data/SelectedProgramStatus.h"
#include "data/TuningTemplateNames.h"

namespace
{
// Layout, in pixels.
constexpr int componentWidth = 206;
constexpr int componentHeight = 100;
const juce::Rectangle<int> tuningComboBounds { 32, 24, 150, 24 };
const juce::Rectangle<int> okButtonBounds { 16, 64, 78, 24 };
const juce::Rectangle<int> cancelButtonBounds { 112, 64, 78, 24 };

const juce::Colour background { 0xffffffff };

// The list: the built-in scales, then six user scales and six user octaves.
constexpr int numUserSlots = 6;
constexpr int firstUserScaleIndex = r58417_data::numTuningTemplates;
constexpr int firstUserOctaveIndex = firstUserScaleIndex + numUserSlots;
// With 23 templates the user scales take indices 23 to 28 and the user octaves 29 to 34; the build
// stops if the groups no longer fill the range exactly.
static_assert (firstUserOctaveIndex + numUserSlots == r58417_data::ProgramData::numTuningIndices);
} // namespace

// Picks the group by comparing the index with each group's first index, then numbers user slots
// from 1: index 23 gives "UserScale1" and 29 gives "UserOctave1". An index out of range gives an
// empty string.
juce::String ProgramTuningEditComponent::getTuningListName (int index)
{
    if (! juce::isPositiveAndBelow (index, r58417_data::ProgramData::numTuningIndices))
        return {};
    if (index < firstUserScaleIndex)
        return TRANS (r58417_data::tuningTemplateNames[index]);
    if (index < firstUserOctaveIndex)
        return TRANS ("UserScale" + juce::String (index - firstUserScaleIndex + 1));
    return TRANS ("UserOctave" + juce::String (index - firstUserOctaveIndex + 1));
}

ProgramTuningEditComponent::ProgramTuningEditComponent()
{
    tuningCombo.setName ("TuningCombo");
    tuningCombo.setEditableText (false);
    tuningCombo.setJustificationType (juce::Justification::centredLeft);
    tuningCombo.setTextWhenNothingSelected ({});
    tuningCombo.setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));
    for (int index = 0; index < r58417_data::ProgramData::numTuningIndices; ++index)
        tuningCombo.addItem (getTuningListName (index), index + 1);

    okButton.setName ("OKButton");
    okButton.setButtonText (TRANS ("OK"));
    cancelButton.setName ("CancelButton");
    cancelButton.setButtonText (TRANS ("Cancel"));

    addAndMakeVisible (tuningCombo);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);

    auto* selection = ui::SelectedProgramStatus::getInstance();
    // Without a selected program the combo simply stays blank.
    if (selection->getNumSelectedPrograms() > 0)
    {
        const auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
        const int tuningIndex = library.getProgramData (selection->getSelectedProgram (0)).getProgramTuningIndex();
        // The notification is delivered later, when the listener added below is already in place;
        // comboBoxChanged ignores it.
        tuningCombo.setSelectedId (tuningIndex + 1, juce::sendNotificationAsync);
    }

    tuningCombo.addListener (this);
    okButton.addListener (this);
    cancelButton.addListener (this);

    setSize (componentWidth, componentHeight);
}

ProgramTuningEditComponent::~ProgramTuningEditComponent() = default;

void ProgramTuningEditComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void ProgramTuningEditComponent::resized()
{
    tuningCombo.setBounds (tuningComboBounds);
    okButton.setBounds (okButtonBounds);
    cancelButton.setBounds (cancelButtonBounds);
}

// The choice is read only when OK is pressed, so Cancel has nothing to undo.
void ProgramTuningEditComponent::comboBoxChanged (juce::ComboBox*) {}

void ProgramTuningEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &okButton)
    {
        // Stored before closing, because the opener reads the result once the modal state has
        // ended.
        programTuning.setTuningIndex (tuningCombo.getSelectedId() - 1);
        closeDialog (1);
    }
    else if (button == &cancelButton)
    {
        closeDialog (0);
    }
}

void ProgramTuningEditComponent::closeDialog (int result)
{
    // Does nothing when the component is not inside a DialogWindow.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState (result);
}
