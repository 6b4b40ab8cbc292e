// The octave keys, the note guides over them and the octave guides over the keyboard picture, laid
// out as the tuning editor lays them out, painted, pressed, and lit by notes the instrument plays.
#include "data/TuningEditorState.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiNoteReceiveTask.h"
#include "ui/InterfacePictures.h"
#include "ui/tuning/KbdDisplayComponent.h"
#include "ui/tuning/KbdGuidDisplayComponent.h"
#include "ui/tuning/OctGuidDisplayComponent.h"

#include "support/GuiTestSupport.h"
#include "support/InstrumentTestFixture.h"
#include "support/TestSupport.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
using ui::InterfacePicture;

// Guides that remember what their latest paint showed.
struct WatchedNoteGuide : public KbdGuidDisplayComponent
{
    using KbdGuidDisplayComponent::KbdGuidDisplayComponent;
    // The table is read right after the base class has painted, so the flag records the state at
    // that paint. A test reading the table later could see a note that has changed since.
    void paint (juce::Graphics& g) override
    {
        KbdGuidDisplayComponent::paint (g);
        ++paints;
        litWhenPainted = isNoteOn (getNoteNumber());
    }
    int paints = 0;
    bool litWhenPainted = false;
};

struct WatchedOctaveGuide : public OctGuidDisplayComponent
{
    using OctGuidDisplayComponent::OctGuidDisplayComponent;
    // Here the flag follows isPitchClassOn, which depends on the selected slot and page as well as
    // on the held notes, so a sounding note can still leave it false.
    void paint (juce::Graphics& g) override
    {
        OctGuidDisplayComponent::paint (g);
        ++paints;
        litWhenPainted = isPitchClassOn (getPitchClass());
    }
    int paints = 0;
    bool litWhenPainted = false;
};

// The editor's lower part: the eleven octave keys side by side with the note guides of each octave
// stacked on its key, and above them the twelve octave guides stacked on each other.
class GuideLayout : public juce::Component
{
public:
    // The keys start four pixels below the octave guides, so a scan that begins at this y never
    // touches the guides above.
    static constexpr int keysY = OctGuidDisplayComponent::height + 4;

    GuideLayout()
    {
        // The width is that of the keys side by side: eleven of 42 pixels make 462.
        setSize (KbdDisplayComponent::width * KbdDisplayComponent::numKeys, keysY + KbdDisplayComponent::height);
        // The octave guides all stay at the origin and cover each other, so each one may draw only
        // its own part of the keyboard and has to let the others show through.
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            addAndMakeVisible (*octaveGuides.emplace_back (std::make_unique<WatchedOctaveGuide> (pitchClass)));
        for (int index = 0; index < KbdDisplayComponent::numKeys; ++index)
        {
            auto& key = *keys.emplace_back (std::make_unique<KbdDisplayComponent> (index));
            addAndMakeVisible (key);
            key.setTopLeftPosition (KbdDisplayComponent::width * index, keysY);
        }
        // The note guides are added after the keys, and later children lie in front, so a press on
        // a key meets a guide first. Notes are grouped by note / 12: 40 goes over key 3 and 127
        // over key 10, which gets only the eight guides 120 to 127.
        for (int note = 0; note < KbdGuidDisplayComponent::numNotes; ++note)
        {
            auto& guide = *noteGuides.emplace_back (std::make_unique<WatchedNoteGuide> (note));
            addAndMakeVisible (guide);
            guide.setTopLeftPosition (KbdDisplayComponent::width * (note / 12), keysY);
        }
    }

    juce::Rectangle<int> keyBounds (int index) const { return keys[(size_t) index]->getBounds(); }

    std::vector<std::unique_ptr<WatchedOctaveGuide>> octaveGuides;
    std::vector<std::unique_ptr<KbdDisplayComponent>> keys;
    std::vector<std::unique_ptr<WatchedNoteGuide>> noteGuides;
};

