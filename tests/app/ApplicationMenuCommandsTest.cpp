/*
 * Checks the application menu's command table and the manager around it: which command ids are
 * enabled in a given program state, which keys reach them, what they are called and what
 * performing them does. The tests arrange state through shared singletons for selection, tab,
 * modal dialog and undo history, then ask the command table or the command manager for the
 * outcome. Because that state outlives a single step, the table-driven test resets it before each
 * case. Commands are mostly given by number, so changing an id means changing the expectations
 * here.
 */
#include "app/ApplicationMenuManager.h"
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "data/SelectedTabStatus.h"
#include "data/TuningEditorState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using r58417_menu::ApplicationMenuCommands;
using r58417_menu::ApplicationMenuManager;

namespace
{
// Asks for each id in the command range and keeps those whose disabled flag is clear. A new info
// object starts with no flags, so an id that getCommandInfo leaves untouched counts as enabled.
std::set<int> enabledCommands()
{
    auto& commands = ApplicationMenuManager::getInstance()->getCommands();
    std::set<int> enabled;
    for (int id = r58417_menu::firstCommandId; id <= r58417_menu::lastCommandId; ++id)
    {
        juce::ApplicationCommandInfo info (id);
        commands.getCommandInfo (id, info);
        if ((info.flags & juce::ApplicationCommandInfo::isDisabled) == 0)
            enabled.insert (id);
    }
    return enabled;
}

// The complement within the command range, so that a case lists only what it switches off. An id
// outside the range has no effect.
std::set<int> allBut (std::set<int> disabled)
{
    std::set<int> enabled;
    for (int id = r58417_menu::firstCommandId; id <= r58417_menu::lastCommandId; ++id)
        if (disabled.count (id) == 0)
            enabled.insert (id);
    return enabled;
}

void select (std::vector<int> programs) { ui::SelectedProgramStatus::getInstance()->setSelectedPrograms (programs); }
void showTab (int index) { ui::SelectedTabStatus::getInstance()->setSelectedTab (index, index == 0 ? "PROGRAM LIST" : "MICROTUNING"); }

// Makes one undoable edit. The new transaction keeps it apart from earlier edits, so a single undo
// takes back just this one.
void performEdit()
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction ("ClearProgramData");
    undoManager->perform (new r58417_action::InitializeProgramDataAction (3));
}

TEST (ApplicationMenuCommands, EnabledCommandsFollowSelectionTabModalStateAndUndo)
{
    const std::set<int> undoRedo { 18, 19 };
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::set<int> enabled;
    };
    // Two selected programs and the tuning tab both disable 20 to 22, but only the former disables
    // 5, 6 and 24, and only the latter 23. With nothing selected both groups go, and 27 and 28 as
    // well. An open modal dialog leaves nothing enabled, hence the empty set.
    const Case cases[] = {
        { "FreshStart", [] {}, allBut (undoRedo) },
        { "TwoSelected", [] { select ({ 4, 9 }); }, allBut ({ 18, 19, 20, 21, 22, 5, 6, 24 }) },
        { "TuningTab", [] { showTab (1); }, allBut ({ 18, 19, 20, 21, 22, 23 }) },
        { "NoneSelected", [] { select ({}); }, allBut ({ 18, 19, 20, 21, 22, 23, 5, 6, 24, 27, 28 }) },
        { "ModalDialogOpen", [] { ui::ModalDialogState::getInstance()->setModalDialogOpen (true); }, {} },
        { "AfterAnEdit", [] { performEdit(); }, allBut ({ 19 }) },
        { "AfterUndo", [] { performEdit(); application::ApplicationUndoManager::getInstance()->undo(); }, allBut ({ 18 }) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Without this reset a case would inherit the one before: the open dialog would disable
        // everything in "AfterAnEdit", and the edit left by that case would keep 18 enabled in
        // "AfterUndo", which undoes only its own edit.
        select ({ 0 });
        showTab (0);
        ui::ModalDialogState::getInstance()->setModalDialogOpen (false);
        application::ApplicationUndoManager::getInstance()->clearUndoHistory();

        c.arrange();
        EXPECT_EQ (enabledCommands(), c.enabled);
    }
}

TEST (ApplicationMenuCommands, DefaultKeysReachTheirCommandsThroughTheKeyMappings)
{
    auto* mappings = ApplicationMenuManager::getInstance()->getCommandManager().getKeyMappings();
    // The command key on macOS, Ctrl on the other platforms.
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    struct Case
    {
        int key, modifiers, commandID;
    };
    // The last entry is the negative case: no command has this key, and the lookup answers 0 for
    // that. The text character 0 in the key press matches any character, so key and modifiers
    // alone decide.
    for (const auto& c : { Case { 'z', command, 18 }, Case { 'z', command | shift, 19 }, Case { 'n', command, 1 },
                           Case { 'o', command, 2 }, Case { 's', command, 3 }, Case { 's', command | shift, 4 },
                           Case { 'q', command, 16 }, Case { 'x', command, 20 }, Case { 'c', command, 21 },
                           Case { 'v', command, 22 }, Case { 'l', command, 25 }, Case { 't', command, 26 },
                           Case { ',', command, 32 }, Case { 'p', command, 33 }, Case { 'a', command, 0 } })
    {
        SCOPED_TRACE (juce::String::charToString ((juce::juce_wchar) c.key) + " " + juce::String (c.modifiers));
        EXPECT_EQ (mappings->findCommandForKeyPress (juce::KeyPress (c.key, juce::ModifierKeys (c.modifiers), 0)), c.commandID);
    }
    for (const int withoutKey : { 5, 9, 14, 24, 31, 35, 36 })
        EXPECT_TRUE (mappings->getKeyPressesAssignedToCommand (withoutKey).isEmpty()) << withoutKey;
}

