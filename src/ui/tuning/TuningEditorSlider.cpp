#include "ui/tuning/TuningEditorSlider.h"

#include "ui/shared/FontLibrary.h"

namespace TuningEditor
{
namespace
{
// The value box; the slider takes its wheel events as a mouse listener, so the box itself leaves
// them alone (passing them to its parent as well would step twice).
class ValueBox : public juce::Label
{
public:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
};

// The direction of a wheel event: +1 up, -1 down, 0 none.
int wheelDirection (const juce::MouseWheelDetails& wheel)
{
    auto amount = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    if (wheel.isReversed)
        amount = -amount;
    return amount > 0.0f ? 1 : amount < 0.0f ? -1 : 0;
}
} // namespace

//==============================================================================
juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    const auto style = slider.getSliderStyle();
    if (! Slider::isValueBoxStyle (style))
        return DefaultLookAndFeel::getSliderLayout (slider);

    const auto bounds = slider.getLocalBounds();
    juce::Slider::SliderLayout layout;
    if (slider.getTextBoxPosition() != juce::Slider::NoTextBox)
        layout.textBoxBounds = bounds;
    layout.sliderBounds = style == juce::Slider::LinearBar ? juce::Rectangle<int> (1, 0, bounds.getWidth() - 2, bounds.getHeight())
                                                           : juce::Rectangle<int> (0, 0, bounds.getWidth(), verticalDragExtent);
    return layout;
}

juce::Label* SliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto box = std::make_unique<ValueBox>();
    box->setJustificationType (juce::Justification::centredRight);
    box->setEditable (false, true, true);
    box->setFont (ui::FontLibrary::getInstance()->getFont ("TuningSliderCent"));

    // Over the keyboard picture the box shows only its text and outline.
    const auto bare = Slider::isValueBoxStyle (slider.getSliderStyle());
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto background = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    box->setColour (juce::Label::textColourId, text);
    box->setColour (juce::Label::backgroundColourId, bare ? juce::Colours::transparentBlack : background);
    box->setColour (juce::Label::outlineColourId, outline);
    box->setColour (juce::TextEditor::textColourId, text);
    box->setColour (juce::TextEditor::backgroundColourId, background.withAlpha (bare ? 0.7f : 1.0f));
    box->setColour (juce::TextEditor::outlineColourId, outline);
    box->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    return box.release();
}

juce::Font SliderLookAndFeel::getLabelFont (juce::Label& label)
{
    if (dynamic_cast<ValueBox*> (&label) != nullptr)
        return label.getFont();
    return DefaultLookAndFeel::getLabelFont (label);
}

//==============================================================================
Slider::Slider()
{
    setMouseDragSensitivity (pixelsForFullRange);
    juce::Slider::addListener (&relay);
    setLookAndFeel (&sliderLookAndFeel.get());
}

Slider::~Slider()
{
    juce::Slider::removeListener (&relay);
}

void Slider::addListener (Listener* listener) { listeners.add (listener); }
void Slider::removeListener (Listener* listener) { listeners.remove (listener); }

void Slider::setNoteNameMode (int mode) { notation = mode == 1 ? NoteNotation::octave : NoteNotation::scale; }

bool Slider::isValueBoxStyle (SliderStyle style) noexcept
{
    return style == LinearVertical || style == LinearBar || style == LinearBarVertical;
}

void Slider::setTextBoxIsEditable (bool shouldBeEditable)
{
    juce::Slider::setTextBoxIsEditable (shouldBeEditable);
    if (auto* box = findValueBox())
    {
        box->setEditable (shouldBeEditable && isEnabled());
        // Like every value box it takes no keyboard focus itself (its text editor takes it while
        // open): a click beside the boxes must not leave the arrow keys stepping this slider.
        box->setWantsKeyboardFocus (false);
    }
}

double Slider::getNoteValueFromText (const juce::String& text) { return getNoteValue (text, notation); }
juce::String Slider::getNoteTextFromValue (double value) { return getNoteText (value, notation); }

double Slider::getValueFromText (const juce::String& text)
{
    return isNoteBox() ? getNoteValueFromText (text) : juce::Slider::getValueFromText (text);
}

juce::String Slider::getTextFromValue (double value)
{
    return isNoteBox() ? getNoteTextFromValue (value) : juce::Slider::getTextFromValue (value);
}

void Slider::paint (juce::Graphics& g)
{
    if (! isValueBoxStyle (getSliderStyle()))
    {
        juce::Slider::paint (g);
        return;
    }
    if (findValueBox() == nullptr)
    {
        g.setColour (findColour (textBoxOutlineColourId));
        g.drawRect (getLocalBounds(), 1);
    }
}

void Slider::mouseDown (const juce::MouseEvent& e)
{
    if (! mouseInputEnabled || ! isEnabled())
        return;
    juce::Slider::mouseDown (e);
    valueAtMousePress = getValue();
}

void Slider::mouseDrag (const juce::MouseEvent& e)
{
    if (mouseInputEnabled)
        juce::Slider::mouseDrag (e);
}

void Slider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! mouseInputEnabled || ! isEnabled())
    {
        juce::Component::mouseWheelMove (e, wheel); // on to the parent
        return;
    }

    const auto style = getSliderStyle();
    const auto interval = getInterval();
    if ((style != LinearVertical && style != LinearBarVertical) || interval <= 0.0)
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    // One interval per event, whatever the wheel's distance; none while a button is held (a drag).
    const auto direction = wheelDirection (wheel);
    if (direction == 0 || e.mods.isAnyMouseButtonDown() || getMaximum() <= getMinimum())
        return;

    if (auto* box = findValueBox())
        box->hideEditor (false);

    ScopedDragNotification gesture (*this);
    setValue (getValue() + interval * direction, juce::sendNotificationSync); // held at the range's ends
}

void Slider::lookAndFeelChanged()
{
    juce::Slider::lookAndFeelChanged();

    if (auto* box = findValueBox())
    {
        box->onTextChange = [this] { applyTypedText(); };

        // The framework passes a bar's box events to the slider; the vertical box is dragged the same way.
        if (getSliderStyle() == LinearVertical)
        {
            box->addMouseListener (this, false);
            box->setMouseCursor (juce::MouseCursor::ParentCursor);
        }
    }
}

juce::Label* Slider::findValueBox() const
{
    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

void Slider::applyTypedText()
{
    auto* box = findValueBox();
    if (box == nullptr)
        return;

    const auto text = box->getText().trimStart();
    if (text.isNotEmpty() && isValidInputText (text, isNoteBox(), notation))
    {
        const auto newValue = snapValue (getValueFromText (text), notDragging);
        if (newValue != getValue())
        {
            // A typed entry reaches the listeners as a complete drag.
            ScopedDragNotification gesture (*this);
            setValue (newValue, juce::sendNotificationSync);
        }
    }

    updateText(); // the value's own text again, also after a refused or unchanged entry
}

//==============================================================================
void Slider::Relay::sliderValueChanged (juce::Slider*)
{
    owner.listeners.call ([this] (TuningEditor::Slider::Listener& l) { l.sliderValueChanged (&owner); });
}

void Slider::Relay::sliderDragStarted (juce::Slider*)
{
    owner.valueAtGestureStart = owner.getValue();
    owner.listeners.call ([this] (TuningEditor::Slider::Listener& l) { l.sliderDragStarted (&owner); });
}

void Slider::Relay::sliderDragEnded (juce::Slider*)
{
    owner.listeners.call ([this] (TuningEditor::Slider::Listener& l) { l.sliderDragEnded (&owner); });
}
} // namespace TuningEditor
