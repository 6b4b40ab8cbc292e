/*
 * Tests the preset list, a tree of packs with their programs beneath, first by itself and then
 * inside the window that a manager creates and deletes. Tests fill the shared preset library and
 * the preference store first, then build the list or window, because both are read when it is
 * constructed; a later change has to be announced through a broadcaster. Rows are clicked and
 * dragged with mouse events at positions taken from the tree, and the results are read from the
 * current program, the list selection, the drag keys or the pixels of a snapshot. Whatever the
 * tree or manager does later on the message thread is awaited by running the message loop until a
 * condition holds.
 */
#include "ui/PresetListComponent.h"
#include "ui/PresetListItems.h"
#include "ui/PresetWindow.h"
#include "ui/PresetWindowManager.h"

#include "data/CHBWResource.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "data/SelectedProgramStatus.h"
#include "files/FactoryPresetPack.h"
#include "files/PresetFile.h"
#include "files/PresetFileManager.h"
#include "ui/DragItems.h"
#include "ui/shared/FontLibrary.h"

#include "DialogTestSupport.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <optional>

namespace
{
// Both colours are compared with the pixels of a snapshot as well as with the tree's colour
// settings, so they have to match what the rows really paint.
const juce::Colour listBackground { 0xff111111 };
const juce::Colour selectedProgramFill { 0xff555555 };
constexpr int rowHeight = 25;

r58417_preferences::PreferencesData& store() { return *r58417_preferences::PreferencesData::getInstance(); }
r58417_data::PresetLibrary& presets() { return r58417_data::DataCenter::getInstance()->getPresetLibrary(); }

// As start-up leaves things: the row height 25 with the list fonts at 15 (the preferences applier),
// and the installed factory pack read into the preset library.
class PresetWindowTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        testsupport::GuiTest::SetUp();
        useRowHeight (rowHeight);
    }

    // The manager is a singleton that owns the window, so one left by a test would carry its
    // window into the next. It goes before the base fixture is torn down, while the GUI support
    // still stands. Tests that made no manager get a null pointer here, and deleting null does
    // nothing.
    void TearDown() override
    {
        delete r58417_ui::PresetWindowManager::getInstanceWithoutCreating();
        testsupport::GuiTest::TearDown();
    }

    // Sets the two values that have to agree: the stored row height and the font height derived
    // from it. The product is cut to a whole number, so 25 gives a font of 15 and 40 gives 24. A
    // list that already exists learns of the change only after the preferences broadcaster is
    // notified.
    static void useRowHeight (int height)
    {
        store().setIntValue ("ProgramListHeight", height);
        ui::FontLibrary::getInstance()->setFontHeight ("PresetListItemProgram", (int) ((float) height * 0.6f));
    }

    // Goes the whole way from the embedded pack to an installed file, and from that file into the
    // library. File 0 is the right one only because the count was checked to be 1. A failing
    // ASSERT leaves this helper but not the test that called it, so the checks after it still run.
    static void installFactoryPack()
    {
        auto* manager = r58417_file::PresetFileManager::getInstance();
        ASSERT_TRUE (manager->installPresetData (r58417_file::getEmbeddedFactoryPresetPack()));
        ASSERT_EQ (manager->getNumPresetFiles(), 1);
        r58417_data::PresetData pack;
        r58417_file::PresetFileReader reader (&pack);
        ASSERT_EQ (reader.read (manager->getPresetFile (0)), 0);
        presets().addPresetData (pack);
    }

    // The programs keep their default contents; only the ID, the name and the number of programs
    // are set. The ID is the name with " ID" added, so that a test can tell which of the two a row
    // uses: "New" gives "New ID".
    static r58417_data::PresetData packWithPrograms (int numOfProg, const juce::String& name = "Pack")
    {
        r58417_data::PresetData pack;
        pack.getPresetInformation().setDataID (name + " ID");
        pack.getPresetInformation().setName (name);
        pack.getPresetInformation().setNumOfProg (numOfProg);
        return pack;
    }
};

