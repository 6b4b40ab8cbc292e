// The micro-tuning editor driven as the user drives it: slot buttons, octave keys, arrow keys,
// drags, wheel steps and typed entries on its boxes, its command buttons and the tab change that
// shows it, with the library, the undo history and what reaches the instrument checked after each.
#include "ui/tuning/TuningEditComponent.h"

#include "app/ApplicationMenuManager.h"
#include "app/CommandIds.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/DataEditStatus.h"
#include "data/EditBufferSender.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuningEditorState.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiCommunicationManager.h"
#include "ui/InterfacePictures.h"

#include "support/GuiTestSupport.h"
#include "support/InstrumentTestFixture.h"
#include "support/TestSupport.h"
#include "ui/DialogTestSupport.h"

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <vector>

namespace
{
using Bytes = std::vector<juce::uint8>;
using Request = testsupport::EmulatedInstrument::Request;

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }

// Returns a copy, so a result kept as "before" does not follow later edits of the record.
Bytes scaleBytes (int slot)
{
    const auto* record = library().getTuneScaleData (slot).getTuneScaleBinary();
    return { record, record + r58417_data::tuneScaleBinarySize };
}

Bytes octaveBytes (int slot)
{
    const auto* record = library().getTuneOctData (slot).getTuneOctBinary();
    return { record, record + r58417_data::tuneOctBinarySize };
}

// Serves scale and octave records alike. The fraction has 14 bits and is stored as two 7-bit
// halves: 8111 becomes 63 (8111 >> 7) and 47 (8111 & 127), and 63 * 128 + 47 gives 8111 again.
template <class Record>
void setNote (Record& record, int i, int noteByte, int fraction)
{
    record.setNoteValue (noteByte, i);
    record.setFineHigh (fraction >> 7, i);
    record.setFineLow (fraction & 127, i);
}

// Every user scale and octave of the library different, most notes with fractions finer than a
// cent (a fraction of 1/16384 semitone is 0.006 cents).
void fillLibraryTunings()
{
    for (int slot = 0; slot < 6; ++slot)
    {
        auto& scale = library().getTuneScaleData (slot);
        // Notes stop at 126 because a large fraction is shown as the next note, and 127 is the
        // highest a box can show. In slot 0 note 60 gets the fraction 36817 % 16384 = 4049, which
        // is shown as 25 cents.
        for (int n = 0; n < 128; ++n)
            setNote (scale, n, juce::jlimit (0, 126, n + slot), (n * 613 + slot * 2011 + 37) % 16384);
        scale.updateDigest();

        auto& octave = library().getTuneOctData (slot);
        // The notes run from -6 (slot 0, key 0) to 10 (slot 5, key 11), so negative semitones are
        // covered too.
        for (int i = 0; i < 12; ++i)
            setNote (octave, i, (i + slot) % 24 - 6, (i * 1409 + slot * 977 + 11) % 16384);
        octave.updateDigest();
    }
}

// What a note box and its cents box show for a stored note: a fraction of 8111 or more is shown as
// the next note with negative cents.
struct Shown
{
    // The note may be one above the stored one. The cents run from -50 to 49.
    int note, cents;
};

// Adding 8192, half of 16384, rounds to the nearest cent. 8110 gives 49 and stays on its note,
// 8111 gives 50 and becomes the next note with -50. The largest fraction, 16383, rounds to 100 and
// so becomes the next note with 0 cents.
Shown shownAs (int storedNote, int fraction)
{
    const int cents = (fraction * 100 + 8192) >> 14;
    return cents >= 50 ? Shown { storedNote + 1, cents - 100 } : Shown { storedNote, cents };
}

// Worked out from the library at each call, so after an edit or an undo it gives the new state and
// can be compared with the boxes.
Shown shownScaleNote (int slot, int n)
{
    const auto& scale = library().getTuneScaleData (slot);
    return shownAs (scale.getNoteValue (n), scale.getFineHigh (n) * 128 + scale.getFineLow (n));
}

// An octave note is a signed number in seven bits: a stored 122 means 122 - 128 = -6 semitones,
// while 0 to 63 stand for themselves.
Shown shownOctaveNote (int slot, int i)
{
    const auto& octave = library().getTuneOctData (slot);
    const int stored = octave.getNoteValue (i);
    return shownAs (stored >= 64 ? stored - 128 : stored, octave.getFineHigh (i) * 128 + octave.getFineLow (i));
}

// Stands in for the background senders: what was handed over for the instrument's edit buffer.
struct RecordingSender : public r58417_data::EditBufferSender
{
    void sendCurrentProgram (const r58417_data::ProgramData&) override {}
    // The bytes are copied during the call, since the record handed over may be edited again
    // before a test looks at it.
    void sendCurrentTuneScale (const r58417_data::TuneScaleData& scale) override
    {
        scales.emplace_back (scale.getTuneScaleBinary(), scale.getTuneScaleBinary() + r58417_data::tuneScaleBinarySize);
    }
    void sendCurrentTuneOct (const r58417_data::TuneOctData& octave) override
    {
        octaves.emplace_back (octave.getTuneOctBinary(), octave.getTuneOctBinary() + r58417_data::tuneOctBinarySize);
    }
    std::vector<Bytes> scales, octaves;
};

// The main window as far as the editor is concerned: its content listens to the command manager's
// key mappings, so the shortcuts work while the focus is anywhere inside.
class Host : public juce::Component
{
public:
    // A key that the focused component and its parents up to here leave unused reaches the
    // listeners of this one. That is how Ctrl+Z works while the focus is on a button inside the
    // editor.
    explicit Host (juce::Component& content)
    {
        addAndMakeVisible (content);
        setSize (content.getWidth(), content.getHeight());
        addKeyListener (mappings());
    }
    ~Host() override { removeKeyListener (mappings()); }

private:
    static juce::KeyPressMappingSet* mappings()
    {
        return r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager().getKeyMappings();
    }
};

