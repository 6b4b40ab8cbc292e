// The preferences applier: the stored port settings reach the device manager (with a device search
// after a confirmed Preferences dialog when the search is on), the row height reaches the list
// fonts with one notification per apply, and the start-up defaults.
#include "app/PreferencesDataUpdater.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/ScopedObservation.h"
#include "midi/MidiDeviceManager.h"
#include "ui/shared/FontLibrary.h"

#include "support/InstrumentTestFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using r58417_preferences::PreferencesData;
using r58417_preferences::PreferencesDataUpdater;

PreferencesData& store() { return *PreferencesData::getInstance(); }

// The fonts whose height follows the row height of the list. The first test looks up each of them
// by name after every apply.
const char* const listFonts[] = {
    "ProgramListNumber",     "ProgramListName",      "ProgramListCategory",     "PresetListItemPresetData",
    "PresetListItemProgram", "ProgramListVoiceMode", "ProgramListSliderAssign", "ProgramListVco1Wave",
    "ProgramListVco2Wave",   "ProgramListScaleSet",
};

struct PreferencesObserver : application::PreferencesDataChangeBroadcasterObserver
{
    void preferencesDataChanged() override { ++calls; }

    int calls = 0;
    // Ties the registration to the observer's lifetime, so a test that leaves early through an
    // assertion needs no clean-up of its own.
    data::ScopedObservation<application::PreferencesDataChangeBroadcaster> observation { this };
};

struct ScanObserver : midi::MidiDeviceManagerListener
{
    ScanObserver() { midi::MidiDeviceManager::getInstance()->addListener (this); }
    ~ScanObserver() override
    {
        // Asks for the manager without creating it, so that destroying an observer after the
        // manager has gone does not bring a new one to life.
        if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
            manager->removeListener (this);
    }
    void midiDeviceScanFinished() override { ++finished; }

    int finished = 0;
};

// The emulated instrument on a virtual back end, the device manager with no port open yet, and the
// named fonts registered as start-up registers them.
class PreferencesDataUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before a test first asks for the device manager, so that the ports it finds are
        // those of the virtual back end.
        testsupport::attachVirtualInstrument (backend, instrument);
        ui::FontLibrary::getInstance()->registerNamedFonts();
    }

    void TearDown() override { testsupport::detachVirtualInstrument (backend, instrument); }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
};
} // namespace

TEST (PreferencesDataUpdater, ListFontsAreSixTenthsOfTheRowHeightTruncated)
{
    ui::FontLibrary::getInstance()->registerNamedFonts();
    // A height of 26 gives 15.6 and 27 gives 16.2, cut to 15 and 16. The values 25, 40, 5 and 0
    // come out whole, where an inexact product just below the whole number would lose one when
    // truncated.
    const std::pair<int, int> cases[] = { { 25, 15 }, { 26, 15 }, { 27, 16 }, { 40, 24 }, { 5, 3 }, { 0, 0 } };
    for (const auto& [rowHeight, fontHeight] : cases)
    {
        EXPECT_EQ (PreferencesDataUpdater::getListFontHeight (rowHeight), fontHeight) << rowHeight;
        // The calculation is checked on its own above; this goes the full way, from the stored
        // value through the applier to the fonts.
        store().setIntValue ("ProgramListHeight", rowHeight);
        PreferencesDataUpdater().applyProgramListHeight();
        if (fontHeight == 0)
            continue; // the font keeps a smallest height of its own
        for (const auto* name : listFonts)
            EXPECT_EQ (ui::FontLibrary::getInstance()->getFont (name).getHeight(), (float) fontHeight) << name << " at " << rowHeight;
    }

    // The other fonts keep their registered heights.
    EXPECT_EQ (ui::FontLibrary::getInstance()->getFont ("FavoriteDisplayNumber").getHeight(), 18.0f);
    EXPECT_EQ (ui::FontLibrary::getInstance()->getFont ("DialogText").getHeight(), 20.0f);
}

TEST_F (PreferencesDataUpdaterTest, EachApplyTellsThePreferencesObserversOnce)
{
    // With the search off, updateAfterEdit() starts no device search that would run on alongside
    // the counting.
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setIntValue ("ProgramListHeight", 27);
    PreferencesObserver observer;

    PreferencesDataUpdater().update();
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.calls > 0; }));
    // The wait before this ends with the first call. The extra 50 ms let a second one arrive,
    // without which the check for exactly one would prove little.
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (observer.calls, 1);
    EXPECT_EQ (ui::FontLibrary::getInstance()->getFont ("ProgramListName").getHeight(), 16.0f);

    // The second way of applying is counted on from the first, so the expected total is two, not
    // one.
    PreferencesDataUpdater().updateAfterEdit();
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return observer.calls > 1; }));
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (observer.calls, 2);

    PreferencesDataUpdater().applyMidiPortSettings();
    testsupport::runMessageLoopFor (50);
    EXPECT_EQ (observer.calls, 2) << "the port settings alone tell nobody";
}