// Returns a reference, so there is nothing to hand back when the root is missing. ADD_FAILURE only
// records the failure and lets execution go on, hence the abort after it.
juce::TreeViewItem& rootOf (PresetListComponent& list)
{
    auto* root = list.getTreeView().getRootItem();
    if (root == nullptr)
    {
        ADD_FAILURE() << "the tree has no root";
        std::abort();
    }
    return *root;
}

// Gives null for an index past the last pack as well as for a row of another type. The pointer
// belongs to the tree and lasts only until the tree is built again, so fetch it afresh after a
// notification.
PresetRootItem* packRow (PresetListComponent& list, int pack)
{
    return dynamic_cast<PresetRootItem*> (rootOf (list).getSubItem (pack));
}

PresetDataItem* programRow (PresetListComponent& list, int pack, int program)
{
    auto* packItem = packRow (list, pack);
    return packItem != nullptr ? dynamic_cast<PresetDataItem*> (packItem->getSubItem (program)) : nullptr;
}

// Reads the description back through the same class that a drop target uses, so the keys are
// checked as the receiving side sees them. The checks are EXPECTs because an ASSERT cannot be used
// in a function that returns a value.
std::vector<int> keysOf (const juce::var& description)
{
    const ui::PresetDataDragItem item (description);
    EXPECT_TRUE (item.isValid());
    EXPECT_EQ (item.getTypeName(), "PresetDataDragItem");
    return item.getKeys();
}

// A click with modifier keys, through the window's peer as a user's click takes.
void sendClickWith (juce::Component& component, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    // The events enter at the peer, which takes positions in the coordinates of its own component,
    // so the position is converted from the component first. A component that is not on the
    // desktop has no peer, and the helper stops before any key is held down.
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto inPeer = peer->getComponent().getLocalPoint (&component, position).toFloat();
    static juce::int64 time = juce::Time::currentTimeMillis();
    // Mouse events take the keys held from the process-wide state, as the keyboard leaves it.
    juce::ModifierKeys::currentModifiers = modifiers;
    // The first pass presses the left button and the second, with no button flag, releases it. The
    // time is static and moves on by 1000 ms with each event, across calls too, so two clicks in a
    // row are not taken for a double click.
    for (const int buttons : { (int) juce::ModifierKeys::leftButtonModifier, 0 })
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer,
                                modifiers.withFlags (buttons), juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, time += 1000);
    // The held keys are process-wide, so they are cleared here; otherwise a later event would
    // still see Shift or Command pressed.
    juce::ModifierKeys::currentModifiers = {};
}

// The item's own row in the tree (an open pack's position takes in its programs too).
juce::Rectangle<int> rowOf (juce::TreeViewItem& item) { return item.getItemPosition (true).withHeight (item.getItemHeight()); }
// The point is relative to the top left of the tree, so it can be sent to the tree as it stands.
// It depends on the scroll position and on which packs are open, so work it out just before use.
juce::Point<int> centreOfRow (juce::TreeViewItem& item) { return rowOf (item).getCentre(); }

// Opens a pack of a list on the screen and waits until the tree shows the row (it lays its rows
// out later on the message thread).
void openPackUntilShown (PresetListComponent& list, int pack, int program)
{
    // The awaited program has to lie within the visible part of the tree, because rows out of view
    // need not have a component. With rows of 25 pixels in a list 500 high, about 20 rows fit.
    packRow (list, pack)->setOpen (true);
    EXPECT_TRUE (testsupport::runMessageLoopUntil (
        [&] { return list.getTreeView().getItemComponent (programRow (list, pack, program)) != nullptr; }));
}

// The list on the screen by itself, as the preset window holds it.
struct ListOnScreen
{
    // The window takes its size from the list and puts it on the desktop, which gives the list the
    // peer that the mouse helpers need.
    ListOnScreen()
    {
        window.setContentNonOwned (&list, true);
        window.setTopLeftPosition (100, 100);
        window.setVisible (true);
    }