// Sets up an attached instrument, a recording sender and a filled library, with the program list
// counted as the page shown. The editor itself is only made by open(), so a test can change the
// library or the selection first.
class TuningEditorTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        r58417_data::EditBufferSender::install (&sender);
        fillLibraryTunings();
        // While the program list counts as shown, edits go into the library but are not sent, so
        // the sender's record stays empty until a test shows the tuning tab.
        TuningEditorState::setProgramListPageActive();
    }

    // Taken down from the outside in: the window shows the host and the host contains the editor,
    // and neither owns what it shows.
    void TearDown() override
    {
        window.reset();
        host.reset();
        editor.reset();
        // A derived fixture may have replaced the sender by now. Only this fixture's own is taken
        // out, as it is a member and is destroyed with the fixture.
        if (r58417_data::EditBufferSender::getInstalled() == &sender)
            r58417_data::EditBufferSender::install (nullptr);
        testsupport::detachVirtualInstrument (backend, instrument);
        testsupport::GuiTest::TearDown();
    }

    // The editor in a window on the screen, after its first refresh.
    TuningEditComponent& open()
    {
        editor = std::make_unique<TuningEditComponent>();
        host = std::make_unique<Host> (*editor);
        window = std::make_unique<juce::DocumentWindow> ("Tuning", juce::Colours::black, 0);
        // Non-owned, because the fixture holds the host in a unique_ptr and a window that owned it
        // would delete it a second time.
        window->setContentNonOwned (host.get(), true);
        window->setVisible (true);
        window->toFront (true);
        settle();
        return *editor;
    }

    // Lets the chain of notifications run out: the undo manager's change message, the data change
    // it leads to, the editor's reload and the refresh that posts, each posted by the one before.
    static void settle()
    {
        // A message posted now is handled after those already waiting, so one round delivers
        // everything posted before it, and what that posts in turn is left for the next round. Six
        // rounds are more than the chain has links. A longer chain would need more of them.
        for (int round = 0; round < 6; ++round)
        {
            bool reached = false;
            juce::MessageManager::callAsync ([&reached] { reached = true; });
            ASSERT_TRUE (testsupport::runMessageLoopUntil ([&reached] { return reached; }));
        }
    }

    template <class Type = juce::Component>
    Type& child (const juce::String& name)
    {
        auto* found = testsupport::findByName<Type> (*editor, name);
        if (found == nullptr)
        {
            ADD_FAILURE() << "no " << name;
            // The function returns a reference and has nothing to return without a match, so the
            // whole run stops here instead of going on with a null pointer.
            std::abort();
        }
        return *found;
    }

    // The key is the place in the octave, 0 to 11, not a note number: on page 5 key 2 stands for
    // note 62.
    TuningEditor::Slider& noteBox (int key) { return child<TuningEditor::Slider> ("NoteBox" + juce::String (key)); }
    TuningEditor::Slider& centsBox (int key) { return child<TuningEditor::Slider> ("CentsBox" + juce::String (key)); }
    juce::Label& pageLabel (int page) { return child<juce::Label> ("PageLabel" + juce::String (page)); }
    juce::Button& button (const juce::String& name) { return *testsupport::findButton (*editor, name); }

    KbdDisplayComponent& octaveKey (int index)
    {
        return *testsupport::findComponent<KbdDisplayComponent> (*editor, [index] (KbdDisplayComponent& k) { return k.getIndex() == index; });
    }

    // A press, a drag by dy pixels (up when positive) and the release there.
    static void drag (juce::Component& box, int dy)
    {
        // y grows downwards, so a positive dy is subtracted to drag upwards. The halfway step
        // gives the box more than one move, as a real drag does.
        const auto press = box.getLocalBounds().getCentre();
        testsupport::sendMouseDown (box, press);
        testsupport::sendMouseDrag (box, press.translated (0, -dy / 2));
        testsupport::sendMouseDrag (box, press.translated (0, -dy));
        testsupport::sendMouseUp (box, press.translated (0, -dy));
    }

    // Types the text into the box's value box and presses return.
    static void type (TuningEditor::Slider& box, const juce::String& text)
    {
        // The double click opens the text editor inside the value box. Return is handed straight
        // to that editor and not sent through the window, so typing does not depend on which
        // window has the focus.
        testsupport::sendDoubleClick (box, box.getLocalBounds().getCentre());
        auto* textEditor = testsupport::findComponent<juce::TextEditor> (box, [] (juce::TextEditor&) { return true; });
        ASSERT_NE (textEditor, nullptr);
        textEditor->setText (text);
        textEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    // A click beside the boxes, where the keyboard picture is; true when it put the focus on the
    // template button. The tests share one display, where another test's window may take the
    // focus at any time: the window takes it back first, and the click is tried again when it was
    // taken in between.
    bool clickIntoEditor()
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            testsupport::takeWindowFocus (*window);
            // This point is right of the keyboard picture and below the command buttons, so the
            // click lands on the editor itself and changes no value.
            testsupport::sendClick (*editor, { 700, 420 });
            if (button ("TEMPLATE").hasKeyboardFocus (false))
                return true;
        }
        return false;
    }

    // A key pressed right after a click into the editor, as the window's peer hands it on.
    bool pressKey (const juce::KeyPress& key)
    {
        // A failed click is reported but does not end the test. The result tells whether anything
        // used the key, be it the editor, the host's shortcuts or a component between them.
        EXPECT_TRUE (clickIntoEditor());
        return window->getPeer()->handleKeyPress (key);
    }

    // juce::Image compares by shared pixel data and not pixel by pixel, so this holds only when
    // the button was given the very image that getInterfacePicture returns. A copy with equal
    // pixels would not match.
    bool isOnPicture (juce::Button& slotButton)
    {
        auto* imageButton = dynamic_cast<juce::ImageButton*> (&slotButton);
        return imageButton != nullptr && imageButton->getNormalImage() == ui::getInterfacePicture (ui::InterfacePicture::tuningButtonOn);
    }

    // The editor, the host and the window are declared from the inside out, so they would be
    // destroyed in the right order even without TearDown.
    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
    RecordingSender sender;
    std::unique_ptr<TuningEditComponent> editor;
    std::unique_ptr<Host> host;
    std::unique_ptr<juce::DocumentWindow> window;
};

// The invisible colour is white with an alpha of zero, and the other pages' labels are white at
// about half, 0x80 of 0xff. Tests tell them apart by the alpha.
const juce::Colour onWhiteKey { 0xff000000 }, onBlackKey { 0xffffffff }, invisible { 0x00ffffff };
const juce::Colour shownPage { 0xffffffff }, otherPage { 0x80ffffff };

