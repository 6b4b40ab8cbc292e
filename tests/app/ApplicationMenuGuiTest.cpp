/*
 * Checks the application menus through their shared manager: which command IDs a menu lists, how
 * marker files in the preferences folder switch extra items on, how the menus look in two
 * languages, and how the debug window opens and closes. The tests work on process-wide singletons,
 * so the fixture puts the two mode switches back after each test. The popup and window tests let
 * the message loop run, because a menu or a window's deletion need not be finished when the call
 * that starts it returns.
 */
#include "app/ApplicationMenuManager.h"
#include "app/DebugModeModel.h"
#include "app/DebugWindowManager.h"
#include "data/PreferencesData.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using r58417_menu::ApplicationMenuManager;

namespace
{
class ApplicationMenuTest : public testsupport::GuiTest
{
protected:
    // Open menus are dismissed and both switches turned off before the base class tears down,
    // since the singleton model would otherwise carry developer or debug items into the next
    // test's lists.
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        r58417_application::DebugModeModel::getInstance()->setDeveloperMode (false);
        r58417_application::DebugModeModel::getInstance()->setDebugMode (false);
        GuiTest::TearDown();
    }
};

// A menu's command IDs, 0 for a separator.
std::vector<int> itemsOf (int menuIndex)
{
    const auto menu = ApplicationMenuManager::getInstance()->getMenuForIndex (menuIndex, {});
    std::vector<int> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem().isSeparator ? 0 : it.getItem().itemID);
    return items;
}

TEST_F (ApplicationMenuTest, MenusListTheirCommandsWithTheDeveloperAndDebugItemsOnlyWhenSwitchedOn)
{
    using Items = std::vector<int>;
    auto* manager = ApplicationMenuManager::getInstance();
    EXPECT_EQ (manager->getMenuBarNames(), juce::StringArray ("File", "Edit", "MIDI", "Option"));

    EXPECT_EQ (itemsOf (0), (Items { 1, 2, 3, 4, 0, 5, 6, 0, 7, 8, 0, 9, 12, 0, 13 }));
    EXPECT_EQ (itemsOf (1), (Items { 18, 19, 0, 20, 21, 22, 23 }));
    EXPECT_EQ (itemsOf (2), (Items { 25, 26, 0, 27, 28 }));
    EXPECT_EQ (itemsOf (3), (Items { 33, 0, 32, 0, 34, 0, 35 }));
    // Four names make up the bar, so index 4 is one past the last menu and has to give an empty
    // menu.
    EXPECT_TRUE (itemsOf (4).empty());

    auto* switches = r58417_application::DebugModeModel::getInstance();
    switches->setDeveloperMode (true);
    // Developer mode alone adds a separator and command 15 to the first menu; the Option menu
    // stays as it was until debug mode is on.
    EXPECT_EQ (itemsOf (0), (Items { 1, 2, 3, 4, 0, 5, 6, 0, 7, 8, 0, 9, 12, 0, 13, 0, 15 }));
    EXPECT_EQ (itemsOf (3), (Items { 33, 0, 32, 0, 34, 0, 35 }));
    switches->setDebugMode (true);
    EXPECT_EQ (itemsOf (3), (Items { 33, 0, 32, 0, 34, 0, 35, 0, 36 }));
}

TEST_F (ApplicationMenuTest, MarkerFilesSwitchOnlyAsFiles)
{
    const auto folder = r58417_preferences::PreferencesData::getPreferencesFolder();
    ASSERT_TRUE (folder.createDirectory());
    // A folder takes the debug marker's name first and stays there for the second read, where only
    // the developer switch may turn on.
    ASSERT_TRUE (folder.getChildFile (r58417_application::debugModeMarkerFileName).createDirectory());
    r58417_application::readMarkerFiles();
    EXPECT_FALSE (r58417_application::DebugModeModel::getInstance()->isDebugMode());
    EXPECT_FALSE (r58417_application::DebugModeModel::getInstance()->isDeveloperMode());

    ASSERT_TRUE (folder.getChildFile (r58417_application::developerModeMarkerFileName).create());
    r58417_application::readMarkerFiles();
    EXPECT_TRUE (r58417_application::DebugModeModel::getInstance()->isDeveloperMode());
    EXPECT_FALSE (r58417_application::DebugModeModel::getInstance()->isDebugMode());
}

// The menu bar as the main window shows it, 20 pixels high, with each menu opened in turn.
void snapshotEveryMenu (const juce::String& language)
{
    r58417_application::DebugModeModel::getInstance()->setDeveloperMode (true);
    r58417_application::DebugModeModel::getInstance()->setDebugMode (true);

    juce::MenuBarComponent bar (ApplicationMenuManager::getInstance());
    bar.setBounds (0, 0, 600, 20);
    // The bar becomes a desktop component itself, so a popup is recognised as a showing component
    // other than the bar, and a count of one means that every popup is gone.
    bar.addToDesktop (0);
    bar.setVisible (true);
    testsupport::saveSnapshot (bar, "menu-bar-" + language);

    for (int index = 0; index < 4; ++index)
    {
        bar.showMenu (index);
        juce::Component* popup = nullptr;
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] {
            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
                if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &bar && c->isShowing())
                    popup = c;
            return popup != nullptr;
        }));
        const auto image = testsupport::saveSnapshot (*popup, "menu-" + juce::String (index) + "-" + language);
        EXPECT_GT (image.getHeight(), 40);
        juce::PopupMenu::dismissAllActiveMenus();
        // Without this wait the next turn could find the popup that is still closing and take its
        // picture under the wrong index.
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return juce::Desktop::getInstance().getNumComponents() == 1; }));
    }
}

TEST_F (ApplicationMenuTest, SnapshotsOfEveryMenuInEnglish) { snapshotEveryMenu ("en"); }

TEST_F (ApplicationMenuTest, SnapshotsOfEveryMenuInJapanese)
{
    // The language is set before the helper runs, because the menus are built there.
    ASSERT_TRUE (testsupport::setUpJapaneseInterface());
    snapshotEveryMenu ("ja");
}

TEST_F (ApplicationMenuTest, DebugWindowOpensOnceAndClosesLater)
{
    auto& commands = ApplicationMenuManager::getInstance()->getCommands();
    auto* windows = r58417_debug::DebugWindowManager::getInstance();
    ASSERT_TRUE (commands.performOpenDebugWindow());
    auto* window = windows->getWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getName(), "Debug Window");
    ASSERT_NE (window->getContentComponent(), nullptr);
    EXPECT_EQ (window->getContentComponent()->getWidth(), 600);
    EXPECT_EQ (window->getContentComponent()->getHeight(), 400);
    EXPECT_TRUE (testsupport::isFilledWith (testsupport::paintSnapshot (*window->getContentComponent()),
                                            { 0, 0, 600, 400 }, juce::Colours::white));

    // The window is moved to a chosen position, so a second open that recreated or repositioned it
    // would show up in the two checks below.
    window->setTopLeftPosition (40, 50);
    ASSERT_TRUE (commands.performOpenDebugWindow());
    EXPECT_EQ (windows->getWindow(), window); // the open window stays where it is
    EXPECT_EQ (window->getPosition(), juce::Point<int> (40, 50));

    window->closeButtonPressed();
    EXPECT_EQ (windows->getWindow(), window); // deleted later, not inside its own handler
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return windows->getWindow() == nullptr; }));

    ASSERT_TRUE (commands.performOpenDebugWindow());
    EXPECT_NE (windows->getWindow(), nullptr);
    // Left open: the shutdown list deletes it with its manager.
}
} // namespace