    // The order of these two members matters: the window points to the list without owning it, and
    // members are destroyed in reverse order, so the window goes first while the list still
    // exists.
    PresetListComponent list;
    juce::DocumentWindow window { "Preset List", juce::Colours::white, 0 };
};

//==============================================================================
TEST_F (PresetWindowTest, TheFactoryPackShowsItsHundredProgramsUnderItsName)
{
    // Installed before the list is made, so the list finds the pack when it first builds its tree
    // and no notification is needed.
    installFactoryPack();
    PresetListComponent list;
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (0, 0, 250, 500));
    auto& tree = list.getTreeView();
    EXPECT_EQ (tree.getName(), "Preset List");
    EXPECT_FALSE (tree.isRootItemVisible());
    EXPECT_TRUE (tree.isMultiSelectEnabled());
    EXPECT_EQ (tree.findColour (juce::TreeView::backgroundColourId), listBackground);
    EXPECT_EQ (tree.findColour (juce::TreeView::linesColourId), juce::Colour (0x80ffffff));

    ASSERT_EQ (rootOf (list).getNumSubItems(), 1);
    auto* pack = packRow (list, 0);
    ASSERT_NE (pack, nullptr);
    EXPECT_EQ (pack->getUniqueName(), "Factory Preset");
    EXPECT_EQ (pack->getItemHeight(), rowHeight);
    EXPECT_FALSE (pack->isOpen()) << "packs start closed";
    ASSERT_EQ (pack->getNumSubItems(), 100) << "the pack offers its first 100 programs";
    // The number in the row text counts from one and has three digits, so index 41 shows as
    // "[042]". The name follows with its trailing space kept. The unique name below counts from
    // zero instead, so the last row is "Preset:0-99".
    EXPECT_EQ (programRow (list, 0, 0)->getRowText(), "[001] Factory 001 ");
    EXPECT_EQ (programRow (list, 0, 41)->getRowText(), "[042] Factory 042 ");
    EXPECT_EQ (programRow (list, 0, 99)->getRowText(), "[100] Factory 100 ");
    EXPECT_EQ (programRow (list, 0, 99)->getUniqueName(), "Preset:0-99");
    EXPECT_EQ (programRow (list, 0, 99)->getItemHeight(), rowHeight);
    EXPECT_FALSE (programRow (list, 0, 99)->mightContainSubItems());
}

TEST_F (PresetWindowTest, APackShowsItsNumberOfProgramsOrAllTwoHundred)
{
    // A count from 1 to 200 is used as it is, while zero, a negative count or one above 200 gives
    // 200 rows. So 12 gives 12 rows, but 0, -3 and 250 each give 200.
    const std::pair<int, int> cases[] = { { 0, 200 }, { 1, 1 }, { 12, 12 }, { 200, 200 }, { 250, 200 }, { -3, 200 } };
    for (const auto& [numOfProg, rows] : cases)
        presets().addPresetData (packWithPrograms (numOfProg));

    PresetListComponent list;
    ASSERT_EQ (rootOf (list).getNumSubItems(), (int) std::size (cases));
    for (int p = 0; p < (int) std::size (cases); ++p)
    {
        SCOPED_TRACE (cases[p].first);
        EXPECT_EQ (packRow (list, p)->getNumSubItems(), cases[p].second);
        EXPECT_EQ (programRow (list, p, 0)->getUniqueName(), "Preset:" + juce::String (p) + "-0");
    }
    EXPECT_EQ (programRow (list, 0, 199)->getRowText(), "[200] InitProgram     ") << "the name as stored";
}

TEST_F (PresetWindowTest, WithoutPacksTheTreeIsEmpty)
{
    PresetListComponent list;
    // The root exists even without packs, or rootOf would abort. It is hidden, so it adds no row
    // to the count below.
    EXPECT_EQ (rootOf (list).getNumSubItems(), 0);
    EXPECT_EQ (list.getTreeView().getNumRowsInTree(), 0);
}

