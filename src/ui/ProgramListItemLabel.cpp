/*
 * Sets up the name label, hands its mouse events on and dresses the text editor that a
 * double-click opens. The constructor gives the label the row height and its starting colours;
 * applyTextColour() later takes the colour from textColourOfSelection(). While a name is being
 * edited the editor has colours of its own, and closing it brings the label's text colour up to
 * date again.
 */
#include "ui/ProgramListItemLabel.h"

#include "ui/ProgramListRowHeight.h"

ProgramListItemLabel::ProgramListItemLabel()
{
    setSize (width, ui::getProgramListRowHeight());
    setColour (juce::Label::textColourId, juce::Colour (initialTextColour));
    setColour (juce::Label::backgroundColourId, juce::Colour (transparent));
    setColour (juce::Label::outlineColourId, juce::Colour (transparent));
    // A single click must not open the editor, because a press on the name also selects the row.
    setEditable (false, true, true);
}

ProgramListItemLabel::~ProgramListItemLabel() = default;

void ProgramListItemLabel::applyTextColour()
{
    setColour (juce::Label::textColourId, textColourOfSelection());
}

// A double-click still reaches juce::Label, which opens the editor.
void ProgramListItemLabel::mouseDown (const juce::MouseEvent& event) { forwardMouseDown (this, event); }
void ProgramListItemLabel::mouseUp (const juce::MouseEvent& event) { forwardMouseUp (this, event); }
void ProgramListItemLabel::mouseDrag (const juce::MouseEvent& event) { forwardMouseDrag (this, event); }

void ProgramListItemLabel::editorShown (juce::TextEditor* textEditor)
{
    juce::Label::editorShown (textEditor);
    if (textEditor == nullptr)
        return;

    // These are set on the one editor just opened, and juce::Label makes a new one for each edit,
    // so they are applied every time. The transparent entries let the list show through behind the
    // text.
    const std::pair<int, juce::uint32> colourTable[] = {
        { juce::TextEditor::textColourId, editorTextColour },
        { juce::TextEditor::highlightColourId, editorHighlightColour },
        { juce::TextEditor::highlightedTextColourId, editorTextColour },
        { juce::TextEditor::backgroundColourId, transparent },
        { juce::TextEditor::outlineColourId, transparent },
        { juce::TextEditor::focusedOutlineColourId, transparent },
        { juce::TextEditor::shadowColourId, transparent },
    };
    for (const auto& [id, argb] : colourTable)
        textEditor->setColour (id, juce::Colour (argb));
    // The name was put into the editor before these colours were set; without this it keeps the
    // look-and-feel's dark text, unreadable on the black list.
    textEditor->applyColourToAllText (juce::Colour (editorTextColour));
}

void ProgramListItemLabel::editorAboutToBeHidden (juce::TextEditor* textEditor)
{
    juce::Label::editorAboutToBeHidden (textEditor);
    applyTextColour();
}