juce::Colour keyTextColour (int key)
{
    return key == 1 || key == 3 || key == 6 || key == 8 || key == 10 ? onBlackKey : onWhiteKey;
}

juce::Colour textColourOf (const juce::Slider& box) { return box.findColour (juce::Slider::textBoxTextColourId); }

// Gives 0 for an empty area, the same as for one in which nothing is drawn.
int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    int alpha = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
    return alpha;
}

// The search may also offer the component it starts from, so a box that is itself a label is left
// out. The result is null when there is no label inside.
juce::Label* valueBoxOf (juce::Component& box)
{
    return testsupport::findComponent<juce::Label> (box, [&box] (juce::Label& l) { return &l != &box; });
}
} // namespace

//==============================================================================
TEST_F (TuningEditorTest, ANewEditorShowsUserScaleOneAtPageFiveWithItsSlotAndPageLit)
{
    TuningEditorState::setSelectedSlot (2); // a slot chosen before is not kept
    auto& e = open();

    EXPECT_EQ (TuningEditComponent::getSelectedSlot(), 6);
    EXPECT_EQ (TuningEditComponent::getSelectedOctavePage(), 5);
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 790, 450));
    for (int key = 0; key < 12; ++key)
    {
        SCOPED_TRACE (key);
        // Page 5 starts at note 5 * 12 = 60, and user scale one is record 0 of the scales although
        // its slot number is 6.
        const auto shown = shownScaleNote (0, 60 + key);
        EXPECT_EQ ((int) noteBox (key).getValue(), shown.note);
        EXPECT_EQ ((int) centsBox (key).getValue(), shown.cents);
        EXPECT_EQ (noteBox (key).getMaximum(), 127.0);
        EXPECT_EQ (textColourOf (noteBox (key)), keyTextColour (key));
    }
    EXPECT_EQ (valueBoxOf (noteBox (0))->getText(), shownScaleNote (0, 60).note == 60 ? "C 4" : "C#4");

    for (int slot = 0; slot < 6; ++slot)
    {
        // The button names count from 1 and the records from 0, so record 0 belongs to
        // "UserScaleSlot1". The scale and the octave buttons share one selection, so no octave
        // button may be lit.
        EXPECT_EQ (isOnPicture (button ("UserScaleSlot" + juce::String (slot + 1))), slot == 0) << slot;
        EXPECT_FALSE (isOnPicture (button ("UserOctaveSlot" + juce::String (slot + 1)))) << slot;
    }
    EXPECT_EQ (pageLabel (5).getText(), "C 4");
    for (int page = 0; page < 11; ++page)
        EXPECT_EQ (pageLabel (page).findColour (juce::Label::textColourId), page == 5 ? shownPage : otherPage) << page;

    // The first refresh shows the library and writes nothing back.
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_TRUE (sender.scales.empty());
}

TEST_F (TuningEditorTest, ChildrenStandWhereTheLayoutPutsThemAndOnlyTemplateTakesTheFocus)
{
    auto& e = open();
    // Two of each kind, mostly the first and one far from it, are enough to show the spacing: the
    // slot buttons of a row start at x 113, and page label 10 stands at 113 + 10 * 42 = 533.
    const std::pair<const char*, juce::Rectangle<int>> layout[] = {
        { "WRITE", { 579, 198, 80, 24 } },          { "RECEIVE", { 579, 163, 80, 24 } },
        { "INITIALIZE", { 579, 286, 80, 24 } },     { "TEMPLATE", { 579, 325, 80, 24 } },
        { "UserScaleSlot1", { 113, 40, 80, 24 } },  { "UserScaleSlot4", { 393, 40, 80, 24 } },
        { "UserOctaveSlot1", { 113, 104, 80, 24 } }, { "UserOctaveSlot6", { 579, 104, 80, 24 } },
        { "NoteBox0", { 127, 320, 38, 18 } },       { "CentsBox0", { 130, 288, 32, 18 } },
        { "NoteBox8", { 415, 240, 38, 18 } },       { "CentsBox11", { 514, 288, 32, 18 } },
        { "PageLabel0", { 113, 385, 27, 15 } },     { "PageLabel10", { 533, 385, 27, 15 } },
    };
    for (const auto& [name, bounds] : layout)
        EXPECT_EQ (child (name).getBounds(), bounds) << name;

    EXPECT_EQ (octaveKey (10).getBounds(), juce::Rectangle<int> (533, 364, 42, 16));
    auto* guide127 = testsupport::findComponent<KbdGuidDisplayComponent> (e, [] (KbdGuidDisplayComponent& g) { return g.getNoteNumber() == 127; });
    auto* guideB = testsupport::findComponent<OctGuidDisplayComponent> (e, [] (OctGuidDisplayComponent& g) { return g.getPitchClass() == 11; });
    ASSERT_TRUE (guide127 != nullptr && guideB != nullptr);
    EXPECT_EQ (guide127->getBounds(), juce::Rectangle<int> (533, 364, 42, 16));
    // A child with a higher index lies in front. With the order reversed, the octave guides, which
    // cover the whole keyboard picture, would be drawn over the boxes.
    EXPECT_EQ (guideB->getBounds(), juce::Rectangle<int> (113, 163, 450, 186));
    // Boxes over the octave guides, note guides over the octave keys (they let presses through).
    EXPECT_GT (e.getIndexOfChildComponent (&noteBox (0)), e.getIndexOfChildComponent (guideB));
    EXPECT_GT (e.getIndexOfChildComponent (guide127), e.getIndexOfChildComponent (&octaveKey (10)));

    std::vector<juce::Component*> focusable;
    // The predicate never accepts a component, so the search goes through the whole tree and the
    // list collects each one that wants the focus.
    testsupport::findComponent<juce::Component> (e, [&] (juce::Component& c) {
        if (&c != &e && c.getWantsKeyboardFocus())
            focusable.push_back (&c);
        return false;
    });
    // The other tests build on this: clickIntoEditor takes the focus on this button as the sign
    // that the editor has it.
    EXPECT_EQ (focusable, (std::vector<juce::Component*> { &button ("TEMPLATE") }));

    EXPECT_TRUE (clickIntoEditor());
    testsupport::sendClick (noteBox (2), { 5, 5 }); // nor does a click on a box
    EXPECT_TRUE (button ("TEMPLATE").hasKeyboardFocus (false));
}

