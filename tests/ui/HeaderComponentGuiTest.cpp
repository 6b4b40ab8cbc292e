// The header: the program display's two lines for each kind of current program, the four buttons
// bound to the MIDI commands, and their enabling by the command manager.
#include "app/ApplicationMenuManager.h"
#include "app/CommandIds.h"
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/ModalDialogState.h"
#include "data/SelectedProgramStatus.h"
#include "ui/HeaderComponent.h"
#include "ui/InterfaceColours.h"

#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
using r58417_data::CurrentProgramData;

// Puts the header alone in a desktop window and checks that its display follows the shared current
// program and that its buttons follow the shared command manager. Tests change the singletons,
// then run the message loop until the header has caught up, and go on to compare texts, positions
// and snapshot pixels. The tables hold the programs and buttons with their expected values, and
// the loops rely on their order. A listener on the command manager records the clicks' commands,
// so the outcome of a command plays no part. The window tests run once in each language.
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

// Painted under the header, so the snapshots have a known ground.
const juce::Colour behindHeader { 0xffd3d3d3 };

// The header on the screen at its size in the main window, over the window's light grey.
struct HeaderWindow : juce::Component
{
    HeaderWindow()
    {
        addAndMakeVisible (header);
        // At 0, 0, so positions in the header are also positions in the window and its snapshots.
        header.setBounds (0, 0, 1110, 70);
        setSize (1110, 70);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override { g.fillAll (behindHeader); }

    HeaderComponent header;
};

// The predicate accepts everything, so the type alone picks the component. The reference lasts as
// long as the header does.
ProgramNameDisplayComponent& displayOf (HeaderComponent& header)
{
    auto* display = testsupport::findComponent<ProgramNameDisplayComponent> (header, [] (auto&) { return true; });
    EXPECT_NE (display, nullptr);
    return *display;
}

// Records every command the command manager invokes, whatever its handler makes of it.
struct InvokedCommands : juce::ApplicationCommandManagerListener
{
    InvokedCommands() { commandManager().addListener (this); }
    // The manager is shared and outlives this object, so staying registered would leave it calling
    // a destroyed listener.
    ~InvokedCommands() override { commandManager().removeListener (this); }

    static juce::ApplicationCommandManager& commandManager()
    {
        return r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    }

    void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo& info) override
    {
        ids.push_back (info.commandID);
    }
    // Pure virtual in the JUCE listener, so it needs a body although list changes do not matter
    // here.
    void applicationCommandListChanged() override {}

    // Kept in order of invocation with repeats, so a comparison also catches a command sent twice
    // or out of turn.
    std::vector<int> ids;
};

// The parameter is true for Japanese. Test bodies build their own window, which happens after
// SetUp() has set the language.
class HeaderTest : public testsupport::GuiTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        if (GetParam())
        {
            ASSERT_TRUE (testsupport::setUpJapaneseInterface());
        }
    }

    // Goes into the snapshot names, so the two runs do not overwrite each other's pictures.
    juce::String language() const { return GetParam() ? "ja" : "en"; }
};

TEST (ProgramNameDisplay, LeadingSpacesShrinkWithTheTextUntilNoneFromFifteenCharacters)
{
    // The counts equal half the room left in 16 characters, rounded down: "a" leaves 15 and gets
    // 7, "Preset 200" leaves 6 and gets 3, and 15 characters leave 1 and get 0.
    const std::pair<const char*, int> cases[] = {
        { "", 8 }, { "a", 7 }, { "abc", 6 }, { "Prog 001", 4 }, { "Preset 200", 3 }, { "12345678901234", 1 },
        { "123456789012345", 0 }, { "----------------", 0 },
    };
    for (const auto& [text, spaces] : cases)
        EXPECT_EQ (ProgramNameDisplayComponent::withLeadingSpaces (text), juce::String::repeatedString (" ", spaces) + text)
            << "\"" << text << "\"";
}

