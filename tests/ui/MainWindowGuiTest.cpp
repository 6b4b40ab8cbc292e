// The main window as start-up makes it: its layout against the sizes the panes are built with, the
// bounds it restores and stores, its title, the tabs' flag and dropped files.
#include "app/FileAccessProcessor.h"
#include "app/PreferencesDataUpdater.h"
#include "data/CHBWResource.h"
#include "data/DataCenter.h"
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/ModalDialogState.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/SelectedProgramStatus.h"
#include "data/SelectedTabStatus.h"
#include "data/TuningEditorState.h"
#include "ui/MainComponent.h"
#include "ui/MainWindowManager.h"

#include "support/GuiTestSupport.h"
#include "support/ModalDialogDriver.h"
#include "support/TestSupport.h"

#include <memory>

namespace
{
using r58417_preferences::PreferencesData;
namespace keys = r58417_preferences::keys;

// Each call goes through the singleton, so what a test puts into a slot here is what
// FileAccessProcessor saves from and what a drop on the window loads into.
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// SetUp prepares the language and the preferences but makes no window. A test opens its own with
// openWindow(), so it can first store the position that the window is to restore.
class MainWindowTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // This virtual call reaches the override of a derived fixture because the test framework
        // runs SetUp after the object is fully constructed.
        if (isJapanese())
        {
            // A failure here leaves SetUp before the preferences are written. The test body is
            // then skipped, but TearDown still runs, with no window made.
            ASSERT_TRUE (testsupport::setUpJapaneseInterface());
        }
        // The preferences as start-up leaves them: the defaults, with the list's row height applied.
        r58417_preferences::writeMissingDefaults();
        r58417_preferences::PreferencesDataUpdater().update();
    }

    void TearDown() override
    {
        // The window goes before the base class is torn down, in the reverse order of set-up. A
        // test may have deleted its window already, so this call can follow another deletion with
        // no window made in between.
        r58417_ui::MainWindowManager::getInstance()->deleteWindow();
        GuiTest::TearDown();
    }

    virtual bool isJapanese() const { return false; }

    // The manager owns the window. The reference returned here, and anything reached through it,
    // ends with deleteWindow().
    MainAppWindow& openWindow()
    {
        auto* manager = r58417_ui::MainWindowManager::getInstance();
        manager->createWindow();
        return *manager->getWindow();
    }

    // The content component has to be a MainComponent, as the result of the cast is dereferenced
    // without a test for null.
    static MainComponent& mainOf (MainAppWindow& window) { return *dynamic_cast<MainComponent*> (window.getContentComponent()); }

    // Call this before openWindow(), as the values are meant for the next window made. No width is
    // stored, because a window put back at its stored position is expected to be
    // MainAppWindow::storedWidth wide.
    static void storePosition (int x, int y, int height)
    {
        auto* preferences = PreferencesData::getInstance();
        preferences->setIntValue (keys::mainWindowPositionX, x);
        preferences->setIntValue (keys::mainWindowPositionY, y);
        preferences->setIntValue (keys::mainWindowHeight, height);
    }
};

// The whole window's client area as it is drawn: the menu bar above the main component.
juce::Image snapshotWindow (MainAppWindow& window, const juce::String& name)
{
    return testsupport::saveSnapshot (window, name);
}

// Geometry is read from the components and colours from the picture, so the image must be a
// snapshot of this same window at its present size. The sampled points must be bare background in
// both languages: a menu text reaching x = 300 would fail the colour match.
void checkLayout (MainAppWindow& window, const juce::Image& image)
{
    // The sampled points are counted from the top of the menu bar, not of the image. With the
    // content component at y = 20, top is 0, the menu bar is sampled at y = 10, and the list
    // starts at 20 + 70 + 30 = 120 and is sampled at y = 123.
    const int top = window.getContentComponent()->getY() - MainAppWindow::menuBarHeight;
    // The menu bar: 20 pixels of light grey at the top.
    EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (300, top + 10), juce::Colour (0xffd3d3d3), 8));
    // The header: 70 pixels, black display window inside it.
    const int headerTop = top + MainAppWindow::menuBarHeight;
    EXPECT_EQ (window.getContentComponent()->getY(), headerTop);
    // The tabs: from 90 to 120 below the window's top.
    auto& main = dynamic_cast<MainComponent&> (*window.getContentComponent());
    // This y is relative to the main component, which starts below the menu bar: 70 here is 90 in
    // the window.
    EXPECT_EQ (main.getTabs().getY(), MainComponent::headerHeight);
    EXPECT_EQ (main.getTabs().getTabBarDepth(), MainComponent::tabBarDepth);
    const int listTop = headerTop + MainComponent::headerHeight + MainComponent::tabBarDepth;
    // The program list's header: dark grey from the left edge, its column boundaries lighter.
    EXPECT_TRUE (testsupport::coloursMatch (image.getPixelAt (3, listTop + 3), juce::Colour (0xff3f3f3f), 4))
        << juce::Colour (image.getPixelAt (3, listTop + 3)).toDisplayString (true);
}