TEST_F (TuningEditorTest, AUserOctaveShowsSemitonesAndKeepsThePageFromKeysAndOctaveKeys)
{
    open();
    // Read before the slot is shown. Showing it writes the boxes back into the record, and
    // rounding to whole cents on the way would change these bytes.
    const auto before = octaveBytes (2);
    testsupport::sendClick (button ("UserOctaveSlot3"), { 40, 12 });
    settle();

    EXPECT_EQ (TuningEditComponent::getSelectedSlot(), 2);
    EXPECT_EQ (TuningEditComponent::getSelectedTuneOctIndex(), 2);
    EXPECT_FALSE (TuningEditComponent::isTuneScaleSlotSelected());
    EXPECT_TRUE (isOnPicture (button ("UserOctaveSlot3")));
    EXPECT_FALSE (isOnPicture (button ("UserScaleSlot1")));
    for (int key = 0; key < 12; ++key)
    {
        SCOPED_TRACE (key);
        const auto shown = shownOctaveNote (2, key);
        EXPECT_EQ ((int) noteBox (key).getValue(), shown.note);
        EXPECT_EQ ((int) centsBox (key).getValue(), shown.cents);
        // An octave stores semitones relative to its start, so the range is -12 to 23 in place of
        // the 0 to 127 of a scale.
        EXPECT_EQ (noteBox (key).getMinimum(), -12.0);
        EXPECT_EQ (noteBox (key).getMaximum(), 23.0);
        EXPECT_EQ (valueBoxOf (noteBox (key))->getText(), TuningEditor::getNoteText (shown.note, TuningEditor::NoteNotation::octave));
    }
    for (int page = 0; page < 11; ++page)
        EXPECT_EQ (pageLabel (page).findColour (juce::Label::textColourId), otherPage) << page;

    // A user octave has no pages, so the arrow key is left unused, and the press on octave key 2
    // below must not change the stored page either.
    EXPECT_FALSE (pressKey (juce::KeyPress (juce::KeyPress::rightKey)));
    testsupport::sendClick (octaveKey (2), { 20, 8 });
    settle();
    EXPECT_EQ (TuningEditComponent::getSelectedOctavePage(), 5);
    EXPECT_EQ (octaveBytes (2), before) << "showing the octave writes back what it holds";
}

TEST_F (TuningEditorTest, TheLastPageHidesKeysEightToElevenUntilAnotherPageIsShown)
{
    open();
    testsupport::sendClick (octaveKey (10), { 20, 8 });
    settle();
    ASSERT_EQ (TuningEditComponent::getSelectedOctavePage(), 10);
    EXPECT_EQ (pageLabel (10).findColour (juce::Label::textColourId), shownPage);

    for (int key = 0; key < 12; ++key)
    {
        SCOPED_TRACE (key);
        // Page 10 starts at note 120, so keys 0 to 7 are 120 to 127, and keys 8 to 11 would be 128
        // to 131, which do not exist.
        const bool beyond = key >= 8;
        for (auto* box : { &noteBox (key), &centsBox (key) })
        {
            EXPECT_EQ (textColourOf (*box), beyond ? invisible : keyTextColour (key));
            EXPECT_EQ (box->findColour (juce::Slider::textBoxOutlineColourId), beyond ? invisible : keyTextColour (key));
            // Hiding is done with colours, so the boxes are still there. The mouse and the text
            // entry have to be switched off separately, or an invisible box could be edited.
            EXPECT_EQ (box->isMouseInputEnabled(), ! beyond);
            EXPECT_EQ (valueBoxOf (*box)->isEditable(), ! beyond);
        }
        if (beyond)
            EXPECT_EQ ((int) noteBox (key).getValue(), 0);
        else
            EXPECT_EQ ((int) noteBox (key).getValue(), shownScaleNote (0, 120 + key).note);
    }

    // Neither dragged, stepped nor typed into.
    const auto before = scaleBytes (0);
    // A drag, a wheel step and a click, each on a different hidden key, so one failure does not
    // hide another.
    drag (centsBox (8), 30);
    testsupport::sendMouseWheel (noteBox (9), { 5, 5 }, 1.0f);
    testsupport::sendClick (noteBox (10), { 5, 5 });
    settle();
    EXPECT_EQ ((int) centsBox (8).getValue(), 0);
    EXPECT_EQ ((int) noteBox (9).getValue(), 0);
    EXPECT_EQ (testsupport::findComponent<juce::TextEditor> (noteBox (10), [] (juce::TextEditor&) { return true; }), nullptr);
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_EQ (scaleBytes (0), before);
    testsupport::saveSnapshot (*editor, "tuning-editor-page-10");

    // The left arrow leads to page 9, which starts at note 108, so all twelve keys stand for notes
    // again and keys 8 to 11 have to get back their colours, input and values.
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::leftKey)));
    settle();
    for (int key = 8; key < 12; ++key)
    {
        SCOPED_TRACE (key);
        EXPECT_EQ (textColourOf (noteBox (key)), keyTextColour (key));
        EXPECT_TRUE (centsBox (key).isMouseInputEnabled());
        EXPECT_TRUE (valueBoxOf (centsBox (key))->isEditable());
        EXPECT_EQ ((int) noteBox (key).getValue(), shownScaleNote (0, 108 + key).note);
    }
}

TEST_F (TuningEditorTest, GesturesEndingWhereTheyStartedRecordNoUndoStepAndChangeNothing)
{
    open();
    testsupport::sendClick (button ("UserScaleSlot1"), { 40, 12 }); // from now on every refresh writes back
    settle();
    const auto before = scaleBytes (0);
    for (auto* box : { &noteBox (2), &centsBox (2), &noteBox (9) })
    {
        SCOPED_TRACE (box->getName());
        // Taken before the press. The drag goes 30 pixels up and back to the press point, and the
        // check in between proves that the value really moved, so the unchanged end is not just a
        // gesture that was ignored.
        const auto start = box->getValue();
        const auto press = box->getLocalBounds().getCentre();
        testsupport::sendMouseDown (*box, press);
        testsupport::sendMouseDrag (*box, press.translated (0, -30));
        EXPECT_NE (box->getValue(), start);
        testsupport::sendMouseDrag (*box, press);
        testsupport::sendMouseUp (*box, press);
        EXPECT_EQ (box->getValue(), start);
    }
    // Typing the number already shown commits the same value. A cent is about 164 steps of the
    // stored fraction, so writing back 25 cents, for example, would turn 4049 into 4096.
    type (centsBox (3), juce::String ((int) centsBox (3).getValue()));
    settle();
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_EQ (scaleBytes (0), before) << "the fractions finer than a cent are kept";
    Bytes buffer (r58417_data::tuneScaleBinarySize);
    // The edit data is a second copy besides the library, and it too must keep the exact bytes.
    r58417_data::CurrentTuneScaleData::getInstance()->getEditData (buffer.data());
    EXPECT_EQ (buffer, before);
}