struct DisplayCase
{
    // Used in the failure trace and in the snapshot's file name.
    const char* name;
    // Run while the window is already open, so the display has to follow a change and not just
    // read the state once when built.
    std::function<void()> arrange;
    const char* line1;
    const char* line2;
};

// Each kind of current program, with the name as the header must show it.
const DisplayCase displayCases[] = {
    { "no-program", [] { CurrentProgramData::getInstance()->clear(); }, "    Prog ---", "----------------" },
    { "library-program",
      [] {
          // Named before it is made current, so the name is in place when the display reads it.
          // Nine characters give (16 - 9) / 2 = 3 leading spaces.
          library().getProgramData (0).setProgramName ("Warm Bass");
          CurrentProgramData::getInstance()->setLibraryProgram (0);
      },
      "    Prog 001", "   Warm Bass" },
    { "trailing-spaces",
      [] {
          // The spaces at both ends of the stored name do not count: the expected five are those
          // of a bare "Glass", (16 - 5) / 2 = 5 rounded down.
          library().getProgramData (41).setProgramName ("  Glass    ");
          CurrentProgramData::getInstance()->setLibraryProgram (41);
      },
      "    Prog 042", "     Glass" },
    { "empty-name",
      [] {
          library().getProgramData (0).setProgramName ("");
          CurrentProgramData::getInstance()->setLibraryProgram (0);
      },
      "    Prog 001", "        " },
    { "preset-program",
      [] {
          r58417_data::PresetData pack;
          pack.getProgramData (199).setProgramName ("Last Choir");
          r58417_data::DataCenter::getInstance()->getPresetLibrary().addPresetData (pack);
          // Needs the pack added just before: 0 is its place in the preset library, and 199,
          // counted from 0, is shown as "Preset 200".
          CurrentProgramData::getInstance()->setPresetProgram (0, 199);
      },
      "   Preset 200", "   Last Choir" },
};

TEST_P (HeaderTest, DisplayShowsTheCurrentProgramWithItsLeadingSpaces)
{
    HeaderWindow window;
    auto& display = displayOf (window.header);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (290, 14, 204, 40));
    // Start-up designates library program 0.
    EXPECT_EQ (display.getLine1(), "    Prog 001");
    EXPECT_EQ (display.getLine2(), "  InitProgram");

    // The cases share one window and one library, so each is a change from the one before, and a
    // program renamed by an earlier case stays renamed.
    for (const auto& c : displayCases)
    {
        SCOPED_TRACE (c.name);
        c.arrange();
        EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return display.getLine1() == c.line1 && display.getLine2() == c.line2; }))
            << "\"" << display.getLine1() << "\" / \"" << display.getLine2() << "\"";

        const auto image = testsupport::saveSnapshot (window, "header-" + juce::String (c.name) + "-" + language());
        // White text inside the display window's black, and the window black around it.
        const juce::Rectangle<int> textArea (290, 14, 192, 36);
        EXPECT_GT (testsupport::countPixels (image, textArea, ui::colours::programDisplayText, 40), 20);
        // The strip ends at x = 286, left of the display at 290, so no text can fall into it.
        EXPECT_TRUE (testsupport::isFilledWith (image, { 278, 16, 8, 32 }, ui::colours::programDisplayWindow, 8));
    }
}

TEST_P (HeaderTest, RenamingTheShownProgramUpdatesTheNameAfterTheDataChangeNotice)
{
    HeaderWindow window;
    auto& display = displayOf (window.header);
    auto* undo = application::ApplicationUndoManager::getInstance();
    // Opens a step of its own, so the undo() below takes back the rename alone.
    undo->beginNewTransaction ("PasteProgramName");
    // release() gives up ownership, leaving the action to the undo manager.
    undo->perform (std::make_unique<r58417_action::SetProgramNameAction> (0, "Sync Lead", library().getProgramData (0)).release());
    // Program 0 stays current throughout, so the display must react to changed data as well as to
    // a change of program.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return display.getLine2() == "   Sync Lead"; })) << display.getLine2();

    undo->undo();
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return display.getLine2() == "  InitProgram"; })) << display.getLine2();
}

