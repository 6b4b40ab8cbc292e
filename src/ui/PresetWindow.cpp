/*
 * Places the preset window at its stored bounds or in the centre, follows its bounds while it is
 * open and writes them to the preferences on destruction. moved() and resized() copy the current
 * bounds into rememberedBounds, which the destructor stores under the same four keys that
 * restoreBounds() reads. Closing goes through the manager, which owns the window.
 */
#include "ui/PresetWindow.h"

#include "data/CHBWResource.h"
#include "data/PreferencesData.h"
#include "ui/InterfacePictures.h"
#include "ui/PresetListComponent.h"
#include "ui/PresetWindowManager.h"
#include "ui/WindowPlacement.h"

namespace r58417_ui
{
namespace
{
const juce::Colour background { 0xffffffff };

constexpr const char* positionXKey = "PresetWindowPositionX";
constexpr const char* positionYKey = "PresetWindowPositionY";
constexpr const char* widthKey = "PresetWindowWidth";
constexpr const char* heightKey = "PresetWindowHeight";
} // namespace

PresetWindow::PresetWindow()
    : juce::DocumentWindow (getLocalizedText ("PresetWindowTitle"), background, juce::DocumentWindow::closeButton, true)
{
    // The true sizes the window to its content. restoreBounds() must follow, as it takes the
    // window's current width and height as defaults.
    setContentOwned (new PresetListComponent(), true);
    restoreBounds();
    setIcon (ui::getInterfacePicture (ui::InterfacePicture::applicationIcon));
    setUsingNativeTitleBar (true);
    setVisible (true);
    setResizable (true, false);
}

PresetWindow::~PresetWindow()
{
    // Late in shutdown the store may be gone already; there is nothing left to write to then.
    if (auto* preferences = r58417_preferences::PreferencesData::getInstanceWithoutCreating())
    {
        preferences->setIntValue (positionXKey, rememberedBounds.getX());
        preferences->setIntValue (positionYKey, rememberedBounds.getY());
        preferences->setIntValue (widthKey, rememberedBounds.getWidth());
        preferences->setIntValue (heightKey, rememberedBounds.getHeight());
    }
}

void PresetWindow::restoreBounds()
{
    const auto& preferences = *r58417_preferences::PreferencesData::getInstance();
    // A missing key gives -1, which fails the test below and leads to centring.
    const int x = preferences.getIntValue (positionXKey, -1);
    const int y = preferences.getIntValue (positionYKey, -1);
    int width = preferences.getIntValue (widthKey, getWidth());
    int height = preferences.getIntValue (heightKey, getHeight());

    if (x >= 0 && y >= 0)
    {
        // A stored size below the minimum is raised: a width of 40 becomes 100.
        width = juce::jmax (width, minimumStoredSize);
        height = juce::jmax (height, minimumStoredSize);
        const juce::Rectangle<int> stored (x, y, width, height);
        if (WindowPlacement::isUsableStoredPosition (stored))
        {
            setBounds (stored);
            // JUCE calls moved() and resized() only for a real change, so the bounds are also
            // recorded here.
            rememberedBounds = stored;
            return;
        }
    }

    // No position stored, or one on a display that is no longer there.
    centreWithSize (width, height);
}

void PresetWindow::closeButtonPressed() { PresetWindowManager::getInstance()->closeWindow(); }

void PresetWindow::moved()
{
    juce::DocumentWindow::moved();
    rememberedBounds = getBounds();
}

void PresetWindow::resized()
{
    // The base class lays out the title bar and the content, so its version must still run.
    juce::DocumentWindow::resized();
    rememberedBounds = getBounds();
}
} // namespace r58417_ui