TEST_F (TuningEditorTest, CommittedEditsAreNamedUndoStepsThatCtrlZTakesBackWithTheFocusInTheEditor)
{
    open();
    const auto scaleBefore = scaleBytes (0);
    const auto shownBefore = shownScaleNote (0, 62);
    drag (noteBox (2), 20);
    settle();
    ASSERT_TRUE (undoManager().canUndo());
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneScale");
    // How many steps 20 pixels make is left open, only the direction is checked. The cents must
    // stay as they were, since the note box changes just the note.
    EXPECT_GT (shownScaleNote (0, 62).note, shownBefore.note);
    EXPECT_EQ (shownScaleNote (0, 62).cents, shownBefore.cents);
    EXPECT_EQ ((int) noteBox (2).getValue(), shownScaleNote (0, 62).note);
    EXPECT_TRUE (application::DataEditStatus::getInstance()->isEdited());

    // The command modifier is Ctrl, or Cmd on macOS. The focus is on the template button, which
    // has no use for the key, so it climbs to the host and finds the undo command in the key
    // mappings.
    EXPECT_TRUE (pressKey (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    settle();
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_EQ (scaleBytes (0), scaleBefore);
    EXPECT_EQ ((int) noteBox (2).getValue(), shownBefore.note);

    // A typed entry on a user octave.
    testsupport::sendClick (button ("UserOctaveSlot4"), { 40, 12 });
    settle();
    // The slot named 4 is octave record 3.
    const int semitone = shownOctaveNote (3, 5).note;
    type (centsBox (5), "-7");
    settle();
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneOct");
    // -7 cents cannot be stored as such: the record holds the semitone below with a fraction of
    // about 93 cents, and shownOctaveNote turns that back into the same semitone with -7.
    EXPECT_EQ (shownOctaveNote (3, 5).cents, -7);
    EXPECT_EQ (shownOctaveNote (3, 5).note, semitone);
}

TEST_F (TuningEditorTest, EveryWheelStepIsAnEditOfItsOwnEvenBackToThePressedValue)
{
    open();
    const auto before = scaleBytes (0);
    const int note = shownScaleNote (0, 63).note;
    auto& box = noteBox (3);
    // A press makes the box remember its value, and the second wheel step ends on exactly that
    // value. If a wheel step were judged like a drag, it would look like a gesture that changed
    // nothing and would be lost.
    testsupport::sendClick (box, { 5, 5 }); // the value at the last press: the note as it was
    testsupport::sendMouseWheel (box, { 5, 5 }, 1.0f);
    // Settling after each step lets the first edit be committed and shown before the second one
    // starts.
    settle();
    testsupport::sendMouseWheel (box, { 5, 5 }, -1.0f);
    settle();
    EXPECT_EQ ((int) box.getValue(), note);
    EXPECT_EQ (scaleBytes (0), before);

    // Two wheel steps give two undo steps, although together they change nothing: the first undo
    // returns to note + 1, the second to the note as it was.
    ASSERT_TRUE (undoManager().undo());
    settle();
    EXPECT_EQ (shownScaleNote (0, 63).note, note + 1);
    EXPECT_EQ ((int) box.getValue(), note + 1);
    ASSERT_TRUE (undoManager().undo());
    settle();
    EXPECT_EQ (scaleBytes (0), before);
    EXPECT_FALSE (undoManager().canUndo());
}

TEST_F (TuningEditorTest, ArrowKeysTurnThePageOfAUserScaleAndEveryOtherKeyGoesOn)
{
    open();
    struct Case
    {
        int pageBefore;
        juce::KeyPress key;
        // What the key press returns: true only when the page turned. At page 0 the left arrow is
        // passed on as unused, and so is the right arrow at page 10.
        bool used;
        int pageAfter;
        bool refreshes; // the arrow keys refresh even at the first and the last page
    };
    // Shift with an arrow key, the up arrow and a letter belong to others, so they must neither
    // turn the page nor be used up.
    const Case cases[] = {
        { 5, juce::KeyPress (juce::KeyPress::rightKey), true, 6, true },
        { 6, juce::KeyPress (juce::KeyPress::leftKey), true, 5, true },
        { 0, juce::KeyPress (juce::KeyPress::leftKey), false, 0, true },
        { 10, juce::KeyPress (juce::KeyPress::rightKey), false, 10, true },
        { 5, juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0), false, 5, false },
        { 5, juce::KeyPress (juce::KeyPress::upKey), false, 5, false },
        { 5, juce::KeyPress ('a', {}, 'a'), false, 5, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        SCOPED_TRACE (c.pageBefore);
        // Sets the stored page behind the editor's back, without a refresh. The label and the box
        // can therefore match only if the key press itself made the editor refresh, which is what
        // the rows at the first and last page check.
        TuningEditComponent::setSelectedOctavePage (c.pageBefore);
        EXPECT_EQ (pressKey (c.key), c.used);
        settle();
        EXPECT_EQ (TuningEditComponent::getSelectedOctavePage(), c.pageAfter);
        if (! c.refreshes)
            continue;
        EXPECT_EQ (pageLabel (c.pageAfter).findColour (juce::Label::textColourId), shownPage);
        EXPECT_EQ ((int) noteBox (0).getValue(), shownScaleNote (0, 12 * c.pageAfter).note);
    }

    // The last case left page 5. The editor is called directly here, as a hidden component would
    // not be given the key, and the page staying at 5 shows that it ignores keys while hidden.
    editor->setVisible (false);
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress (juce::KeyPress::rightKey), editor.get()));
    EXPECT_EQ (TuningEditComponent::getSelectedOctavePage(), 5);
}

