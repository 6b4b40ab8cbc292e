#include "ui/MainAppWindow.h"

#include "app/ApplicationMenuManager.h"
#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "ui/InterfaceColours.h"
#include "ui/InterfacePictures.h"
#include "ui/MainComponent.h"
#include "ui/TooltipWindowManager.h"
#include "ui/WindowPlacement.h"

namespace
{
juce::String applicationName()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        return application->getApplicationName();
    return JUCE_APPLICATION_NAME_STRING;
}
} // namespace

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow (applicationName(), ui::colours::mainWindowBackground, juce::DocumentWindow::allButtons, false)
{
    setContentOwned (new MainComponent(), true);
    restoreBounds();

    auto* menus = r58417_menu::ApplicationMenuManager::getInstance();
    setMenuBar (menus, menuBarHeight);
    addKeyListener (menus->getCommandManager().getKeyMappings());

    updateTitle();
    // The window's style is complete before it goes on the desktop: a change of style afterwards
    // makes a new native window, which a user sees as the window vanishing and coming back.
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    addToDesktop();
    setIcon (ui::getInterfacePicture (ui::InterfacePicture::applicationIcon));
    setVisible (true);
    r58417_ui::TooltipWindowManager::getInstance()->enable();
}

MainAppWindow::~MainAppWindow()
{
    using namespace r58417_preferences;
    // The store writes its file when it is destroyed, later; a store already gone is not made again.
    if (auto* preferences = PreferencesData::getInstanceWithoutCreating())
    {
        preferences->setIntValue (keys::mainWindowPositionX, remembered.getX());
        preferences->setIntValue (keys::mainWindowPositionY, remembered.getY());
        preferences->setIntValue (keys::mainWindowWidth, remembered.getWidth());
        preferences->setIntValue (keys::mainWindowHeight, remembered.getHeight());
    }
    if (auto* tooltips = r58417_ui::TooltipWindowManager::getInstanceWithoutCreating())
        tooltips->disable();
    setMenuBar (nullptr);
    clearContentComponent();
}

void MainAppWindow::restoreBounds()
{
    using namespace r58417_preferences;
    auto* preferences = PreferencesData::getInstance();
    const int x = preferences->getIntValue (keys::mainWindowPositionX, -1);
    const int y = preferences->getIntValue (keys::mainWindowPositionY, -1);
    const int height = preferences->getIntValue (keys::mainWindowHeight, getHeight());

    // No position stored (or one where no display shows the window any more): centred and freely
    // resizable, as wide as the window is kept once a position is stored, which is the width the
    // MICROTUNING page is laid out for (narrower, its right-hand column is cut off).
    const juce::Rectangle<int> stored (x, y, storedWidth, juce::jlimit (minimumHeight, maximumHeight, height));
    if (! r58417_ui::WindowPlacement::isUsableStoredPosition (stored))
    {
        centreWithSize (juce::jmax (getWidth(), storedWidth), height);
        return;
    }

    // Once a position is stored the width is fixed and only the height can change.
    setResizeLimits (storedWidth, minimumHeight, storedWidth, maximumHeight);
    setBounds (stored);
    remembered = stored;
}

void MainAppWindow::updateTitle()
{
    const auto& file = application::LastSavedFileStatus::getInstance()->getFile();
    auto title = getLocalizedText ("CommonApplicationName") + " - "
                 + (file == juce::File() ? getLocalizedText ("CommonUntitledFileName") : file.getFileName());
    if (application::DataEditStatus::getInstance()->isEdited())
        title += getLocalizedText ("CommonWindowTitleModified");
    setName (title);
}

void MainAppWindow::dataEditStatusChanged (const bool&) { updateTitle(); }

void MainAppWindow::lastSavedFileChanged (const juce::File&) { updateTitle(); }

void MainAppWindow::closeButtonPressed()
{
    // The window manager's close button reaches the window even while a dialog is modal; the
    // request is dropped then, as every other command is.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

void MainAppWindow::moved()
{
    juce::DocumentWindow::moved();
    remembered = getBounds();
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();
    remembered = getBounds();
}