// A picture drawn as a component of the size draws it into a snapshot.
juce::Image drawn (std::initializer_list<std::pair<InterfacePicture, float>> layers, int width, int height)
{
    // Cleared to transparent, so that the alpha of a half transparent picture survives into the
    // comparison.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    for (const auto& [picture, opacity] : layers)
    {
        // The opacity belongs to the graphics context and applies to the pictures drawn
        // afterwards, so it is set anew for each layer.
        g.setOpacity (opacity);
        g.drawImage (ui::getInterfacePicture (picture), juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
    }
    return image;
}

// An exact comparison without tolerance. Images of different size count as different before a
// pixel is read, so a component of the wrong size fails as well.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The two guide classes keep separate static tables, so both are cleared and both are filled. An
// empty set simply releases everything.
void holdOnly (const std::set<int>& notes)
{
    KbdGuidDisplayComponent::clearAllNotes();
    OctGuidDisplayComponent::clearAllNotes();
    for (int note : notes)
    {
        OctGuidDisplayComponent::setNoteOn (note);
        KbdGuidDisplayComponent::setNoteOn (note);
    }
}

// The selection and the held notes are static and outlive a single test, so each test starts from
// the same state: user scale one (slot 6), page 5, no note held.
class GuideDisplays : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        TuningEditorState::setSelectedSlot (6);
        TuningEditorState::setSelectedOctavePage (5);
        KbdGuidDisplayComponent::clearAllNotes();
        OctGuidDisplayComponent::clearAllNotes();
    }
};

TEST_F (GuideDisplays, OctaveKeysShowThePageOfTheUserScale)
{
    struct Case
    {
        int slot, page;
        int brightKey; // -1: every key dimmed
    };
    // Slots 0 to 5 are user octaves and 6 to 11 user scales. Pages exist only for scales, so slots
    // 2 and 0 leave the keys dimmed whatever page is stored, while slot 11 with page 0 brightens
    // key 0.
    const Case cases[] = { { 6, 5, 5 }, { 11, 0, 0 }, { 7, 10, 10 }, { 2, 5, -1 }, { 0, 10, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slot * 100 + c.page);
        TuningEditorState::setSelectedSlot (c.slot);
        TuningEditorState::setSelectedOctavePage (c.page);
        for (int index = 0; index < KbdDisplayComponent::numKeys; ++index)
        {
            KbdDisplayComponent key (index);
            // The last key has its own picture because its octave ends early, at note 127, the
            // eighth note from 120.
            const auto picture = index == 10 ? InterfacePicture::octaveKeyLast : InterfacePicture::octaveKey;
            const auto opacity = index == c.brightKey ? 1.0f : KbdDisplayComponent::dimmedOpacity;
            EXPECT_EQ (key.isShownPage(), index == c.brightKey) << index;
            EXPECT_TRUE (samePixels (testsupport::paintSnapshot (key), drawn ({ { picture, opacity } }, 42, 16))) << index;
        }
    }

    GuideLayout layout;
    TuningEditorState::setSelectedSlot (6);
    TuningEditorState::setSelectedOctavePage (5);
    testsupport::saveSnapshot (layout, "guides-scale-page-5");
}