TEST_F (TuningEditorTest, ViewingEveryPageKeepsFractionsFinerThanACent)
{
    open();
    testsupport::sendClick (button ("UserScaleSlot2"), { 40, 12 }); // from now on every refresh writes back
    settle();
    const auto before = scaleBytes (1);
    Bytes buffer (r58417_data::tuneScaleBinarySize);
    for (int page = 0; page < 11; ++page)
    {
        SCOPED_TRACE (page);
        // Even pages are opened with the octave keys, odd ones with the right arrow from the page
        // before. Both ways of turning the page are covered, and the arrow relies on the previous
        // round having ended at page - 1.
        if (page % 2 == 0)
            testsupport::sendClick (octaveKey (page), { 20, 8 });
        else
        {
            pressKey (juce::KeyPress (juce::KeyPress::rightKey));
        }
        settle();
        ASSERT_EQ (TuningEditComponent::getSelectedOctavePage(), page);
        // Compared after each page, so a rounded fraction is reported with the page that caused it
        // and not only at the end.
        EXPECT_EQ (scaleBytes (1), before);
        r58417_data::CurrentTuneScaleData::getInstance()->getEditData (buffer.data());
        EXPECT_EQ (buffer, before);
    }
    // Writing back what was already there must not count as an edit, neither as an undo step nor
    // in the edited state.
    EXPECT_FALSE (undoManager().canUndo());
    EXPECT_FALSE (application::DataEditStatus::getInstance()->isEdited());
}

TEST_F (TuningEditorTest, DraggingTheCentsBelowZeroAndBackKeepsTheShownNote)
{
    // Set before the editor opens, so its first refresh already shows 0 cents. From there a small
    // drag down is enough to cross zero.
    setNote (library().getTuneScaleData (0), 64, 64, 0); // page 5, key 4 (E): note 64, 0 cents
    open();
    auto& cents = centsBox (4);
    const auto press = cents.getLocalBounds().getCentre();
    Bytes buffer (r58417_data::tuneScaleBinarySize);

    testsupport::sendMouseDown (cents, press);
    // 40 pixels down makes the cents negative. The note box must stay at 64 while the stored note
    // drops to 63: if it followed the record, it would jump in the middle of the drag.
    testsupport::sendMouseDrag (cents, press.translated (0, 40));
    EXPECT_LT (cents.getValue(), 0.0);
    EXPECT_EQ ((int) noteBox (4).getValue(), 64);
    r58417_data::CurrentTuneScaleData::getInstance()->getEditData (buffer.data());
    // A scale record has three bytes a note, the note itself first, so the byte of note 64 is at 3
    // * 64 = 192. The edit data already holds the drag's value although the button has not been
    // released.
    EXPECT_EQ (buffer[3 * 64], 63) << "below the shown note, stored as the note under it";

    // Ends ten pixels above the press point, so the cents are positive at the release and the
    // stored note has to be 64 again.
    testsupport::sendMouseDrag (cents, press.translated (0, -10));
    testsupport::sendMouseUp (cents, press.translated (0, -10));
    const int centsUp = (int) cents.getValue();
    ASSERT_GT (centsUp, 0);
    settle();
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneScale");
    EXPECT_EQ (library().getTuneScaleData (0).getNoteValue (64), 64);
    EXPECT_EQ (shownScaleNote (0, 64).cents, centsUp);
    EXPECT_EQ ((int) noteBox (4).getValue(), 64);
}

TEST_F (TuningEditorTest, ShowingTheMicrotuningTabSendsTheEditedTuningOnce)
{
    open();
    drag (noteBox (1), 20); // committed while the program list is shown: kept, not sent
    settle();
    ASSERT_TRUE (undoManager().canUndo());
    EXPECT_TRUE (sender.scales.empty());

    // Note 61 is on page 5, so both kinds of guide count it as held. Showing the tab has to clear
    // them.
    KbdGuidDisplayComponent::setNoteOn (61);
    OctGuidDisplayComponent::setNoteOn (61);
    juce::TabbedButtonBar tabBar (juce::TabbedButtonBar::TabsAtTop);
    tabBar.addTab ("PROGRAM LIST", juce::Colours::lightgrey, -1);
    tabBar.addTab ("MICROTUNING", juce::Colours::lightgrey, -1);
    tabBar.addChangeListener (editor.get());
    // The editor hears from more than one broadcaster. A change from one that is not the tab bar
    // must not be taken for a tab change and send the scale.
    juce::ChangeBroadcaster otherBroadcaster;
    otherBroadcaster.addChangeListener (editor.get());
    otherBroadcaster.sendChangeMessage();
    settle();
    EXPECT_TRUE (sender.scales.empty());

    tabBar.setCurrentTabIndex (1);
    settle();
    EXPECT_FALSE (TuningEditorState::isProgramListPageActive());
    // Exactly one scale is sent, and it is the library's with the edit in it. Sending on both the
    // flag and the tab change would give two entries.
    EXPECT_EQ (sender.scales, (std::vector<Bytes> { scaleBytes (0) }));
    EXPECT_FALSE (KbdGuidDisplayComponent::isNoteOn (61));
    EXPECT_FALSE (OctGuidDisplayComponent::isPitchClassOn (1));

    tabBar.setCurrentTabIndex (0); // the program list sets the flag again, not the editor
    settle();
    EXPECT_EQ (sender.scales.size(), 1u);
    tabBar.removeChangeListener (editor.get());
    otherBroadcaster.removeChangeListener (editor.get());
}