TEST_F (PresetWindowTest, DragKeysHoldPackAndProgramInTreeOrderAndSkipPackRows)
{
    // A key is the pack index shifted left by 10 bits plus the program index, so program 1 of pack
    // 1 is 1024 + 1 = 1025. Seventy-one packs are needed to reach index 70, past the point where a
    // key outgrows 16 bits.
    for (int p = 0; p < 71; ++p)
        presets().addPresetData (packWithPrograms (12, "Pack " + juce::String (p)));
    PresetListComponent list;

    // Selected out of tree order, with a pack row among them.
    programRow (list, 1, 1)->setSelected (true, false);
    // The false keeps the rows already selected, so the selection builds up. This pack row is part
    // of it but must add no key of its own.
    packRow (list, 3)->setSelected (true, false);
    programRow (list, 0, 2)->setSelected (true, false);
    programRow (list, 0, 0)->setSelected (true, false);
    EXPECT_EQ (keysOf (programRow (list, 0, 2)->getDragSourceDescription()), (std::vector<int> { 0, 2, 1025 }));
    EXPECT_EQ (keysOf (programRow (list, 1, 1)->getDragSourceDescription()), (std::vector<int> { 0, 2, 1025 }))
        << "whichever selected row is dragged";

    // Without this the rows selected above would add their keys to the next description.
    list.getTreeView().clearSelectedItems();
    programRow (list, 2, 5)->setSelected (true, false);
    // These two lie on either side of the 16-bit limit: program 11 of pack 63 has the key 64523
    // and program 0 of pack 64 has 65536. A key cut to 16 bits would turn the second into program
    // 0 of pack 0.
    programRow (list, 63, 11)->setSelected (true, false);
    programRow (list, 64, 0)->setSelected (true, false);
    programRow (list, 70, 5)->setSelected (true, false);
    const auto keys = keysOf (programRow (list, 70, 5)->getDragSourceDescription());
    EXPECT_EQ (keys, (std::vector<int> { 2053, (63 << 10) + 11, 64 << 10, (70 << 10) + 5 }));
    // the drop side splits the keys the same way: packs from 64 on keep their own index
    EXPECT_EQ (ui::PresetDataDragItem::getPackIndex (keys[3]), 70);
    EXPECT_EQ (ui::PresetDataDragItem::getProgramIndex (keys[3]), 5);

    // A void description tells the tree view to start no drag at all.
    EXPECT_TRUE (packRow (list, 3)->getDragSourceDescription().isVoid()) << "pack rows are not dragged";
}

TEST_F (PresetWindowTest, ClickingAProgramRowMakesItCurrentAndEmptiesTheListSelection)
{
    installFactoryPack();
    presets().addPresetData (packWithPrograms (12, "Second"));
    ListOnScreen screen;
    auto& tree = screen.list.getTreeView();
    auto* current = r58417_data::CurrentProgramData::getInstance();
    ASSERT_EQ (current->getProgramKind(), r58417_data::CurrentProgramData::kindLibraryProgram);
    // Gives the program list a selection first, so that the check for an emptied selection further
    // down can fail if nothing clears it.
    ui::SelectedProgramStatus::getInstance()->setSelectedPrograms ({ 4 });

    // A click on a pack row selects it and leaves the current program alone.
    auto* second = packRow (screen.list, 1);
    sendClickWith (tree, centreOfRow (*second), {});
    EXPECT_TRUE (second->isSelected());
    EXPECT_EQ (current->getProgramKind(), r58417_data::CurrentProgramData::kindLibraryProgram);
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getNumSelectedPrograms(), 1);

    // The rows of a closed pack have no place on the screen, so the pack is opened and laid out
    // before a program's position is asked for.
    openPackUntilShown (screen.list, 1, 7);
    sendClickWith (tree, centreOfRow (*programRow (screen.list, 1, 3)), {});
    EXPECT_EQ (current->getProgramKind(), r58417_data::CurrentProgramData::kindPresetProgram);
    EXPECT_EQ (current->getPresetIndex(), 1);
    EXPECT_EQ (current->getProgramNumber(), 3);
    EXPECT_EQ (ui::SelectedProgramStatus::getInstance()->getNumSelectedPrograms(), 0);
    // The addresses are compared, not the contents: the current program has to be the object
    // inside the library, not a copy of it.
    EXPECT_EQ (&current->getProgramData(), &presets().getPresetData (1).getProgramData (3));

    // Shift selects the rows up to the one clicked; the last one selected stays current.
    sendClickWith (tree, centreOfRow (*programRow (screen.list, 1, 7)), juce::ModifierKeys::shiftModifier);
    // Rows 3 to 7, both ends included, make five.
    EXPECT_EQ (tree.getNumSelectedItems(), 5);
    EXPECT_EQ (current->getProgramNumber(), 7);
}

