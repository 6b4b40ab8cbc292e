#pragma once

// Support for tests that create components: a fixture that checks the virtual display, snapshots
// written as PNG files, pixel probes, child look-ups and mouse events sent through a window's peer.
// GUI tests live in files named *GuiTest.cpp and run under xvfb-run at 1600 x 1200, 96 dpi.

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace testsupport
{
// The interface as start-up leaves it: the typeface chosen for the language, the font library with
// its named fonts, and the program's look-and-feel as JUCE's default.
void setUpInterface (bool japanese = false);

// The interface of a Japanese user: the locale's language becomes Japanese, the localized texts
// are read afresh and the fonts are set up in the Japanese family. The embedded resources are
// chosen once per process, when first read, so this works only before anything has read a text
// (each test runs in its own process); false when the texts stayed in another language.
bool setUpJapaneseInterface();

// Fixture of component tests: fails at once without a display, keeps the desktop at scale 1 so that
// one component pixel is one image pixel, sets the interface up as start-up does (Latin language),
// and closes what a test left modal.
class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Fixture of pictures drawn in both typefaces: the parameter true sets the fonts up in the
// Japanese family (the texts stay as they are).
class BothTypefacesGuiTest : public GuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override;

    juce::String language() const { return GetParam() ? "ja" : "en"; }
};

//==============================================================================
// Snapshots and pixel probes

// Paints the component with its children into an image at scale 1 (the component need not be on
// the screen).
juce::Image paintSnapshot (juce::Component& component);

// Writes the image as "<name>.png" into the test output folder; returns the file (empty on failure).
juce::File writeSnapshot (const juce::Image& image, const juce::String& name);

// Both of the above: paints the component, writes it and returns the image for probing.
juce::Image saveSnapshot (juce::Component& component, const juce::String& name);

// True when the two colours differ by at most the tolerance in each channel.
bool coloursMatch (juce::Colour a, juce::Colour b, int tolerance = 0);

// Number of pixels of the area (clipped to the image) that match the colour.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 0);

// True when every pixel of the area matches the colour.
bool isFilledWith (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 0);

// The smallest rectangle holding every pixel of the area that does not match the background:
// where something (text, a box) was drawn. Empty when nothing was.
juce::Rectangle<int> findDrawnBounds (const juce::Image& image, juce::Rectangle<int> area,
                                      juce::Colour background, int tolerance = 0);

//==============================================================================
// Finding children

// The first descendant (depth first, the root included) of the type that the predicate accepts.
template <typename ComponentType = juce::Component>
ComponentType* findComponent (juce::Component& root, const std::function<bool (ComponentType&)>& accept)
{
    if (auto* typed = dynamic_cast<ComponentType*> (&root))
        if (accept (*typed))
            return typed;

    for (auto* child : root.getChildren())
        if (auto* found = findComponent<ComponentType> (*child, accept))
            return found;

    return nullptr;
}

// The first descendant of the type with the component name.
template <typename ComponentType = juce::Component>
ComponentType* findByName (juce::Component& root, const juce::String& name)
{
    return findComponent<ComponentType> (root, [&] (ComponentType& c) { return c.getName() == name; });
}

// A button whose text, component name or component ID is the given one.
juce::Button* findButton (juce::Component& root, const juce::String& textOrName);

// True when the component and all its parents up to and including the root are visible.
bool isVisibleWithin (const juce::Component& component, const juce::Component& root);

// Texts of the visible labels, text editors and buttons below the root, in child order.
juce::StringArray visibleTexts (juce::Component& root);

//==============================================================================
// Mouse events through the peer of the window that holds the component, so they take the way a
// real pointer takes (hit testing, modal blocking, double-click timing). Positions are local to the
// component. The component must be on the desktop.
// A move with no button held (how the pointer enters and leaves components).
void sendMouseMove (juce::Component& component, juce::Point<int> position);
void sendMouseDown (juce::Component& component, juce::Point<int> position);
void sendMouseDrag (juce::Component& component, juce::Point<int> position);
void sendMouseUp (juce::Component& component, juce::Point<int> position);
void sendClick (juce::Component& component, juce::Point<int> position);
void sendDoubleClick (juce::Component& component, juce::Point<int> position);
void sendMouseWheel (juce::Component& component, juce::Point<int> position, float deltaY);

// Gives the window that holds the component the display's keyboard focus at once, so that JUCE's
// next focus request inside it succeeds. The GUI tests share one display, and every window another
// test shows takes the focus; JUCE's own request carries the window's last user time and loses to
// a later one. False when the component is not on the desktop.
bool takeWindowFocus (juce::Component& component);
} // namespace testsupport