TEST_F (TuningEditorTest, CommandButtonsInvokeTheirCommandsAndInitializeResetsTheTuning)
{
    open();
    const auto otherScale = scaleBytes (1);
    // Stands in for the command target, whose handlers open dialogs and exchanges.
    struct Recorder : public juce::ApplicationCommandTarget
    {
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            ids.addArray ({ r58417_menu::commandFileTuningTemplate, r58417_menu::commandMidiReceiveTuning,
                            r58417_menu::commandMidiWriteTuning });
        }
        // With no flags the commands count as enabled. A command marked as disabled would never
        // reach perform.
        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override { info.flags = 0; }
        bool perform (const InvocationInfo& info) override
        {
            invoked.push_back (info.commandID);
            return true;
        }
        std::vector<int> invoked;
    } recorder;
    auto& commandManager = r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    // The command manager asks its first target before others, so an invoked command ends in the
    // recorder.
    commandManager.setFirstCommandTarget (&recorder);

    const std::pair<const char*, int> buttons[] = { { "WRITE", r58417_menu::commandMidiWriteTuning },
                                                    { "RECEIVE", r58417_menu::commandMidiReceiveTuning },
                                                    { "TEMPLATE", r58417_menu::commandFileTuningTemplate } };
    for (const auto& [name, commandId] : buttons)
    {
        SCOPED_TRACE (name);
        recorder.invoked.clear();
        testsupport::sendClick (button (name), { 40, 12 });
        // The button's command arrives by a message, so the recorder is filled only once the loop
        // has run.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! recorder.invoked.empty(); }));
        EXPECT_EQ (recorder.invoked, (std::vector<int> { commandId }));
    }
    // The real target is put back while the recorder, a local object, still exists. INITIALIZE is
    // then pressed with the program's own commands in place.
    commandManager.setFirstCommandTarget (&r58417_menu::ApplicationMenuManager::getInstance()->getCommands());
    EXPECT_FALSE (undoManager().canUndo());

    testsupport::sendClick (button ("INITIALIZE"), { 40, 12 });
    settle();
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneScale");
    // Template 0 puts each note on its own number with no fraction, which is why keys 0 to 11 show
    // 60 to 71 and 0 cents on page 5.
    const auto* equalTemperament = r58417_data::getTuneScaleTemplate (0);
    EXPECT_EQ (scaleBytes (0), Bytes (equalTemperament, equalTemperament + r58417_data::tuneScaleBinarySize));
    for (int key = 0; key < 12; ++key)
    {
        EXPECT_EQ ((int) noteBox (key).getValue(), 60 + key) << key;
        EXPECT_EQ ((int) centsBox (key).getValue(), 0) << key;
    }

    testsupport::sendClick (button ("UserOctaveSlot2"), { 40, 12 });
    settle();
    testsupport::sendClick (button ("INITIALIZE"), { 40, 12 });
    settle();
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneOct");
    for (int key = 0; key < 12; ++key)
        EXPECT_EQ ((int) noteBox (key).getValue(), key) << key;
    // User octave two and this scale are both record 1 of their kind, so initializing the wrong
    // kind of record would show here.
    EXPECT_EQ (scaleBytes (1), otherScale);
}

TEST_F (TuningEditorTest, NotesPlayedOnTheInstrumentLightTheGuides)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    // The port is opened before the editor, so the input is there when the editor starts to listen
    // for notes.
    ASSERT_TRUE (devices->getMidi().openInputByName (instrument->getPortName()));
    auto& e = open();
    const juce::Rectangle<int> keyboardArea { 113, 163, 450, 186 }, octaveKeysArea { 113, 364, 462, 16 };
    const auto idle = testsupport::paintSnapshot (e);

    instrument->emitRaw ({ 0x90, 60, 100 });
    // Only the table is waited for and not a repaint, since the snapshot below paints the editor
    // anew.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return KbdGuidDisplayComponent::isNoteOn (60); }));
    EXPECT_TRUE (OctGuidDisplayComponent::isPitchClassOn (0));
    const auto held = testsupport::saveSnapshot (e, "tuning-editor-note-60-held");
    // Counts the pixels that differ within one area. Two areas are checked because a note lights
    // two guides: one over the keyboard picture and one over the octave keys.
    auto differing = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area) {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    };
    EXPECT_GT (differing (idle, held, keyboardArea), 0);
    EXPECT_GT (differing (idle, held, octaveKeysArea), 0);

    instrument->emitRaw ({ 0x80, 60, 0 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return ! KbdGuidDisplayComponent::isNoteOn (60); }));
    // The whole editor is compared this time, so a mark left behind anywhere after the release is
    // found.
    EXPECT_EQ (differing (idle, testsupport::paintSnapshot (e), e.getLocalBounds()), 0);
}

//==============================================================================
class TuningEditorLook : public TuningEditorTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The language is switched before the test calls open(), as the editor takes its texts when it
    // is built.
    void SetUp() override
    {
        TuningEditorTest::SetUp();
        if (GetParam())
            japanese.emplace();
    }

    // The base class destroys the editor first, and only then is the language given back, so no
    // component sees the change.
    void TearDown() override
    {
        TuningEditorTest::TearDown();
        japanese.reset();
    }

    std::optional<testsupport::JapaneseInterface> japanese;
};

TEST_P (TuningEditorLook, PictureButtonsTextsAndBoxesAreDrawnInTheirPlaces)
{
    auto& e = open();
    const auto language = juce::String (GetParam() ? "ja" : "en");
    const auto image = testsupport::paintSnapshot (e);

    // Pictured as the MICROTUNING page shows it: over the tuning pane's picture, 75 pixels in.
    juce::Image tabPage (juce::Image::ARGB, 75 + image.getWidth(), image.getHeight(), true);
    {
        // The inner block ends the graphics context before the image is written, so all drawing is
        // finished by then.
        juce::Graphics g (tabPage);
        g.fillAll (juce::Colour (0x80a6a6a6));
        g.drawImageAt (ui::getInterfacePicture (ui::InterfacePicture::tuningPaneBackground), 0, 0);
        g.drawImageAt (image, 75, 0);
    }
    EXPECT_NE (testsupport::writeSnapshot (tabPage, "tuning-editor-" + language), juce::File());

    // The keyboard picture fills its area; nothing is drawn beside it but the children.
    EXPECT_EQ (image.getPixelAt (385, 5).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (700, 20).getAlpha(), 0);

    // Each page label's text lies inside its label, the page's in white.
    for (int page = 0; page < 11; ++page)
    {
        SCOPED_TRACE (page);
        const auto bounds = pageLabel (page).getBounds();
        // The search area is a little larger than the label, 4 pixels at the sides and 2 above and
        // below, so text that spills over its label is found and not cut off by the search itself.
        const auto drawn = testsupport::findDrawnBounds (image, bounds.expanded (4, 2), juce::Colours::transparentBlack);
        EXPECT_FALSE (drawn.isEmpty());
        EXPECT_TRUE (bounds.contains (drawn));
        // Text that reaches the last column of the label may have been cut off there, so that
        // column has to stay empty.
        EXPECT_LT (drawn.getRight(), bounds.getRight()) << "cut at the right edge";
        // A half transparent label reaches an alpha of about 0x80 and a white one close to 0xff.
        // The limit of 0xc0 lies between them and leaves room for smoothed edges.
        EXPECT_EQ (maxAlpha (image, bounds) > 0xc0, page == 5) << "the page's label is white, the others half transparent";
    }

    // A command button's caption sits inside it, in light grey.
    const auto initialize = child ("INITIALIZE").getBounds();
    EXPECT_GT (testsupport::countPixels (image, initialize, juce::Colour (0xffd3d3d3), 40), 0);
}