TEST_F (GuideDisplays, PressingAKeyShowsItsPageAndTellsTheListenersLater)
{
    struct Listener : public KbdDisplayComponentListener
    {
        // The offset tells the two listeners apart in one shared log: key 3 is logged as 103 by
        // the first and as 203 by the second.
        Listener (std::vector<int>& l, int offset) : log (l), id (offset) {}
        void kbdDisplayClicked (int index) override { log.push_back (id + index); }
        std::vector<int>& log;
        int id;
    };
    GuideLayout layout;
    std::vector<int> clicks;
    Listener first (clicks, 100), second (clicks, 200);
    for (auto& key : layout.keys)
    {
        key->addListener (&first);
        key->addListener (&second);
        // Items dragged from the program list are not to be dropped on the octave keys.
        EXPECT_FALSE (key->isInterestedInDragSource ({ "ProgramListDragItem", nullptr, {} }));
    }
    juce::DocumentWindow window ("Keys", juce::Colours::black, 0);
    window.setContentNonOwned (&layout, true);
    window.setVisible (true);

    // The note guides lie over the keys and let the press through.
    testsupport::sendClick (*layout.noteGuides[3 * 12 + 4], { 20, 8 });
    // The pressed guide is note 40, over key 3. The page is already set when the click returns,
    // while the log is still empty: the listeners are told from the message loop, which has not
    // run yet.
    EXPECT_EQ (TuningEditorState::getSelectedOctavePage(), 3);
    EXPECT_TRUE (clicks.empty());
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return clicks.size() == 2; }));
    // Both listeners are told once, in the order in which they were added.
    EXPECT_EQ (clicks, (std::vector<int> { 103, 203 }));

    // With a user octave the page stays, and the listeners still hear of the press.
    TuningEditorState::setSelectedSlot (1);
    testsupport::sendClick (*layout.keys[7], { 20, 8 });
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return clicks.size() == 4; }));
    EXPECT_EQ (TuningEditorState::getSelectedOctavePage(), 3);
    EXPECT_EQ (clicks, (std::vector<int> { 103, 203, 107, 207 }));
}

TEST_F (GuideDisplays, NoteGuidesMarkEveryHeldNoteOnItsKey)
{
    struct Case
    {
        int note;
        InterfacePicture held;
    };
    // The held picture depends on the place in the octave: 61 uses picture 1 (61 % 12) and 126
    // uses picture 6. Note 127 would share picture 7 with the other Gs but has one of its own.
    const Case cases[] = {
        { 0, ui::getNoteGuideHeldPicture (0) },     { 11, ui::getNoteGuideHeldPicture (11) },
        { 61, ui::getNoteGuideHeldPicture (1) },    { 126, ui::getNoteGuideHeldPicture (6) },
        { 127, InterfacePicture::noteGuideHeld127 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.note);
        KbdGuidDisplayComponent guide (c.note);
        holdOnly ({});
        // The idle state is checked before the note is held, so a guide that is drawn lit all the
        // time would fail here.
        EXPECT_TRUE (samePixels (testsupport::paintSnapshot (guide), drawn ({ { InterfacePicture::noteGuideIdle, 1.0f } }, 42, 16)));
        holdOnly ({ c.note });
        EXPECT_TRUE (samePixels (testsupport::paintSnapshot (guide), drawn ({ { c.held, 1.0f } }, 42, 16)));
    }

    // A chord on page 5 and note 127: only the keys of those octaves change, and the marks stack.
    GuideLayout layout;
    holdOnly ({});
    const auto idle = testsupport::paintSnapshot (layout);
    // 60, 64, 67 and 70 belong to key 5 (60 / 12) and 127 to key 10 (127 / 12 rounded down), which
    // are the two keys looked at below.
    const std::set<int> chord { 60, 64, 67, 70, 127 };
    holdOnly (chord);
    const auto held = testsupport::saveSnapshot (layout, "guides-held-chord-and-127");
    juce::Rectangle<int> changed;
    // The scan starts at the keys because the octave guides above also change: 60, 64, 67 and 70
    // are on the page shown. The rectangle grows around each differing pixel, beginning with the
    // first one found.
    for (int y = GuideLayout::keysY; y < held.getHeight(); ++y)
        for (int x = 0; x < held.getWidth(); ++x)
            if (idle.getPixelAt (x, y) != held.getPixelAt (x, y))
                changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : changed.getUnion ({ x, y, 1, 1 });
    EXPECT_TRUE (layout.keyBounds (5).getUnion (layout.keyBounds (10)).contains (changed)) << changed.toString();
    // An empty rectangle would pass the containment check, so each of the two keys must also be
    // shown to have changed.
    EXPECT_TRUE (changed.intersects (layout.keyBounds (5)));
    EXPECT_TRUE (changed.intersects (layout.keyBounds (10)));

    // In the layout the guides of one octave cover each other. Painted alone, each of the twelve
    // shows whether it is lit itself: only 0, 4, 7 and 10, the chord's notes less 60, may differ
    // from the idle picture.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        auto chordGuide = std::make_unique<KbdGuidDisplayComponent> (60 + pitchClass);
        const auto alone = testsupport::paintSnapshot (*chordGuide);
        EXPECT_EQ (samePixels (alone, drawn ({ { InterfacePicture::noteGuideIdle, 1.0f } }, 42, 16)), chord.count (60 + pitchClass) == 0)
            << pitchClass;
    }
}