TEST_F (PresetWindowTest, ARowDraggedIntoAnotherWindowCarriesItsKeys)
{
    presets().addPresetData (packWithPrograms (12, "First"));
    presets().addPresetData (packWithPrograms (12, "Second"));
    ListOnScreen screen;
    openPackUntilShown (screen.list, 1, 4);

    // A drop target in a window of its own, as the program list is in the main window.
    struct Target final : juce::Component, juce::DragAndDropTarget
    {
        bool isInterestedInDragSource (const SourceDetails& details) override
        {
            // The same test of type that a real target makes; a description of another kind would
            // not be accepted and nothing would be dropped.
            return ui::PresetDataDragItem::isPresetDataDragItem (ui::presetDataDragItemType, details.description);
        }
        void itemDropped (const SourceDetails& details) override { dropped = details.description; }
        // Stays void until something is dropped, so it serves both as the result and as the sign
        // that the wait below looks for.
        juce::var dropped;
    } target;
    target.setSize (300, 300);
    juce::DocumentWindow targetWindow ("Target", juce::Colours::grey, 0);
    targetWindow.setContentNonOwned (&target, true);
    // Far enough to the right to stay clear of the list's window, which starts at 100 and is 250
    // wide; if they overlapped, the drop could land on the list.
    targetWindow.setTopLeftPosition (600, 100);
    targetWindow.setVisible (true);

    auto& tree = screen.list.getTreeView();
    auto& row = *programRow (screen.list, 1, 4);
    const auto start = centreOfRow (row);
    testsupport::sendMouseDown (tree, start);
    // The tree goes on receiving the mouse while the button is down, even outside its window, so
    // the centre of the target is expressed in the tree's coordinates.
    const auto dropPoint = tree.getLocalPoint (&target, juce::Point<int> (150, 150));
    // The pointer travels in ten parts: step 5 is halfway and step 10 is exactly the drop point,
    // so the target has been entered before the button is released.
    for (int step = 1; step <= 10; ++step)
        testsupport::sendMouseDrag (tree, start + (dropPoint - start) * step / 10);
    testsupport::sendMouseUp (tree, dropPoint);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! target.dropped.isVoid(); }));
    EXPECT_EQ (keysOf (target.dropped), (std::vector<int> { (1 << 10) + 4 }));
}

