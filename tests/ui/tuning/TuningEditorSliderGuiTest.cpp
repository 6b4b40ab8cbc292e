// The tuning editor's value boxes driven as the user drives them: typed entries, drags, wheel steps,
// with the mouse switched off, and pictured in English and Japanese.
#include "ui/shared/FontLibrary.h"
#include "ui/tuning/TuningEditorSlider.h"

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
enum class Box
{
    scaleNote,
    octaveNote,
    cents
};

// A box set up as the tuning editor sets up the boxes of a key.
void setUpAsInTheEditor (TuningEditor::Slider& slider, Box box, juce::Colour keyTextColour = juce::Colours::black)
{
    if (box == Box::cents)
    {
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setRange (-50.0, 49.0, 1.0);
        slider.setSize (32, 18);
    }
    else
    {
        slider.setSliderStyle (juce::Slider::LinearBarVertical);
        slider.setNoteNameMode (box == Box::octaveNote ? 1 : 0);
        if (box == Box::octaveNote)
            slider.setRange (-12.0, 23.0, 1.0);
        else
            slider.setRange (0.0, 127.0, 1.0);
        slider.setSize (38, 18);
    }
    slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 80, 20);
    slider.setColour (juce::Slider::textBoxOutlineColourId, keyTextColour);
    slider.setColour (juce::Slider::textBoxTextColourId, keyTextColour);
    slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff808080));
    slider.setSliderSnapsToMousePosition (false);
}

// Writes down what the listeners hear, and commits an edit at the end of a gesture as the tuning
// editor does: when the value, truncated, differs from its value at the start of the gesture.
class Recorder : public TuningEditor::Slider::Listener
{
public:
    void sliderValueChanged (TuningEditor::Slider* s) override { events.push_back ("change " + text (*s)); }
    void sliderDragStarted (TuningEditor::Slider* s) override { events.push_back ("start " + text (*s)); }
    void sliderDragEnded (TuningEditor::Slider* s) override
    {
        events.push_back ("end " + text (*s));
        if ((int) s->getValue() != (int) s->getValueAtGestureStart())
            commits.push_back ((int) s->getValue());
    }

    std::vector<std::string> takeEvents() { return std::exchange (events, {}); }

    std::vector<std::string> events;
    std::vector<int> commits;

private:
    static std::string text (TuningEditor::Slider& s) { return std::to_string ((int) s.getValue()); }
};

// The editor behind the boxes, counting the wheel events passed on to it.
class Parent : public juce::Component
{
public:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelEvents; }
    int wheelEvents = 0;
};

using Events = std::vector<std::string>;

Events gesture (int before, int after)
{
    if (before == after)
        return { "start " + std::to_string (before), "end " + std::to_string (after) };
    return { "start " + std::to_string (before), "change " + std::to_string (after), "end " + std::to_string (after) };
}

class TuningSliderTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        parent.setSize (200, 100);
        parent.addAndMakeVisible (slider);
        slider.setTopLeftPosition (80, 40);
        slider.addListener (&recorder);
        window = std::make_unique<juce::DocumentWindow> ("Tuning", juce::Colours::darkgrey, 0);
        window->setContentNonOwned (&parent, true);
        window->setTopLeftPosition (100, 400); // room above for long drags
        window->setVisible (true);
    }

    void TearDown() override
    {
        window.reset();
        testsupport::GuiTest::TearDown();
    }

    juce::Label& valueBox()
    {
        auto* box = testsupport::findComponent<juce::Label> (slider, [] (juce::Label&) { return true; });
        EXPECT_NE (box, nullptr);
        return *box;
    }

    juce::Point<int> centre() const { return { slider.getWidth() / 2, slider.getHeight() / 2 }; }

    // Drags by the distances in turn (upwards positive), from a press at alternating ends of the box
    // so that two drags never make a double click.
    void drag (const std::vector<int>& upwards)
    {
        pressAtLeft = ! pressAtLeft;
        const juce::Point<int> press { pressAtLeft ? 4 : slider.getWidth() - 4, slider.getHeight() / 2 };
        testsupport::sendMouseDown (slider, press);
        for (int distance : upwards)
            testsupport::sendMouseDrag (slider, press.translated (0, -distance));
        testsupport::sendMouseUp (slider, press.translated (0, -upwards.back()));
    }

    // Opens the box's text editor as the user does, types the text and presses return.
    void type (const juce::String& text)
    {
        auto& box = valueBox();
        if (! box.isBeingEdited())
            testsupport::sendDoubleClick (slider, centre());
        ASSERT_TRUE (box.isBeingEdited());
        recorder.takeEvents(); // the clicks themselves are a gesture without a change
        auto* editor = box.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->selectAll();
        editor->insertTextAtCaret (text);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! box.isBeingEdited(); })); // return is posted
    }

    Parent parent;
    TuningEditor::Slider slider;
    Recorder recorder;
    std::unique_ptr<juce::DocumentWindow> window;
    bool pressAtLeft = false;
};