// Each test of this suite runs twice, and the name function makes the results read English and
// Japanese in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P (Languages, TuningEditorLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });

//==============================================================================
// The editor with the program's own background senders, on an instrument paced at the DIN MIDI rate.
class TuningEditorOnTheInstrument : public TuningEditorTest
{
protected:
    // The recording sender has to go before the manager is created, since the manager becomes the
    // installed sender. The ports are open by then, so its first send has somewhere to go.
    void SetUp() override
    {
        TuningEditorTest::SetUp();
        r58417_data::EditBufferSender::install (nullptr);
        ASSERT_TRUE (testsupport::openFixedPortsTo (*instrument));
        manager = r58417_midi::MidiCommunicationManager::getInstance(); // the installed sender from now on
        instrument->setPacedAtDinRate (true);
    }

    // The hook goes first, so that no further request is held. The editor must be gone before the
    // manager whose senders it uses is deleted, and the manager before the base class detaches the
    // instrument.
    void TearDown() override
    {
        instrument->setHook ({});
        window.reset();
        host.reset();
        editor.reset();
        // Asks without creating, because otherwise a manager that is already gone would be made
        // anew only to be deleted. Deleting null does nothing.
        delete r58417_midi::MidiCommunicationManager::getInstanceWithoutCreating();
        TuningEditorTest::TearDown();
    }

    // Looks at what the instrument itself has received, not at what the program believes it has
    // sent.
    bool editBufferHolds (const Bytes& scale) const { return instrument->getEditScale() == scale; }

    r58417_midi::MidiCommunicationManager* manager = nullptr;
};

TEST_F (TuningEditorOnTheInstrument, AnEditReachesTheEditBufferWhileTheWindowGoesOnHandlingEvents)
{
    open();
    auto& scaleSender = manager->getTuneScaleTransmitter();
    juce::TabbedButtonBar tabBar (juce::TabbedButtonBar::TabsAtTop);
    tabBar.addTab ("PROGRAM LIST", juce::Colours::lightgrey, -1);
    tabBar.addTab ("MICROTUNING", juce::Colours::lightgrey, -1);
    tabBar.addChangeListener (editor.get());
    tabBar.setCurrentTabIndex (1);
    // Showing the tab sends the scale once. That send must be over, its thread included, before
    // the hook is set, or the hook would hold this one and not the edit's.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return editBufferHolds (scaleBytes (0)) && ! scaleSender.isThreadRunning(); }));

    // The next send is held at the instrument, on the sender's thread, until the message thread
    // has done its work below (or the test ends).
    struct Gate
    {
        // May be called more than once, by the test and again on leaving it. A promise can be
        // fulfilled only once and throws the second time, so the exchange lets just the first call
        // through.
        void open()
        {
            if (! opened.exchange (true))
                release.set_value();
        }
        std::promise<void> release;
        // Declared after the promise because it is made from it, and members are initialized in
        // the order of their declaration.
        std::shared_future<void> released = release.get_future().share();
        // These flags pass between the sender's thread and the message thread, hence the atomics.
        std::atomic<bool> opened { false }, sendArrived { false }, heldTooLong { false };
    };
    // Shared between the test and the hook, so the gate stays alive for as long as the hook does,
    // even after the test function has returned.
    auto gate = std::make_shared<Gate>();
    struct OpenOnExit
    {
        // A failed ASSERT leaves the function at once. Without this the sender's thread would wait
        // at the gate for the whole time limit.
        ~OpenOnExit() { gate->open(); }
        std::shared_ptr<Gate> gate;
    } openOnExit { gate };
    instrument->setHook ([gate] (Request kind, int, const std::vector<std::uint8_t>&) {
        // Only the first scale dump is held. The exchange marks the arrival and lets later dumps
        // pass, and the time limit keeps a stuck test from blocking the sender forever.
        if (kind == Request::currentScaleDump && ! gate->sendArrived.exchange (true))
            if (gate->released.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
                gate->heldTooLong = true;
    });

    const auto unedited = scaleBytes (0);
    drag (noteBox (2), 20); // note 62
    // Read right after the drag, without settling: the release has already put the edit into the
    // library.
    const auto edited = scaleBytes (0);
    ASSERT_NE (edited, unedited);
    // From here until the gate opens, the send is known to be unfinished, so whatever the window
    // does below happens during a send.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return gate->sendArrived.load(); }));

    // While the sender is in the middle of its send, the window takes a key, turns the page and
    // shows it, and timers keep running.
    struct Ticker : juce::Timer
    {
        void timerCallback() override { ++ticks; }
        int ticks = 0;
    } ticker;
    ticker.startTimer (1);
    EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] {
        // Page 6 starts at note 72. Three ticks of the timer show that the message loop kept
        // turning and did not merely handle the one key.
        return pageLabel (6).findColour (juce::Label::textColourId) == shownPage
               && (int) noteBox (0).getValue() == shownScaleNote (0, 72).note && ticker.ticks >= 3;
    }));
    // Without this check the steps above could have happened after the send had ended, and the
    // test would prove nothing.
    EXPECT_TRUE (scaleSender.isThreadRunning()) << "the send had not ended meanwhile";
    ticker.stopTimer();

    gate->open();
    // The instrument must end up with the bytes of the edit, so neither the wait at the gate nor
    // the page turn may have changed or dropped them.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! scaleSender.isThreadRunning() && editBufferHolds (edited); }, 10000));
    EXPECT_FALSE (gate->heldTooLong.load());
    EXPECT_EQ (scaleBytes (0), edited);
    tabBar.removeChangeListener (editor.get());
}