TEST_F (PresetWindowTest, ARowHeightChangeBuildsTheTreeAgainClosedAndUnselected)
{
    installFactoryPack();
    PresetListComponent list;
    // An open pack and a selected row are set up here so that the rebuild has something to lose.
    packRow (list, 0)->setOpen (true);
    programRow (list, 0, 3)->setSelected (true, true);

    useRowHeight (40);
    // Storing the height does not by itself reach a list that is already built; the notification
    // does, and the list answers it later on the message thread. The wait looks the row up on each
    // pass because the rebuild replaces the items.
    application::PreferencesDataChangeBroadcaster::getInstance()->notify();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return packRow (list, 0)->getItemHeight() == 40; }));
    EXPECT_FALSE (packRow (list, 0)->isOpen());
    EXPECT_EQ (list.getTreeView().getNumSelectedItems(), 0);
    EXPECT_EQ (programRow (list, 0, 99)->getItemHeight(), 40);

    // The library changes silently too: the second pack appears once the preset broadcaster has
    // been notified. Its unique name is the ID, not the name.
    presets().addPresetData (packWithPrograms (1, "New"));
    data::PresetDataChangeBroadcaster::getInstance()->notify();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return rootOf (list).getNumSubItems() == 2; }));
    EXPECT_EQ (packRow (list, 1)->getUniqueName(), "New ID");
}

//==============================================================================
TEST_F (PresetWindowTest, TheManagerOpensTheWindowAndDeletesItAfterTheUserClosedIt)
{
    // Starts from false so that the true found after opening must have been written by showWindow.
    store().setBoolValue ("ShowPresetWindow", false);
    auto* manager = r58417_ui::PresetWindowManager::getInstance();
    EXPECT_FALSE (manager->isShowing());

    manager->showWindow();
    ASSERT_TRUE (manager->isShowing());
    auto* window = manager->getWindow();
    EXPECT_TRUE (store().getBoolValue ("ShowPresetWindow", false));
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isResizable());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_EQ (window->getName(), getLocalizedText ("PresetWindowTitle"));
    EXPECT_EQ (window->getBackgroundColour(), juce::Colours::white);
    EXPECT_NE (dynamic_cast<PresetListComponent*> (window->getContentComponent()), nullptr);
    manager->showWindow();
    EXPECT_EQ (manager->getWindow(), window) << "a second call keeps the window";

    window->setBounds (120, 130, 300, 420);
    window->closeButtonPressed();
    // The close button only asks for the deletion, which follows on the message thread. After the
    // wait the window pointer is dangling, so the checks below read the store alone.
    EXPECT_TRUE (manager->isShowing()) << "not deleted inside its own close handler";
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { return ! manager->isShowing(); }));
    // The default is the opposite of what is expected, so a missing entry fails the check. The -1
    // defaults below do the same for the bounds.
    EXPECT_FALSE (store().getBoolValue ("ShowPresetWindow", true));
    EXPECT_EQ (store().getIntValue ("PresetWindowPositionX", -1), 120);
    EXPECT_EQ (store().getIntValue ("PresetWindowPositionY", -1), 130);
    EXPECT_EQ (store().getIntValue ("PresetWindowWidth", -1), 300);
    EXPECT_EQ (store().getIntValue ("PresetWindowHeight", -1), 420);

    // Opened again where it was left.
    manager->showWindow();
    EXPECT_EQ (manager->getWindow()->getBounds(), juce::Rectangle<int> (120, 130, 300, 420));
}

TEST_F (PresetWindowTest, AWindowOpenAtShutdownStoresItsBoundsAndOpensAgainAtTheNextStart)
{
    auto* manager = r58417_ui::PresetWindowManager::getInstance();
    manager->showWindow();
    manager->getWindow()->setBounds (210, 220, 260, 480);
    // Stands for shutdown: unlike the close button, it leaves the flag true, so the window is
    // wanted again at the next start. TearDown relies on the singleton having given up its pointer
    // by then.
    delete manager;
    EXPECT_TRUE (store().getBoolValue ("ShowPresetWindow", false));
    EXPECT_EQ (store().getIntValue ("PresetWindowPositionX", -1), 210);
    EXPECT_EQ (store().getIntValue ("PresetWindowHeight", -1), 480);
}