TEST_F (MainWindowTest, LaysOutMenuBarHeaderTabsListAndFavourites)
{
    auto& window = openWindow();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return window.isShowing(); }));
    auto& main = mainOf (window);
    EXPECT_EQ (main.getHeader().getBounds(), juce::Rectangle<int> (0, 0, main.getWidth(), MainComponent::headerHeight));
    EXPECT_EQ (window.getMenuBarComponent()->getHeight(), MainAppWindow::menuBarHeight);

    // The first and the fourth favourite together fix the left margin and the spacing: 20 + 92 * 3
    // = 296, so a spacing wrong by one pixel shows up as three.
    auto* favorite0 = testsupport::findByName (window, "Favorite 0:0");
    auto* favorite3 = testsupport::findByName (window, "Favorite 0:3");
    ASSERT_NE (favorite0, nullptr);
    ASSERT_NE (favorite3, nullptr);
    EXPECT_EQ (favorite0->getX(), 20);
    EXPECT_EQ (favorite3->getX(), 20 + 92 * 3);

    const auto image = snapshotWindow (window, "main-window-en");
    checkLayout (window, image);
}

class JapaneseMainWindowTest : public MainWindowTest
{
protected:
    bool isJapanese() const override { return true; }
};

// This uses the same checkLayout() as the English test, so the translated texts must not move the
// menu bar, the tabs or the list.
TEST_F (JapaneseMainWindowTest, LaysOutTheSameInJapanese)
{
    auto& window = openWindow();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return window.isShowing(); }));
    const auto image = snapshotWindow (window, "main-window-ja");
    checkLayout (window, image);

    auto& main = mainOf (window);
    main.getTabs().setCurrentTabIndex (MainComponent::microtuningTab);
    // The page gets a fixed time to draw itself, as there is no condition to wait for. The
    // snapshot that follows is saved for looking at and nothing is asserted on it.
    testsupport::runMessageLoopFor (50);
    snapshotWindow (window, "main-window-microtuning-ja");
}

TEST_F (MainWindowTest, RestoresItsBoundsByTheStoredPositionAndHeight)
{
    struct Case
    {
        const char* name;
        int x, y, height;
        bool centred;
        int expectedHeight;
    };
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    // Heights are held between 620 and 1400: 1500 becomes 1400, 500 becomes 620 and 900 stays. One
    // negative coordinate is enough to drop the whole position, and so is an x that lies 4000
    // pixels beyond the primary display's right edge.
    const Case cases[] = {
        { "StoredHeightAbove", 100, 50, 1500, false, 1400 },
        { "StoredHeightBelow", 100, 50, 500, false, 620 },
        { "StoredHeightWithin", 100, 50, 900, false, 900 },
        { "NoPosition", -1, -1, 700, true, 700 },
        { "NegativeX", -1, 80, 700, true, 700 },
        { "NegativeY", 80, -5, 700, true, 700 },
        { "OnADisplayThatIsGone", area.getRight() + 4000, 100, 700, true, 700 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        storePosition (c.x, c.y, c.height);
        auto& window = openWindow();
        if (c.centred)
        {
            EXPECT_TRUE (area.contains (window.getBounds().getCentre())) << window.getBounds().toString();
            // The stored height still counts when the stored position is dropped.
            EXPECT_EQ (window.getHeight(), c.expectedHeight);
        }
        else
        {
            EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (c.x, c.y, MainAppWindow::storedWidth, c.expectedHeight));
            ASSERT_NE (window.getConstrainer(), nullptr);
            // Equal minimum and maximum widths mean that the user can change the height but not
            // the width.
            EXPECT_EQ (window.getConstrainer()->getMinimumWidth(), MainAppWindow::storedWidth);
            EXPECT_EQ (window.getConstrainer()->getMaximumWidth(), MainAppWindow::storedWidth);
        }
        // Deleting writes the window's bounds to the same keys that storePosition() sets, so every
        // pass has to store its own case after the previous window is gone.
        r58417_ui::MainWindowManager::getInstance()->deleteWindow();
    }
}