TEST_F (PreferencesDataUpdaterTest, WithTheSearchOffTheStoredNamesAreUsedWithoutASearch)
{
    store().setBoolValue ("MidiPortAutoScan", false);
    store().setStringValue ("MidiInPort", instrument->getPortName());
    store().setStringValue ("MidiOutPort", instrument->getPortName());
    auto* manager = midi::MidiDeviceManager::getInstance();
    // Registered before the settings are applied, so a search started by mistake would be counted
    // from its beginning.
    ScanObserver scans;

    PreferencesDataUpdater().updateAfterEdit();
    EXPECT_FALSE (manager->isAutoScan());
    EXPECT_FALSE (manager->isScanning());
    EXPECT_TRUE (midi::deviceScanIdle.load());
    EXPECT_FALSE (manager->arePortsOpen()) << "the applier opens nothing";
    // An index of zero or more means that the stored name was matched to a port. It is known
    // before any port has been opened.
    EXPECT_GE (manager->getInputPortIndex(), 0);
    EXPECT_GE (manager->getOutputPortIndex(), 0);
    EXPECT_TRUE (manager->openPorts()) << "opened by the stored names";
    EXPECT_EQ (scans.finished, 0);

    // Names of no port leave the manager finding nothing.
    store().setStringValue ("MidiInPort", "");
    store().setStringValue ("MidiOutPort", "No Such Port");
    // The ports opened above are closed first, so that the openPorts() below depends on the new
    // names and cannot succeed through the old connection.
    manager->closePorts();
    PreferencesDataUpdater().update();
    EXPECT_EQ (manager->getInputPortIndex(), -1);
    EXPECT_EQ (manager->getOutputPortIndex(), -1);
    EXPECT_FALSE (manager->openPorts());
}

TEST_F (PreferencesDataUpdaterTest, WithTheSearchOnAConfirmedDialogStartsASearchAndStartUpDoesNot)
{
    auto* manager = midi::MidiDeviceManager::getInstance();
    // Starts from the opposite value, so that finding it on after update() proves that the stored
    // setting was carried over.
    manager->setAutoScan (false);
    store().setBoolValue ("MidiPortAutoScan", true);
    ScanObserver scans;

    PreferencesDataUpdater().update();
    EXPECT_TRUE (manager->isAutoScan());
    EXPECT_FALSE (manager->isScanning()) << "at start-up the window's opening starts the search";

    PreferencesDataUpdater().updateAfterEdit();
    EXPECT_FALSE (midi::deviceScanIdle.load()) << "a search runs";
    // Waits for the search to report its end through the listener, because the found device and
    // its ports are known only then.
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return scans.finished == 1; }, 10000));
    EXPECT_TRUE (manager->isDeviceFound());
    EXPECT_TRUE (manager->openPorts()) << "the found instrument's ports";
}

TEST (PreferencesDefaults, MissingKeysAreWrittenInTheirOrderAndStoredOnesKept)
{
    r58417_preferences::writeMissingDefaults();
    // Saved first because the comparison reads the preferences file from disk, not the values in
    // memory.
    ASSERT_TRUE (store().save());
    const auto golden = juce::File (TONVARIUM_SOURCE_DIR "/tests/data/golden/PreferencesDefaults.xml");
    // Compares the whole text, so the order of the keys counts as much as their values. The store
    // must hold nothing but the defaults when this test begins.
    EXPECT_EQ (PreferencesData::getPreferencesFile().loadFileAsString(), golden.loadFileAsString());

    // A later start keeps what the user has.
    store().setIntValue ("ProgramListHeight", 40);
    store().setBoolValue ("WarnBeforeWriting", false);
    store().setStringValue ("MidiInPort", "My Port");
    r58417_preferences::writeMissingDefaults();
    // Each fallback differs from the value stored above, 0 against 40 and true against false, so a
    // key that had been lost cannot pass for one that was kept.
    EXPECT_EQ (store().getIntValue ("ProgramListHeight", 0), 40);
    EXPECT_FALSE (store().getBoolValue ("WarnBeforeWriting", true));
    EXPECT_EQ (store().getStringValue ("MidiInPort", {}), "My Port");
}