TEST_F (PresetWindowTest, TheStoredBoundsAreUsedOnlyWhereADisplayShowsThem)
{
    const auto screenCentre = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    struct Case
    {
        int x, y, width, height;
        // An empty rectangle marks the cases with no fixed position, and that is why the expected
        // size needs fields of its own.
        juce::Rectangle<int> expected; // empty: centred on the screen at the expected size
        int expectedWidth, expectedHeight;
    };
    // The minimum of 100 applies where the stored position is used: 40 x 50 at 100, 150 grows to
    // 100 x 100. A window that is centred instead keeps its stored size, so a width of 40 stays 40
    // in the third case.
    const Case cases[] = {
        { 100, 150, 40, 50, { 100, 150, 100, 100 }, 100, 100 }, // raised to 100 x 100
        { 300, 200, 320, 640, { 300, 200, 320, 640 }, 320, 640 },
        { -1, 150, 40, 300, {}, 40, 300 },                      // no position: centred as stored
        { 150, -20, 280, 600, {}, 280, 600 },
        { 5000, 3000, 300, 400, {}, 300, 400 },                 // a display that is gone: centred
        { 1590, 100, 300, 400, {}, 300, 400 },                  // only a sliver of the title on screen
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        store().setIntValue ("PresetWindowPositionX", c.x);
        store().setIntValue ("PresetWindowPositionY", c.y);
        store().setIntValue ("PresetWindowWidth", c.width);
        store().setIntValue ("PresetWindowHeight", c.height);

        // Made without the manager, so each pass reads the values just stored and the window is
        // gone before the next pass stores its own.
        r58417_ui::PresetWindow window;
        const auto bounds = window.getBounds();
        EXPECT_EQ (bounds.getWidth(), c.expectedWidth);
        EXPECT_EQ (bounds.getHeight(), c.expectedHeight);
        // Centring halves sizes that may be odd, so the centre may be up to 2 pixels off, while a
        // stored position has to match exactly.
        if (! c.expected.isEmpty())
            EXPECT_EQ (bounds, c.expected);
        else
            EXPECT_LE (bounds.getCentre().getDistanceFrom (screenCentre), 2.0f) << bounds.toString();
        EXPECT_EQ (window.getRememberedBounds(), bounds);
    }
}

TEST_F (PresetWindowTest, WithoutStoredBoundsTheWindowOpensCentredAroundTheList)
{
    r58417_ui::PresetWindow window;
    const auto bounds = window.getBounds();
    const auto screenCentre = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getCentre();
    EXPECT_LE (bounds.getCentre().getDistanceFrom (screenCentre), 2.0f) << bounds.toString();
    // At least, not exactly, the list's own 250 x 500: the window may give its content more room.
    EXPECT_GE (window.getContentComponent()->getWidth(), 250);
    EXPECT_GE (window.getContentComponent()->getHeight(), 500);
}

//==============================================================================
class PresetWindowLook : public PresetWindowTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        PresetWindowTest::SetUp();
        if (GetParam())
        {
            japanese.emplace();
            // Set again after the switch of language, so that both languages are drawn with the
            // same row height and list font.
            useRowHeight (rowHeight);
        }
    }

    // The base teardown comes first, so the window is deleted while the Japanese interface is
    // still in place.
    void TearDown() override
    {
        PresetWindowTest::TearDown();
        japanese.reset();
    }

    juce::String language() const { return GetParam() ? "ja" : "en"; }

    // Holds a value only in the Japanese run; resetting it when it is empty does nothing.
    std::optional<testsupport::JapaneseInterface> japanese;
};

