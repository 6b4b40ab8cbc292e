/*
 * Prepares the fonts and the desktop for component tests, then lets a test look at what was
 * painted and act on it with made-up mouse input. A fixture's SetUp comes first; the pixel probes
 * then work on an image such as paintSnapshot returns and clip their area to it. The child
 * look-ups hand predicates to findComponent. Mouse events pass through toPeer, which converts the
 * position to the window's coordinates, and nextEventTime, whose one counter serves buttons and
 * wheel alike.
 */
#include "support/GuiTestSupport.h"

#include "data/CHBWResource.h"
#include "support/TestSupport.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/InterfaceFonts.h"

#include <cstdlib>

namespace testsupport
{
// The named fonts go into the current FontLibrary instance, so a caller that changes the family
// after an earlier set-up deletes that instance first.
void setUpInterface (bool japanese)
{
    r58417_ui::setUpInterfaceFonts (japanese);
    ui::FontLibrary::getInstance()->registerNamedFonts();
}

bool setUpJapaneseInterface()
{
    // LC_ALL outranks LC_MESSAGES, which outranks LANG; overwriting all three leaves no earlier
    // value that could win.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        setenv (variable, "ja_JP.UTF-8", 1);
    // The environment has to be changed before this, so that the instances created at the next
    // access start out under the Japanese locale.
    delete CHBWResource::getInstanceWithoutCreating();
    delete ui::FontLibrary::getInstanceWithoutCreating();
    setUpInterface (true);
    // One key stands for all the texts: anything but the English word counts as success.
    return getLocalizedText ("CommonCancel") != "Cancel";
}

void GuiTest::SetUp()
{
    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr) << "GUI tests need a display: run them under xvfb-run "
                                    "(scripts/test does: -screen 0 1600x1200x24 -dpi 96)";
    desktop.setGlobalScaleFactor (1.0f);
    ASSERT_DOUBLE_EQ (display->scale, 1.0) << "pixel probes assume one image pixel per component pixel";
    setUpInterface();

    // In the program the main window's timers run before any window manager exists, so JUCE's timer
    // thread (itself on the shutdown list) outlives the windows those managers delete at shutdown.
    // Start it here as the program does.
    struct StartTimerThread : juce::Timer
    {
        void timerCallback() override {}
    } timer;
    // Starting a timer is enough to bring the shared thread up; it is stopped again because the
    // object is local and its callback does nothing.
    timer.startTimer (1000);
    timer.stopTimer();
}

void BothTypefacesGuiTest::SetUp()
{
    GuiTest::SetUp();
    if (GetParam())
    {
        // The base fixture has already registered fonts for the Latin family, so the library is
        // rebuilt. CHBWResource is left alone, which is why the texts keep their language.
        delete ui::FontLibrary::getInstanceWithoutCreating();
        setUpInterface (true);
    }
}

void GuiTest::TearDown()
{
    // A test that failed half-way may leave a modal component behind; end it so later steps of
    // the same process do not block on it.
    if (auto* manager = juce::ModalComponentManager::getInstanceWithoutCreating())
        manager->cancelAllModalComponents();
}

//==============================================================================
juce::Image paintSnapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

juce::File writeSnapshot (const juce::Image& image, const juce::String& name)
{
    auto file = getTestOutputFolder().getChildFile (name + ".png");
    // A FileOutputStream appends to an existing file, so without this a second run would put its
    // PNG behind the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return {};
    return file;
}

juce::Image saveSnapshot (juce::Component& component, const juce::String& name)
{
    auto image = paintSnapshot (component);
    // A failed write is recorded without ending the test, which still gets the image to probe.
    EXPECT_NE (writeSnapshot (image, name), juce::File()) << "snapshot " << name << " not written";
    return image;
}

bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance)
{
    // Alpha counts like the colour channels. With a tolerance of 2, red 100 matches 102 but not
    // 103.
    return std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance
        && std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
        && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
        && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance;
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    // An area 10 wide at x 95 of a 100 wide image is cut to x 95 to 99; one wholly outside the
    // image gives a count of 0.
    const auto clipped = area.getIntersection (image.getBounds());
    int count = 0;
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (coloursMatch (image.getPixelAt (x, y), colour, tolerance))
                ++count;
    return count;
}

bool isFilledWith (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    const auto clipped = area.getIntersection (image.getBounds());
    // Without the test for emptiness an area outside the image would pass, as 0 matching pixels
    // equal 0 pixels.
    return ! clipped.isEmpty() && countPixels (image, clipped, colour, tolerance) == clipped.getWidth() * clipped.getHeight();
}