struct ButtonCase
{
    const char* text;
    juce::Rectangle<int> bounds;
    int commandId;
};

// The order here is the order of the clicks, and so of the command ids expected from them.
const ButtonCase buttonCases[] = {
    { "Write ALL", { 644, 7, 80, 24 }, r58417_menu::commandMidiWriteLibrary },
    { "Write PROG", { 552, 7, 80, 24 }, r58417_menu::commandMidiWriteProgram },
    { "ReceivePROG", { 552, 37, 80, 24 }, r58417_menu::commandMidiReceiveProgram },
    { "ReceiveALL", { 644, 37, 80, 24 }, r58417_menu::commandMidiReceiveLibrary },
};

// The same texts are looked up in both languages, so this relies on the captions staying in
// English.
juce::Button& buttonOf (HeaderComponent& header, const char* text)
{
    auto* button = testsupport::findButton (header, text);
    EXPECT_NE (button, nullptr) << text;
    return *button;
}

// With some buttons enabled and others not, this is false for both values of enabled, so waiting
// for false means waiting until all are disabled.
bool allEnabled (HeaderComponent& header, bool enabled)
{
    for (const auto& c : buttonCases)
        if (buttonOf (header, c.text).isEnabled() != enabled)
            return false;
    return true;
}

TEST_P (HeaderTest, ButtonsInvokeTheirCommandsThroughTheCommandManager)
{
    HeaderWindow window;
    InvokedCommands invoked;
    // A disabled button would swallow its click, so the clicks wait for the command manager to
    // enable all four.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return allEnabled (window.header, true); }));

    std::vector<int> expected;
    for (const auto& c : buttonCases)
    {
        auto& button = buttonOf (window.header, c.text);
        EXPECT_EQ (button.getBounds(), c.bounds) << c.text;
        EXPECT_EQ (button.getCommandID(), c.commandId) << c.text;
        testsupport::sendClick (button, button.getLocalBounds().getCentre());
        expected.push_back (c.commandId);
    }
    // Compared without a wait, so the ids must all be recorded by the time the last click has been
    // sent.
    EXPECT_EQ (invoked.ids, expected);

    // The captions are white on the button pictures, inside the buttons.
    const auto image = testsupport::saveSnapshot (window, "header-buttons-" + language());
    for (const auto& c : buttonCases)
    {
        EXPECT_GT (testsupport::countPixels (image, c.bounds, ui::colours::headerButtonCaption, 40), 10) << c.text;
    }
}

TEST_P (HeaderTest, ButtonsAreDisabledWhileAModalDialogIsOpenAndByTheCommandsRules)
{
    HeaderWindow window;
    InvokedCommands invoked;
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return allEnabled (window.header, true); }));

    {
        // Counts as an open dialog until the end of this block; after it the buttons must come
        // back by themselves.
        ui::ModalDialogScope dialog;
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return allEnabled (window.header, false); }));
        testsupport::saveSnapshot (window, "header-modal-" + language());
        for (const auto& c : buttonCases)
        {
            auto& button = buttonOf (window.header, c.text);
            testsupport::sendClick (button, button.getLocalBounds().getCentre());
        }
        EXPECT_TRUE (invoked.ids.empty());
    }
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return allEnabled (window.header, true); }));

    // The program buttons need a selected program; the library ones do not.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({});
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! buttonOf (window.header, "Write PROG").isEnabled(); }));
    EXPECT_FALSE (buttonOf (window.header, "ReceivePROG").isEnabled());
    // The library buttons were enabled before, so this means something only now that "Write PROG"
    // has changed and an update is known to have happened.
    EXPECT_TRUE (buttonOf (window.header, "Write ALL").isEnabled());
    EXPECT_TRUE (buttonOf (window.header, "ReceiveALL").isEnabled());
}

// The generator names the runs after the language instead of numbering them 0 and 1.
INSTANTIATE_TEST_SUITE_P (Languages, HeaderTest, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