TEST (ApplicationMenuCommands, NamesAndCategoriesInEnglish)
{
    // Despite its name this points to the command's registered info; it is null for an
    // unregistered id, so the test stops before reading it.
    auto* manager = ApplicationMenuManager::getInstance()->getCommandManager().getCommandForID (25);
    ASSERT_NE (manager, nullptr);
    EXPECT_EQ (manager->shortName, getLocalizedText ("MenuMidiReceiveLibrary"));
    EXPECT_EQ (manager->categoryName, "MIDI");

    auto& commandManager = ApplicationMenuManager::getInstance()->getCommandManager();
    EXPECT_EQ (commandManager.getNameOfCommand (1), "New Library");
    EXPECT_EQ (commandManager.getCommandForID (1)->categoryName, "File");
    EXPECT_EQ (commandManager.getCommandForID (18)->categoryName, "Edit");
    EXPECT_EQ (commandManager.getCommandForID (34)->categoryName, "Option");
    EXPECT_EQ (commandManager.getNameOfCommand (36), "Open Debug Window");
    for (int id = 1; id <= 35; ++id)
        EXPECT_FALSE (commandManager.getNameOfCommand (id).isEmpty()) << id;
}

TEST (ApplicationMenuCommands, NamesInJapaneseExceptTheDebugWindow)
{
    // The table takes the names of the language active when it is built; each test runs in a
    // process of its own, so this one's texts are Japanese from the start.
    unsetenv ("LC_ALL");
    unsetenv ("LC_MESSAGES");
    // LANG decides the language only while neither LC_ALL nor LC_MESSAGES is set, as both take
    // precedence over it.
    setenv ("LANG", "ja_JP.UTF-8", 1);
    // Checked before the manager is first requested: if the language did not switch, the test ends
    // here and not with misleading name mismatches.
    ASSERT_EQ (getLocalizedText ("MenuFileNew"), juce::String::fromUTF8 ("新規ライブラリ"));

    auto& commandManager = ApplicationMenuManager::getInstance()->getCommandManager();
    EXPECT_EQ (commandManager.getNameOfCommand (1), juce::String::fromUTF8 ("新規ライブラリ"));
    EXPECT_EQ (commandManager.getNameOfCommand (18), getLocalizedText ("MenuEditUndo"));
    EXPECT_EQ (commandManager.getCommandForID (1)->categoryName, "File");
    EXPECT_EQ (commandManager.getNameOfCommand (36), "Open Debug Window");
}

TEST (ApplicationMenuCommands, UnknownIdsAreNotHandledAndModalStateSwallowsCommands)
{
    auto& commands = ApplicationMenuManager::getInstance()->getCommands();
    EXPECT_FALSE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (0)));
    EXPECT_FALSE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (37)));

    performEdit();
    ASSERT_TRUE (application::ApplicationUndoManager::getInstance()->canUndo());
    ui::ModalDialogState::getInstance()->setModalDialogOpen (true);
    // True means the command was taken, not that it ran: the undo step is still there afterwards.
    EXPECT_TRUE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (r58417_menu::commandEditUndo)));
    EXPECT_TRUE (application::ApplicationUndoManager::getInstance()->canUndo()); // nothing was undone

    ui::ModalDialogState::getInstance()->setModalDialogOpen (false);
    EXPECT_TRUE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (r58417_menu::commandEditUndo)));
    EXPECT_FALSE (application::ApplicationUndoManager::getInstance()->canUndo());
    EXPECT_TRUE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (r58417_menu::commandEditRedo)));
    // The single edit has just been redone, so nothing is left to redo and the result is false
    // although the id is known.
    EXPECT_FALSE (commands.perform (juce::ApplicationCommandTarget::InvocationInfo (r58417_menu::commandEditRedo)));
}

TEST (ApplicationMenuCommands, UndoKeyPressRunsThroughTheCommandManager)
{
    performEdit();
    auto& commandManager = ApplicationMenuManager::getInstance()->getCommandManager();
    // The false asks for a synchronous call, so the effect can be checked on the next line without
    // running the message loop.
    EXPECT_TRUE (commandManager.invokeDirectly (r58417_menu::commandEditUndo, false));
    EXPECT_FALSE (application::ApplicationUndoManager::getInstance()->canUndo());
}

TEST (ApplicationMenuManager, RefreshesCommandStatesOnSelectionModalAndUndoChanges)
{
    auto* manager = ApplicationMenuManager::getInstance();
    struct Counter : juce::MenuBarModel::Listener
    {
        void menuBarItemsChanged (juce::MenuBarModel*) override { ++calls; }
        void menuCommandInvoked (juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}
        int calls = 0;
    } counter;
    manager->addListener (&counter); // the menu bar model tells the menu bar when command states change

    const std::function<void()> changes[] = {
        [] { select ({ 2, 3 }); },
        [] { ui::ModalDialogState::getInstance()->setModalDialogOpen (true); },
        [] { performEdit(); },
    };
    // The notification may arrive later and more than once, so the message loop runs until the
    // count has risen, and no exact number is expected.
    for (const auto& change : changes)
    {
        const int before = counter.calls;
        change();
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return counter.calls > before; }));
    }
    // The counter is a local object and the manager outlives it, so it must be unregistered before
    // the test returns.
    manager->removeListener (&counter);
}
} // namespace