TEST_F (TuningSliderTest, TypedEntriesAreCheckedAndReportedAsOneGesture)
{
    struct Case
    {
        Box box;
        int before;
        const char* typed;
        int after;
    };
    const Case cases[] = {
        { Box::scaleNote, 62, "C4", 60 },
        { Box::scaleNote, 62, "c4", 60 },
        { Box::scaleNote, 62, "C-1", 0 },
        { Box::scaleNote, 62, "G#9", 127 },
        { Box::scaleNote, 62, "B9", 127 },   // limited
        { Box::scaleNote, 62, "C 4", 62 },   // refused: the blank
        { Box::scaleNote, 62, "C -1", 62 },  // refused: four characters
        { Box::scaleNote, 62, "60", 62 },    // refused: no letter first
        { Box::scaleNote, 62, "", 62 },
        { Box::octaveNote, 0, "+C", 12 },
        { Box::octaveNote, 0, "-C", -12 },
        { Box::octaveNote, 0, "b", 11 },
        { Box::octaveNote, 0, "+C#", 13 },  // a sharp is taken after the first character
        { Box::octaveNote, 0, "+-C", 0 },   // refused
        { Box::cents, 10, "-50", -50 },
        { Box::cents, 10, "49", 49 },
        { Box::cents, 10, "-050", 10 },     // refused: four characters
        { Box::cents, 10, "+5", 10 },       // refused: the sign
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        setUpAsInTheEditor (slider, c.box);
        slider.setValue (c.before, juce::dontSendNotification);
        type (c.typed);

        EXPECT_EQ (slider.getValue(), c.after);
        EXPECT_FALSE (valueBox().isBeingEdited());
        EXPECT_EQ (valueBox().getText(), slider.getTextFromValue (c.after)) << "the box shows its value again";
        EXPECT_EQ (recorder.takeEvents(), c.after != c.before ? gesture (c.before, c.after) : Events {});
    }

    // A value beyond the range is a gesture that ends at the range's end.
    setUpAsInTheEditor (slider, Box::cents);
    slider.setValue (49, juce::dontSendNotification);
    type ("99");
    EXPECT_EQ (slider.getValue(), 49.0);
    EXPECT_EQ (recorder.takeEvents(), gesture (49, 49));
}

TEST_F (TuningSliderTest, TypingTheShownValueCallsNobody)
{
    setUpAsInTheEditor (slider, Box::scaleNote);
    slider.setValue (61, juce::dontSendNotification);
    ASSERT_EQ (valueBox().getText(), "C#4");
    type ("C#4");
    EXPECT_TRUE (recorder.events.empty());
    type ("  C#4"); // another text of the same note
    EXPECT_TRUE (recorder.events.empty());

    setUpAsInTheEditor (slider, Box::cents);
    slider.setValue (-7, juce::dontSendNotification);
    type ("-7");
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_TRUE (recorder.commits.empty());
}

// The focus itself is the display's to give (other test windows may hold it), so the losing of it
// is read from the box's setting.
TEST_F (TuningSliderTest, ABoxOpensOnADoubleClickUntilTheEditorMakesItEditableAgain)
{
    setUpAsInTheEditor (slider, Box::scaleNote);
    slider.setValue (60, juce::dontSendNotification);
    testsupport::sendClick (slider, centre());
    EXPECT_FALSE (valueBox().isBeingEdited()) << "a box made editable by its style opens on a double click";
    EXPECT_TRUE (valueBox().doesLossOfFocusDiscardChanges());
    testsupport::sendDoubleClick (slider, centre());
    ASSERT_TRUE (valueBox().isBeingEdited());
    valueBox().hideEditor (true);

    // A colour change re-creates the box, which keeps opening on a double click.
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    EXPECT_TRUE (valueBox().isEditableOnDoubleClick());
    EXPECT_FALSE (valueBox().isEditableOnSingleClick());

    // The editor switches boxes 8 to 11 back on this way.
    slider.setTextBoxIsEditable (true);
    EXPECT_FALSE (valueBox().doesLossOfFocusDiscardChanges());
    testsupport::sendClick (slider, centre().translated (-12, 0));
    ASSERT_TRUE (valueBox().isBeingEdited());
    valueBox().hideEditor (true);

    slider.setTextBoxIsEditable (false);
    testsupport::sendDoubleClick (slider, centre().translated (12, 0));
    EXPECT_FALSE (valueBox().isBeingEdited());
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);
    EXPECT_FALSE (valueBox().isEditable()) << "switched off, a re-created box stays so";
}