TEST_F (GuideDisplays, OctaveGuidesLightTheNotesOfThePageShown)
{
    struct Case
    {
        int slot, page;
        std::set<int> notes;
        std::set<int> lit;
    };
    // With a user scale a note counts only if note / 12 is the page: on page 4, 48 lights 0, while
    // 60 and 71 belong to page 5 and light nothing. With a user octave only note % 12 matters, so
    // 13, 30 and 127 light 1, 6 and 7.
    const Case cases[] = {
        { 6, 5, { 60, 64, 67 }, { 0, 4, 7 } },
        { 6, 4, { 60, 64, 67 }, {} },         // not on the page shown
        { 6, 4, { 48, 60, 71 }, { 0 } },
        { 6, 10, { 120, 127 }, { 0, 7 } },
        { 1, 5, { 13, 30, 127 }, { 1, 6, 7 } }, // a user octave: every note counts
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slot * 100 + c.page);
        TuningEditorState::setSelectedSlot (c.slot);
        TuningEditorState::setSelectedOctavePage (c.page);
        holdOnly (c.notes);

        juce::Component stack;
        stack.setSize (OctGuidDisplayComponent::width, OctGuidDisplayComponent::height);
        std::vector<std::unique_ptr<OctGuidDisplayComponent>> guides;
        // The expected picture is built up with the guides' own drawing, one layer for each pitch
        // class from bottom to top. The order has to match that of the children, since overlapping
        // half transparent pixels blend differently in another order.
        juce::Image expected (juce::Image::ARGB, stack.getWidth(), stack.getHeight(), true);
        juce::Graphics g (expected);
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        {
            stack.addAndMakeVisible (*guides.emplace_back (std::make_unique<OctGuidDisplayComponent> (pitchClass)));
            const auto lit = c.lit.count (pitchClass) > 0;
            EXPECT_EQ (OctGuidDisplayComponent::isPitchClassOn (pitchClass), lit) << pitchClass;
            g.drawImage (ui::getInterfacePicture (lit ? ui::getOctaveGuideHighlightPicture (pitchClass) : InterfacePicture::octaveGuideBase),
                         stack.getLocalBounds().toFloat());
        }
        // Only the first case is saved as a picture, the others are just painted for the
        // comparison.
        const auto image = c.slot == 6 && c.page == 5 ? testsupport::saveSnapshot (stack, "octave-guides-held-c-e-g")
                                                      : testsupport::paintSnapshot (stack);
        EXPECT_TRUE (samePixels (image, expected));
    }
}

// A display and the emulated instrument: the note reception fills the tables and tells a listener
// that repaints the guides of the note, as the tuning editor does.
class GuidesAndInstrument : public GuideDisplays, public KbdGuidDisplayComponentListener
{
protected:
    // The instrument has to be attached before its port can be opened by name, and the listener is
    // added before the receiver starts, so no note can arrive unheard.
    void SetUp() override
    {
        GuideDisplays::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        auto* manager = midi::MidiDeviceManager::getInstance();
        ASSERT_TRUE (manager->getMidi().openInputByName (instrument->getPortName()));
        receiver = std::make_unique<r58417_midi::NoteOnOffReceiver>();
        receiver->addListener (this);
        receiver->start();

        window = std::make_unique<juce::DocumentWindow> ("Guides", juce::Colours::black, 0);
        window->setContentNonOwned (&layout, true);
        window->setVisible (true);
    }

