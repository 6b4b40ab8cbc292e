/*
 * Builds a message box whose height comes from its wrapped text. The constructor sets up a
 * read-only editor and three buttons, then sizes the box twice, first to have resized wrap the
 * text and then to fit the measured height. resized places the buttons below the text according to
 * the kind, and buttonClicked turns the pressed button into the result that closes the enclosing
 * dialog.
 */
#include "ui/AlertDialogComponent.h"

#include "data/CHBWResource.h"
#include "ui/ModalDialogWindow.h"

namespace
{
// Layout in pixels.
constexpr int boxWidth = 420;
constexpr int initialHeight = 120;
constexpr int editorX = 16;
constexpr int editorTop = 16;
constexpr int editorWidth = 384;
constexpr int buttonWidth = 88;
constexpr int buttonHeight = 24;
constexpr int gapAboveButtons = 25; // from the bottom of the message's text to the buttons
constexpr int bottomMargin = 16;
constexpr int firstButtonX = 16;
constexpr int secondButtonX = 120;
constexpr int thirdButtonFromRight = 104;
constexpr int rightEdge = editorX + editorWidth;
constexpr int rightButtonX = rightEdge - buttonWidth;   // 312
// Cancel then spans 208 to 296, which leaves 16 pixels before OK at 312.
constexpr int leftOfRightButtonX = rightEdge - 192;     // 208: Cancel beside OK

const juce::Colour transparentWhite { 0x00ffffff };
const juce::Colour boxBackground { 0xffffffff };
} // namespace

AlertDialogComponent::AlertDialogComponent (Kind kindToShow, const juce::String& messageToShow)
    : kind (kindToShow), message (messageToShow)
{
    // The second argument turns on word wrap, which makes the text height depend on the editor's
    // width.
    messageEditor.setMultiLine (true, true);
    messageEditor.setReturnKeyStartsNewLine (false);
    messageEditor.setReadOnly (true);
    messageEditor.setScrollbarsShown (false);
    messageEditor.setCaretVisible (false);
    messageEditor.setPopupMenuEnabled (false);
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::shadowColourId })
        messageEditor.setColour (id, transparentWhite);

    for (auto* child : { (juce::Component*) &messageEditor, (juce::Component*) &firstButton,
                         (juce::Component*) &secondButton, (juce::Component*) &thirdButton })
    {
        child->setLookAndFeel (&lookAndFeel);
        addAndMakeVisible (child);
    }
    for (auto* button : { &firstButton, &secondButton, &thirdButton })
        button->addListener (this);

    messageEditor.setText (message, false);

    firstButton.setButtonText (getLocalizedText (kind == yesNoCancel ? "CommonYes" : "CommonOK"));
    secondButton.setButtonText (getLocalizedText ("CommonNo"));
    thirdButton.setButtonText (getLocalizedText ("CommonCancel"));
    // The loop above made all three buttons visible, so the unused ones are hidden here: ok keeps
    // the first, okCancel the first and third, yesNoCancel all three.
    secondButton.setVisible (kind == yesNoCancel);
    thirdButton.setVisible (kind != ok);

    // The first layout wraps the message at the editor's width; the box then takes its height.
    setSize (boxWidth, initialHeight);
    // A text 39 pixels high gives 16 + 39 + 25 + 24 + 16 = 120, the initial height; resized then
    // does not run again, and the first layout already fits.
    setSize (boxWidth, editorTop + getMessageTextHeight() + gapAboveButtons + buttonHeight + bottomMargin);
}

AlertDialogComponent::~AlertDialogComponent()
{
    // The children let go of lookAndFeel while both still exist; members are destroyed after this
    // body, the children before lookAndFeel, because it is declared first.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void AlertDialogComponent::paint (juce::Graphics& g) { g.fillAll (boxBackground); }

void AlertDialogComponent::resized()
{
    // The editor is as high as its whole text (with its border), so a long message is never cut;
    // the width is set first because the wrapping depends on it.
    messageEditor.setBounds (editorX, editorTop, editorWidth, messageEditor.getHeight());
    const int textHeight = getMessageTextHeight();
    messageEditor.setSize (editorWidth, textHeight + messageEditor.getBorder().getTopAndBottom());

    // Counted from the text and not from the box's bottom, so both sizing passes of the
    // constructor place the buttons alike: a 40 pixel text puts them at 16 + 40 + 25 = 81.
    const int buttonY = editorTop + textHeight + gapAboveButtons;
    firstButton.setBounds (firstButtonX, buttonY, buttonWidth, buttonHeight);
    secondButton.setBounds (secondButtonX, buttonY, buttonWidth, buttonHeight);
    thirdButton.setBounds (getWidth() - thirdButtonFromRight, buttonY, buttonWidth, buttonHeight);

    // Yes and No keep the left positions set above; the other kinds move their visible buttons to
    // the right edge. Hidden buttons may stay where they are.
    switch (kind)
    {
        case ok:
            firstButton.setTopLeftPosition (rightButtonX, buttonY);
            break;
        case okCancel:
            firstButton.setTopLeftPosition (rightButtonX, buttonY);
            thirdButton.setTopLeftPosition (leftOfRightButtonX, buttonY);
            break;
        case yesNoCancel:
            thirdButton.setTopLeftPosition (rightButtonX, buttonY);
            break;
    }
}

void AlertDialogComponent::buttonClicked (juce::Button* button)
{
    // Compared by address and not by text, since the first button reads OK or Yes but gives 1
    // either way.
    if (button == &firstButton)
        r58417_ui::closeEnclosingDialog (*this, firstButtonResult);
    else if (button == &secondButton)
        r58417_ui::closeEnclosingDialog (*this, secondButtonResult);
    else if (button == &thirdButton)
        r58417_ui::closeEnclosingDialog (*this, thirdButtonResult);
}

int AlertDialogComponent::getMessageTextHeight() const { return messageEditor.getTextHeight(); }