// The framework numbers native windows as it makes them, two apart. A style set after the window went
// on the desktop makes a new one, which a user sees as the window vanishing and coming back.
TEST_F (MainWindowTest, OpensAsOneNativeWindowWithItsStyle)
{
    juce::Component probe;
    probe.addToDesktop (0);
    // The number is copied while the probe is on the desktop, because removeFromDesktop() destroys
    // the peer. No other native window may be made before openWindow(): if the probe has 11, the
    // window must get 13, and a second native window for it would show as 15.
    const auto before = probe.getPeer()->getUniqueID();
    probe.removeFromDesktop();

    auto& window = openWindow();
    ASSERT_NE (window.getPeer(), nullptr);
    EXPECT_EQ (window.getPeer()->getUniqueID(), before + 2);
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isResizable());
    EXPECT_TRUE (window.isShowing());
}

TEST_F (MainWindowTest, StoresItsBoundsWhenItIsDeleted)
{
    // These values differ from the bounds set below, so finding 130, 70 and 1000 afterwards proves
    // that the move and the resize were stored.
    storePosition (120, 60, 900);
    auto& window = openWindow();
    window.setBounds (130, 70, MainAppWindow::storedWidth, 1000);
    const auto remembered = window.getRememberedBounds();
    EXPECT_EQ (remembered, juce::Rectangle<int> (130, 70, MainAppWindow::storedWidth, 1000));

    r58417_ui::MainWindowManager::getInstance()->deleteWindow();
    auto* preferences = PreferencesData::getInstance();
    // The fallback of 0 differs from each expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ (preferences->getIntValue (keys::mainWindowPositionX, 0), 130);
    EXPECT_EQ (preferences->getIntValue (keys::mainWindowPositionY, 0), 70);
    EXPECT_EQ (preferences->getIntValue (keys::mainWindowWidth, 0), MainAppWindow::storedWidth);
    EXPECT_EQ (preferences->getIntValue (keys::mainWindowHeight, 0), 1000);
}

TEST_F (MainWindowTest, TitleFollowsTheFileAndTheEditedFlag)
{
    auto& window = openWindow();
    const auto base = getLocalizedText ("CommonApplicationName") + " - ";
    EXPECT_EQ (window.getName(), base + getLocalizedText ("CommonUntitledFileName"));

    application::DataEditStatus::getInstance()->setEdited();
    // The title is given time on the message loop to catch up with the flag.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return window.getName().endsWith (getLocalizedText ("CommonWindowTitleModified")); }));
    EXPECT_EQ (window.getName(), base + getLocalizedText ("CommonUntitledFileName") + getLocalizedText ("CommonWindowTitleModified"));

    // Both changes are made before the wait, which ends when the title shows the new file's name
    // with its extension and without the modified mark.
    application::LastSavedFileStatus::getInstance()->setFile (juce::File ("/tmp/My Bank.qltnlib"));
    application::DataEditStatus::getInstance()->clearEdited();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return window.getName() == base + "My Bank.qltnlib"; }));
}

