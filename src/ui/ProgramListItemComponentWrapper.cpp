#include "ui/ProgramListItemComponentWrapper.h"

#include "ui/ProgramListRowHeight.h"

ProgramListItemComponentWrapper::ProgramListItemComponentWrapper()
{
    setSize (width, ui::getProgramListRowHeight());
    // The chooser is narrower than its cell: a press beside it reaches the row, which selects and
    // drags as on the painted cells, instead of being swallowed here.
    setInterceptsMouseClicks (false, true);
    label.addItemMouseListener (this);
    comboBox.addItemMouseListener (this);
}

ProgramListItemComponentWrapper::~ProgramListItemComponentWrapper() = default;

void ProgramListItemComponentWrapper::setMode (int newMode)
{
    auto& editor = newMode == comboBoxMode ? static_cast<juce::Component&> (comboBox) : label;
    // Every refresh of the cell sets the mode; the editor that is shown stays (with a name being
    // typed into it).
    if (getNumChildComponents() != 1 || getChildComponent (0) != &editor)
    {
        removeAllChildren();
        addAndMakeVisible (editor);
    }
    mode = newMode;
}

void ProgramListItemComponentWrapper::updateSize (int forMode)
{
    if (forMode == comboBoxMode)
        comboBox.setSize (comboBoxWidth, ui::getProgramListRowHeight());
    else
        label.setSize (labelWidth, ui::getProgramListRowHeight());
}

void ProgramListItemComponentWrapper::itemMouseDown (juce::Component*, const juce::MouseEvent& event)
{
    forwardMouseDown (this, event);
}

void ProgramListItemComponentWrapper::itemMouseUp (juce::Component*, const juce::MouseEvent& event)
{
    forwardMouseUp (this, event);
}

void ProgramListItemComponentWrapper::itemMouseDrag (juce::Component*, const juce::MouseEvent& event)
{
    forwardMouseDrag (this, event);
}
