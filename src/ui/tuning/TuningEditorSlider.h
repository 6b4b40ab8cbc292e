#pragma once

#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/tuning/TuningNoteNotation.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace TuningEditor
{
// The look of the tuning editor's value boxes: in the vertical linear, bar and vertical bar styles
// the value box covers the whole slider, in the font "TuningSliderCent", and the value follows a
// drag region far longer than the box, so that a drag is always measured from the press point.
class SliderLookAndFeel : public r58417_ui::DefaultLookAndFeel
{
public:
    // Long enough that every range of the editor moves by less than its interval per pixel.
    static constexpr int verticalDragExtent = 200;

    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getLabelFont (juce::Label&) override;
};

namespace detail
{
// The boxes share one look-and-feel. Listed as a base before juce::Slider, so that it is released
// only after the component that uses it has gone.
struct SharedSliderLookAndFeel
{
    juce::SharedResourcePointer<SliderLookAndFeel> sliderLookAndFeel;
};
} // namespace detail

// One value box of the tuning editor: a slider without track or thumb whose text is its value,
// dragged up and down, stepped by the wheel and typed into. Note boxes (the vertical bar style)
// show and read note names in the scale or octave notation; every typed text is checked before it
// is applied. The mouse can be switched off for boxes that stand for no note.
//
// Every change made by the user is one gesture: a drag (press to release), one wheel event or one
// typed entry, each reported to the listeners as drag start, value changes and drag end.
class Slider : private detail::SharedSliderLookAndFeel, public juce::Slider
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void sliderValueChanged (Slider*) = 0;
        virtual void sliderDragStarted (Slider*) {}
        virtual void sliderDragEnded (Slider*) {}
    };

    static constexpr int pixelsForFullRange = 250;

    Slider();
    ~Slider() override;

    // Adds a listener once; a listener added again is still called once.
    void addListener (Listener*);
    void removeListener (Listener*);

    // 0: scale notation, 1: octave notation. The shown text changes with the next value change.
    void setNoteNameMode (int mode);
    NoteNotation getNoteNotation() const noexcept { return notation; }

    // While off, presses, drags and wheel events are ignored; the wheel goes on to the parent.
    void setMouseInputEnabled (bool shouldBeEnabled) noexcept { mouseInputEnabled = shouldBeEnabled; }
    bool isMouseInputEnabled() const noexcept { return mouseInputEnabled; }

    // The value when the mouse was last pressed on the box; wheel steps and typed entries leave it.
    double getValueAtMousePress() const noexcept { return valueAtMousePress; }

    // The value when the latest gesture began (a drag, one wheel event or a typed entry): what a
    // change made by that gesture is measured against when it ends.
    double getValueAtGestureStart() const noexcept { return valueAtGestureStart; }

    // Editable by a single click when set and the slider is enabled (losing the focus then keeps
    // the typed text), not editable otherwise. A box made editable by its text-box style instead
    // opens on a double click, and losing the focus discards the typed text.
    void setTextBoxIsEditable (bool shouldBeEditable);

    // The note texts of the box's notation.
    virtual double getNoteValueFromText (const juce::String& text);
    virtual juce::String getNoteTextFromValue (double value);

    // Note boxes read and show note texts, other boxes numbers.
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void lookAndFeelChanged() override;

    // The styles drawn as a bare value box covering the slider.
    static bool isValueBoxStyle (SliderStyle style) noexcept;

private:
    // Receives the framework slider's notifications and hands them on with this class's type.
    struct Relay : public juce::Slider::Listener
    {
        explicit Relay (Slider& s) : owner (s) {}
        void sliderValueChanged (juce::Slider*) override;
        void sliderDragStarted (juce::Slider*) override;
        void sliderDragEnded (juce::Slider*) override;
        Slider& owner;
    };

    bool isNoteBox() const noexcept { return getSliderStyle() == LinearBarVertical; }
    juce::Label* findValueBox() const;
    void applyTypedText();

    Relay relay { *this };
    juce::ListenerList<Listener> listeners;
    NoteNotation notation = NoteNotation::scale;
    bool mouseInputEnabled = true;
    double valueAtMousePress = 0.0;
    double valueAtGestureStart = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slider)
};
} // namespace TuningEditor