TEST_F (TuningSliderTest, TwoHundredFiftyPixelsCoverTheWholeRange)
{
    struct Case
    {
        Box box;
        int start;
        std::vector<int> upwards;
        int end;
    };
    const Case cases[] = {
        { Box::scaleNote, 0, { 250 }, 127 },
        { Box::scaleNote, 0, { 125 }, 64 },   // half the range: 63.5, to the nearest note
        { Box::scaleNote, 127, { -250 }, 0 }, // downwards lowers it
        { Box::scaleNote, 60, { 10 }, 65 },
        { Box::scaleNote, 60, { 10, 2 }, 61 },
        { Box::scaleNote, 60, { 600 }, 127 }, // held at the end
        { Box::scaleNote, 60, { 2 }, 60 },    // too small a move is a click
        { Box::octaveNote, -12, { 250 }, 23 },
        { Box::cents, -50, { 250 }, 49 },
        { Box::cents, -50, { 125 }, 0 },      // -0.5 to the nearest cent
        { Box::cents, 0, { 0 }, 0 },          // a press without a move changes nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.start) + " by " + std::to_string (c.upwards.back()));
        setUpAsInTheEditor (slider, c.box);
        slider.setValue (c.start, juce::dontSendNotification);
        drag (c.upwards);
        EXPECT_EQ (slider.getValue(), c.end);
        EXPECT_EQ (slider.getValueAtMousePress(), c.start);
        const auto events = recorder.takeEvents();
        ASSERT_FALSE (events.empty());
        EXPECT_EQ (events.front(), gesture (c.start, c.end).front());
        EXPECT_EQ (events.back(), gesture (c.start, c.end).back());
    }
}

TEST_F (TuningSliderTest, EveryWheelEventMovesOneInterval)
{
    setUpAsInTheEditor (slider, Box::scaleNote);
    slider.setValue (60, juce::dontSendNotification);
    const std::pair<float, int> steps[] = { { 0.05f, 61 }, { 3.0f, 62 }, { -1.0f, 61 }, { -0.01f, 60 } };
    for (const auto& [delta, expected] : steps)
    {
        SCOPED_TRACE (delta);
        const auto before = (int) slider.getValue();
        testsupport::sendMouseWheel (slider, centre(), delta);
        EXPECT_EQ (slider.getValue(), expected);
        EXPECT_EQ (recorder.takeEvents(), gesture (before, expected));
    }

    // At the end of the range a wheel event is still a gesture, without a change.
    slider.setValue (127, juce::dontSendNotification);
    testsupport::sendMouseWheel (slider, centre(), 1.0f);
    EXPECT_EQ (slider.getValue(), 127.0);
    EXPECT_EQ (recorder.takeEvents(), gesture (127, 127));

    setUpAsInTheEditor (slider, Box::cents);
    slider.setValue (0, juce::dontSendNotification);
    testsupport::sendMouseWheel (slider, centre(), -2.0f);
    EXPECT_EQ (slider.getValue(), -1.0);
    EXPECT_EQ (parent.wheelEvents, 0) << "the box keeps the wheel events it uses";
}

TEST_F (TuningSliderTest, WithTheMouseOffPressDragAndWheelAreIgnored)
{
    for (const auto box : { Box::scaleNote, Box::cents })
    {
        setUpAsInTheEditor (slider, box);
        slider.setValue (20, juce::dontSendNotification);
        slider.setMouseInputEnabled (false);
        const auto pressedBefore = slider.getValueAtMousePress();

        drag ({ 100 });
        testsupport::sendMouseWheel (slider, centre(), 1.0f);
        EXPECT_EQ (slider.getValue(), 20.0);
        EXPECT_EQ (slider.getValueAtMousePress(), pressedBefore);
        EXPECT_TRUE (recorder.takeEvents().empty());
        EXPECT_EQ (parent.wheelEvents, 1) << "the wheel goes on to the parent";
        parent.wheelEvents = 0;

        slider.setMouseInputEnabled (true);
        testsupport::sendMouseWheel (slider, centre(), 1.0f);
        EXPECT_EQ (slider.getValue(), 21.0);
        recorder.takeEvents();
    }
}