    // The window goes first because it shows the layout. The receiver goes next, as it reports to
    // this object and is fed by the instrument, and only then is the instrument detached.
    void TearDown() override
    {
        window.reset();
        receiver.reset();
        testsupport::detachVirtualInstrument (backend, instrument);
        GuideDisplays::TearDown();
    }

    // The paint counts are taken before the repaints are asked for, so a count above them later on
    // belongs to a paint that came after the notice and could see the new state.
    void noteStateChanged (int note) override
    {
        auto& noteGuide = *layout.noteGuides[(size_t) (note & 127)];
        auto& octaveGuide = *layout.octaveGuides[(size_t) (note % 12)];
        notePaintsAtNotice = noteGuide.paints;
        octavePaintsAtNotice = octaveGuide.paints;
        ++notices;
        octaveGuide.repaint();
        noteGuide.repaint();
    }

    // Plays the bytes and waits for the first paint of both guides of the note after the reception
    // told of it (the window may be painted at other times too, when other windows uncover it);
    // true when that paint showed the expected state.
    bool playAndWaitForPaint (std::vector<std::uint8_t> bytes, bool noteLit, bool pitchClassLit)
    {
        // The second byte of a note message is the note number. It is used as an index without a
        // mask, so the callers pass whole note messages with data bytes below 128.
        const int note = bytes[1];
        const auto& noteGuide = *layout.noteGuides[(size_t) note];
        const auto& octaveGuide = *layout.octaveGuides[(size_t) (note % 12)];
        // Counted before the bytes go out. Taken afterwards, the count could already include the
        // notice being waited for, and the wait would run until it timed out.
        const auto noticesBefore = notices;
        instrument->emitRaw (bytes);
        // The notice is checked first, as the two paint counts mean something for this note only
        // after noteStateChanged has stored them. A timeout gives false, just as a paint with the
        // wrong state does.
        return testsupport::runMessageLoopUntil ([&] {
                   return notices > noticesBefore && noteGuide.paints > notePaintsAtNotice
                       && octaveGuide.paints > octavePaintsAtNotice;
               })
            && noteGuide.litWhenPainted == noteLit && octaveGuide.litWhenPainted == pitchClassLit;
    }

    int notices = 0, notePaintsAtNotice = 0, octavePaintsAtNotice = 0;
    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
    std::unique_ptr<r58417_midi::NoteOnOffReceiver> receiver;
    GuideLayout layout;
    std::unique_ptr<juce::DocumentWindow> window;
};

TEST_F (GuidesAndInstrument, NotesPlayedOnTheInstrumentLightTheGuidesWithinOneRepaint)
{
    EXPECT_TRUE (playAndWaitForPaint ({ 0x90, 60, 100 }, true, true));
    EXPECT_TRUE (playAndWaitForPaint ({ 0x90, 52, 100 }, true, false)); // page 4: only its note guide
    EXPECT_TRUE (playAndWaitForPaint ({ 0x80, 60, 0 }, false, false));
    // Channel 16 and the lowest velocity that still means note on. Note 127 belongs to page 10, so
    // with page 5 shown its octave guide stays dark.
    EXPECT_TRUE (playAndWaitForPaint ({ 0x9F, 127, 1 }, true, false));
    testsupport::saveSnapshot (layout, "guides-played-52-and-127");
    EXPECT_TRUE (playAndWaitForPaint ({ 0x90, 127, 0 }, false, false)); // velocity 0 releases

    // A note held while the page moves on is released off the new page: nothing stays lit.
    EXPECT_TRUE (playAndWaitForPaint ({ 0x90, 62, 100 }, true, true));
    // Note 62 is on page 5, so its octave guide goes dark with the turn to page 6, while the note
    // itself stays held in the tables. The release has to clear it there although its page is no
    // longer shown.
    TuningEditorState::setSelectedOctavePage (6);
    EXPECT_TRUE (playAndWaitForPaint ({ 0x80, 62, 0 }, false, false));
}
} // namespace