juce::Rectangle<int> findDrawnBounds (const juce::Image& image, juce::Rectangle<int> area,
                                      juce::Colour background, int tolerance)
{
    const auto clipped = area.getIntersection (image.getBounds());
    juce::Rectangle<int> drawn;
    bool any = false;
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (! coloursMatch (image.getPixelAt (x, y), background, tolerance))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                // The first differing pixel starts the rectangle and later ones stretch it, in
                // image coordinates: (3, 5) and (7, 6) give x 3, y 5, width 5, height 2.
                drawn = any ? drawn.getUnion (pixel) : pixel;
                any = true;
            }
    return drawn;
}

//==============================================================================
juce::Button* findButton (juce::Component& root, const juce::String& textOrName)
{
    // Hidden and disabled buttons are found too; the first match in depth-first order wins.
    return findComponent<juce::Button> (root, [&] (juce::Button& b) {
        return b.getButtonText() == textOrName || b.getName() == textOrName || b.getComponentID() == textOrName;
    });
}

bool isVisibleWithin (const juce::Component& component, const juce::Component& root)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (c == &root)
            return true;
    }
    // The climb ran out of parents without meeting the root, so the component is not inside it.
    return false;
}

juce::StringArray visibleTexts (juce::Component& root)
{
    juce::StringArray texts;
    // The predicate refuses every component, which turns the search into a walk over the whole
    // tree.
    findComponent<juce::Component> (root, [&] (juce::Component& c) {
        // Children of a hidden component are still visited, but fail this test themselves because
        // it climbs through the hidden parent.
        if (! isVisibleWithin (c, root))
            return false;
        if (auto* label = dynamic_cast<juce::Label*> (&c))
            texts.add (label->getText());
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))
            texts.add (editor->getText());
        else if (auto* button = dynamic_cast<juce::Button*> (&c))
            texts.add (button->getButtonText());
        return false;
    });
    return texts;
}

//==============================================================================
namespace
{
struct PeerPosition
{
    juce::ComponentPeer* peer = nullptr;
    juce::Point<float> position;
};

PeerPosition toPeer (juce::Component& component, juce::Point<int> position)
{
    auto* peer = component.getPeer();
    // This records the failure and carries on; the null peer returned below makes the senders skip
    // the event.
    EXPECT_NE (peer, nullptr) << "the component must be on the desktop to receive mouse events";
    if (peer == nullptr)
        return {};
    // A peer takes positions relative to its own component: (5, 5) in a child placed at (20, 30)
    // of the window becomes (25, 35).
    const auto inPeer = peer->getComponent().getLocalPoint (&component, position).toFloat();
    return { peer, inPeer };
}

// Each event gets a later time stamp, so that two clicks count as a double click only when a test
// sends them as one.
juce::int64 nextEventTime()
{
    static juce::int64 last = 0;
    // Two events within one millisecond still differ: with the clock at 1000 for both, they get
    // 1000 and 1001.
    last = juce::jmax (last + 1, juce::Time::currentTimeMillis());
    return last;
}

// The modifiers carry the button state, and JUCE tells press, drag and release apart by comparing
// it with the state of the event before.
void sendMouse (juce::Component& component, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    const auto target = toPeer (component, position);
    if (target.peer != nullptr)
        target.peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, target.position, modifiers,
                                       juce::MouseInputSource::defaultPressure,
                                       juce::MouseInputSource::defaultOrientation, nextEventTime());
}

const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
} // namespace

void sendMouseMove (juce::Component& component, juce::Point<int> position) { sendMouse (component, position, {}); }

void sendMouseDown (juce::Component& component, juce::Point<int> position)
{
    // The move brings the pointer over the spot with no button held, so the next event counts as a
    // fresh press there.
    sendMouse (component, position, {});
    sendMouse (component, position, leftButton);
}

// This is a drag only after sendMouseDown; with no button held before, the same event would be a
// press.
void sendMouseDrag (juce::Component& component, juce::Point<int> position) { sendMouse (component, position, leftButton); }

void sendMouseUp (juce::Component& component, juce::Point<int> position) { sendMouse (component, position, {}); }

void sendClick (juce::Component& component, juce::Point<int> position)
{
    sendMouseDown (component, position);
    sendMouseUp (component, position);
}

void sendDoubleClick (juce::Component& component, juce::Point<int> position)
{
    // Both clicks hit the same point in quick succession, which is how JUCE recognises a double
    // click.
    sendClick (component, position);
    sendClick (component, position);
}

void sendMouseWheel (juce::Component& component, juce::Point<int> position, float deltaY)
{
    const auto target = toPeer (component, position);
    if (target.peer == nullptr)
        return;
    juce::MouseWheelDetails wheel {};
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    target.peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, target.position, nextEventTime(), wheel);
}
} // namespace testsupport