TEST_P (PresetWindowLook, ProgramRowsShowTheirSelectionAndPackRowsDoNot)
{
    installFactoryPack();
    presets().addPresetData (packWithPrograms (12, GetParam() ? juce::String::fromUTF8 ("ユーザー音色集") : juce::String ("User Sounds")));
    store().setIntValue ("PresetWindowPositionX", 200);
    store().setIntValue ("PresetWindowPositionY", 100);
    store().setIntValue ("PresetWindowWidth", 250);
    store().setIntValue ("PresetWindowHeight", 500);
    auto* manager = r58417_ui::PresetWindowManager::getInstance();
    manager->showWindow();
    auto& list = *dynamic_cast<PresetListComponent*> (manager->getWindow()->getContentComponent());
    auto& tree = list.getTreeView();

    auto* factory = packRow (list, 0);
    openPackUntilShown (list, 0, 3);
    // The plain click selects program 1 alone; the Command clicks then add program 3 and the pack
    // row. Program 2 stays unselected between them as the row to compare with.
    sendClickWith (tree, centreOfRow (*programRow (list, 0, 1)), {});
    sendClickWith (tree, centreOfRow (*programRow (list, 0, 3)), juce::ModifierKeys::commandModifier);
    sendClickWith (tree, centreOfRow (*factory), juce::ModifierKeys::commandModifier);
    ASSERT_EQ (tree.getNumSelectedItems(), 3);
    ASSERT_TRUE (factory->isSelected());

    // The row rectangles are in the tree's coordinates but are looked up in an image of the
    // window, so this works only while the tree fills the window from its top left corner.
    const auto image = testsupport::saveSnapshot (*manager->getWindow(), "preset-window-" + language());
    const auto packArea = rowOf (*factory);
    const auto selectedArea = rowOf (*programRow (list, 0, 1));
    const auto plainArea = rowOf (*programRow (list, 0, 2));
    ASSERT_EQ (packArea.getHeight(), rowHeight);

    // The selected pack row keeps the list's ground: only its text and box are drawn on it.
    const auto packGround = packArea.withTrimmedLeft (packArea.getWidth() / 2).withTrimmedTop (2).withTrimmedBottom (2);
    // Looks at the right half of the row, less two pixels at the top and bottom, so neither the
    // name nor the edges of the row disturb the check.
    EXPECT_TRUE (testsupport::isFilledWith (image, packGround, listBackground)) << "no fill, and the name ends before";
    // A selected program row is filled; one that is not keeps the ground.
    const auto rightEnd = [] (juce::Rectangle<int> row) { return row.withTrimmedLeft (row.getWidth() - 20); };
    // Only the last 20 pixels are compared, to the right of where the name ends, so text cannot be
    // taken for a wrong fill.
    EXPECT_TRUE (testsupport::isFilledWith (image, rightEnd (selectedArea), selectedProgramFill));
    EXPECT_TRUE (testsupport::isFilledWith (image, rightEnd (plainArea), listBackground));
    // White text, from 5 pixels into the row's text area, inside the row.
    const auto text = testsupport::findDrawnBounds (image, plainArea.withTrimmedLeft (tree.getIndentSize() * 2), listBackground, 60);
    ASSERT_FALSE (text.isEmpty());
    EXPECT_TRUE (plainArea.contains (text));
    // A few near-white pixels are enough, because smoothed text is mostly in shades between white
    // and the ground.
    EXPECT_GT (testsupport::countPixels (image, text, juce::Colours::white, 40), 10);

    // The second pack's name, closed, under the factory pack's 100 rows: scrolled into view.
    auto* second = packRow (list, 1);
    // Scrolling moves every row, so the second pack's position is taken afterwards. A rectangle
    // from before would point outside the new snapshot's rows.
    tree.scrollToKeepItemVisible (second);
    const auto secondImage = testsupport::saveSnapshot (*manager->getWindow(), "preset-window-end-" + language());
    const auto secondArea = rowOf (*second);
    // A pack sits one level deep, so one indent is trimmed here where a program row needed two.
    EXPECT_FALSE (testsupport::findDrawnBounds (secondImage, secondArea.withTrimmedLeft (tree.getIndentSize()), listBackground, 60).isEmpty());
}

INSTANTIATE_TEST_SUITE_P (Languages, PresetWindowLook, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& testCase) { return testCase.param ? "Japanese" : "English"; });
} // namespace