// A drag, then a wheel step back to the value of the press: the step must be committed, as the
// library holds the dragged value by then.
TEST_F (TuningSliderTest, EachGestureIsMeasuredFromItsOwnStart)
{
    setUpAsInTheEditor (slider, Box::scaleNote);
    slider.setValue (60, juce::dontSendNotification);

    drag ({ 10, 2 });
    EXPECT_EQ (slider.getValue(), 61.0);
    testsupport::sendMouseWheel (slider, centre(), -1.0f);
    EXPECT_EQ (slider.getValue(), 60.0);
    EXPECT_EQ (slider.getValueAtMousePress(), 60.0);
    EXPECT_EQ (slider.getValueAtGestureStart(), 61.0);
    type ("C#4");
    EXPECT_EQ (slider.getValueAtGestureStart(), 60.0);
    testsupport::sendMouseWheel (slider, centre(), 1.0f);

    EXPECT_EQ (recorder.commits, (std::vector<int> { 61, 60, 61, 62 }));

    // A drag that ends where it began commits nothing.
    drag ({ 20, 0 });
    EXPECT_EQ (slider.getValue(), 62.0);
    EXPECT_EQ (recorder.commits.size(), 4u);
}

TEST_F (TuningSliderTest, ValuesSetByTheEditorAreReportedLaterAndOnlyAsChanges)
{
    setUpAsInTheEditor (slider, Box::scaleNote);
    slider.addListener (&recorder); // once only
    slider.setValue (72, juce::sendNotificationAsync);
    EXPECT_EQ (valueBox().getText(), "C 5");
    EXPECT_TRUE (recorder.events.empty());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! recorder.events.empty(); }));
    testsupport::runMessageLoopFor (20);
    EXPECT_EQ (recorder.takeEvents(), (Events { "change 72" }));

    // The notation changes with the next value.
    slider.setNoteNameMode (1);
    slider.setRange (-12.0, 23.0, 1.0);
    slider.setValue (13, juce::dontSendNotification);
    EXPECT_EQ (valueBox().getText(), "+C#");
}

// The boxes as the editor shows them, over a white and a black key, in both languages.
using TuningSliderPictures = testsupport::BothTypefacesGuiTest;

TEST_P (TuningSliderPictures, TextsFitTheirBoxes)
{
    struct Shown
    {
        Box box;
        int value;
        const char* text;
    };
    const Shown shown[] = {
        { Box::scaleNote, 0, "C -1" },  { Box::scaleNote, 61, "C#4" },  { Box::scaleNote, 127, "G 9" },
        { Box::octaveNote, -1, "-B " }, { Box::octaveNote, 13, "+C#" }, { Box::octaveNote, 0, " C " },
        { Box::cents, -50, "-50" },     { Box::cents, 49, "49" },       { Box::cents, -8, "-8" },
    };
    constexpr int perRow = (int) std::size (shown);

    // White keys above, black keys below.
    struct Keys : public juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::white);
            g.setColour (juce::Colours::black);
            g.fillRect (getLocalBounds().removeFromBottom (getHeight() / 2));
        }
    } keys;
    keys.setSize (20 + 44 * perRow, 60);

    std::vector<std::unique_ptr<TuningEditor::Slider>> boxes;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < perRow; ++i)
        {
            auto& box = *boxes.emplace_back (std::make_unique<TuningEditor::Slider>());
            setUpAsInTheEditor (box, shown[i].box, row == 0 ? juce::Colours::black : juce::Colours::white);
            box.setValue (shown[i].value, juce::dontSendNotification);
            box.setTopLeftPosition (20 + 44 * i, 6 + 30 * row);
            keys.addAndMakeVisible (box);
        }

    const auto image = testsupport::saveSnapshot (keys, juce::String ("tuning-slider-boxes-") + (GetParam() ? "ja" : "en"));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < perRow; ++i)
        {
            SCOPED_TRACE (std::string (shown[i].text) + (row == 0 ? " on white" : " on black"));
            auto& box = *boxes[(size_t) (row * perRow + i)];
            auto* label = testsupport::findComponent<juce::Label> (box, [] (juce::Label&) { return true; });
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getText(), shown[i].text);
            EXPECT_EQ (label->getBounds(), box.getLocalBounds()) << "the value box covers the slider";

            // Inside the outline: the text, right-aligned, whole and readable.
            const auto background = row == 0 ? juce::Colours::white : juce::Colours::black;
            const auto inside = box.getBounds().reduced (1);
            const auto text = testsupport::findDrawnBounds (image, inside, background, 80);
            ASSERT_FALSE (text.isEmpty());
            EXPECT_GE (text.getHeight(), 7);
            EXPECT_GE (inside.getRight() - text.getRight(), 2);
            EXPECT_LE (inside.getRight() - text.getRight(), 8);
            EXPECT_GE (text.getX(), inside.getX() + 1);
        }
}

INSTANTIATE_TEST_SUITE_P (Languages, TuningSliderPictures, ::testing::Values (false, true),
                          [] (const auto& param) { return param.param ? std::string ("Japanese") : std::string ("English"); });
} // namespace