TEST_F (MainWindowTest, TheProgramListFlagAndTheTabStatusFollowTheTabs)
{
    auto& window = openWindow();
    auto& main = mainOf (window);
    EXPECT_EQ (ui::SelectedTabStatus::getInstance()->getSelectedTabIndex(), MainComponent::programListTab);
    EXPECT_TRUE (MainComponent::isProgramListPageActive());

    main.getTabs().setCurrentTabIndex (MainComponent::microtuningTab);
    // The wait is for the page flag, and the tab status is read once that has changed.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return ! MainComponent::isProgramListPageActive(); }));
    EXPECT_EQ (ui::SelectedTabStatus::getInstance()->getSelectedTabIndex(), MainComponent::microtuningTab);

    main.getTabs().setCurrentTabIndex (MainComponent::programListTab);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return MainComponent::isProgramListPageActive(); }));

    // The tuning editor stands 75 pixels from the left edge of its page in a 940-pixel window.
    storePosition (100, 50, 800);
    r58417_ui::MainWindowManager::getInstance()->deleteWindow();
    auto& wide = openWindow();
    auto* tuningPage = mainOf (wide).getTabs().getTabContentComponent (MainComponent::microtuningTab);
    ASSERT_NE (tuningPage, nullptr);
    ASSERT_GT (tuningPage->getNumChildComponents(), 0);
    // The first child has to be the editor. 75 is half of what a 940-pixel page leaves beside 790
    // pixels, the canvas width on which the picture tests compose the editor: (940 - 790) / 2.
    EXPECT_EQ (tuningPage->getChildComponent (0)->getX(), 75);
}

TEST_F (MainWindowTest, DroppedFilesOpenByKindAndOnlyTheFirstKnownOne)
{
    auto& window = openWindow();
    auto& main = mainOf (window);
    const auto folder = testsupport::makeTemporaryFolder ("drops");

    // A program file with one program in it, and a library whose extension is written in capitals.
    auto program = r58417_data::ProgramData();
    program.setProgramName ("Dropped");
    library().getProgramData (4) = program;
    const auto programFile = folder.getChildFile ("one.qltnprog");
    ASSERT_EQ (r58417_application::FileAccessProcessor().saveProgram (programFile, 4), 0);
    // Slot 4 is emptied once it is saved, so the name can come back only from the file, and the
    // library saved next does not contain it. Slot 9 is treated the same way below.
    library().getProgramData (4) = r58417_data::ProgramData();
    const auto libraryFile = folder.getChildFile ("BANK.QLTNLIB");
    library().getProgramData (9).setProgramName ("InLibrary");
    ASSERT_EQ (r58417_application::FileAccessProcessor().saveLibrary (libraryFile), 0);
    library().getProgramData (9) = r58417_data::ProgramData();
    const auto textFile = folder.getChildFile ("notes.txt");
    ASSERT_TRUE (textFile.replaceWithText ("text"));

    // The unknown file comes first and the library last, so the program file is the first known
    // one. A single known file is enough for the drag to be accepted.
    const juce::StringArray mixed { textFile.getFullPathName(), programFile.getFullPathName(), libraryFile.getFullPathName() };
    EXPECT_TRUE (main.isInterestedInFileDrag (mixed));
    EXPECT_FALSE (main.isInterestedInFileDrag ({ textFile.getFullPathName() }));

    // A dropped program goes into the selected slot, here 2, and not into slot 4 from which it was
    // saved.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 2 });
    main.filesDropped (mixed, 10, 10);
    EXPECT_EQ (library().getProgramData (2).getProgramName().trim(), "Dropped");
    EXPECT_NE (library().getProgramData (9).getProgramName().trim(), "InLibrary"); // the rest is ignored

    {
        // The program's load is an edit: the library drop asks about it first.
        testsupport::ModalDialogDriver driver;
        // The answer is set up before the drop because the question is asked while filesDropped()
        // runs. Answering no still lets the library load, as the check after this block shows.
        driver.expect (getLocalizedText ("FileDiscardCheckTitle")).pressButton (getLocalizedText ("CommonNo"));
        main.filesDropped ({ libraryFile.getFullPathName() }, 10, 10);
    }
    EXPECT_EQ (library().getProgramData (9).getProgramName().trim(), "InLibrary");

    // While a modal dialog is open nothing is taken.
    const ui::ModalDialogScope modal;
    // This is the same file that was just dropped and loaded, so the refusal comes from the modal
    // scope, which lasts until the end of the test.
    EXPECT_FALSE (main.isInterestedInFileDrag ({ libraryFile.getFullPathName() }));
}

} // namespace
