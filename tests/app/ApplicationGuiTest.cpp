// The program started in this process as the framework starts it, with the emulated instrument on
// the virtual MIDI back end: the first run, the command line, the automatic receive, later device
// searches, quitting, Japanese, and a second launch handing its file over.
#include "app/FileAccessProcessor.h"
#include "app/PreferencesDataUpdater.h"
#include "app/QuitRule.h"
#include "app/quillotanLibrarianApplication.h"
#include "data/CHBWResource.h"
#include "data/DataCenter.h"
#include "data/DataEditStatus.h"
#include "data/ModalDialogState.h"
#include "data/PreferenceKeys.h"
#include "data/PreferencesData.h"
#include "data/UntrustedXml.h"
#include "files/FactoryPresetPack.h"
#include "files/PresetFileManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiCommunicationManager.h"
#include "platform/SingleInstance.h"
#include "ui/MainWindowManager.h"
#include "ui/PresetWindowManager.h"
#include "ui/shared/FontLibrary.h"

#include "support/GuiTestSupport.h"
#include "support/InstrumentTestFixture.h"
#include "support/ModalDialogDriver.h"
#include "support/PipedProcess.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <memory>

namespace
{
using Request = testsupport::EmulatedInstrument::Request;
namespace keys = r58417_preferences::keys;

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }

int countLogged (const testsupport::EmulatedInstrument& instrument, Request kind)
{
    int count = 0;
    for (const auto logged : instrument.getLoggedKinds())
        count += logged == kind ? 1 : 0;
    return count;
}

class ApplicationTest : public testsupport::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        testsupport::attachVirtualInstrument (backend, instrument);
        r58417_application::setQuitAction ([this] { ++quitRequests; });
        quillotanLibrarianApplication::setSingleInstanceEnabled (false);
    }

    void TearDown() override
    {
        if (application != nullptr)
        {
            application->shutdown();
            application.reset();
        }
        r58417_application::setQuitAction (nullptr);
        quillotanLibrarianApplication::setSingleInstanceEnabled (true);
        // In the program the communication manager goes before the device manager it sends through
        // (the shutdown list runs backwards); here the device manager is deleted by hand, so the
        // manager and its background senders go first, as in the other instrument fixtures.
        delete r58417_midi::MidiCommunicationManager::getInstanceWithoutCreating();
        GuiTest::TearDown();
        testsupport::detachVirtualInstrument (backend, instrument);
    }

    void writePreferences (std::initializer_list<std::pair<const char*, bool>> values)
    {
        auto* preferences = r58417_preferences::PreferencesData::getInstance();
        for (const auto& [key, value] : values)
            preferences->setBoolValue (key, value);
    }

    // Starts the program; the automatic receive, when there is one, runs to its end.
    void startApplication (const juce::StringArray& arguments = {})
    {
        application = std::make_unique<quillotanLibrarianApplication>();
        application->start (arguments);
        ASSERT_TRUE (application->isRunning());
        ASSERT_TRUE (testsupport::runMessageLoopUntil ([this] { return application->getStartupProcess().isStarted(); }, 60000));
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<testsupport::EmulatedInstrument> instrument;
    std::unique_ptr<quillotanLibrarianApplication> application;
    int quitRequests = 0;
};

TEST_F (ApplicationTest, FirstRunWritesDefaultsInstallsTheFactoryPackFindsTheInstrumentAndReceivesOnce)
{
    instrument->fillWithPattern (7);
    startApplication();

    // The defaults, in the order start-up writes them.
    ASSERT_TRUE (r58417_preferences::PreferencesData::getInstance()->save());
    const auto document = data::parseUntrustedXml (r58417_preferences::PreferencesData::getPreferencesFile().loadFileAsString());
    ASSERT_NE (document, nullptr);
    juce::StringArray tags;
    for (auto* child : document->getChildIterator())
        tags.add (child->getTagName());
    EXPECT_EQ (tags.joinIntoString (" "), "MidiPortAutoScan AutoReceive WarnBeforeWriting MidiInPort MidiOutPort "
                                          "LastSavedFolder ShowPresetWindow ProgramListHeight");

    EXPECT_EQ (r58417_file::PresetFileManager::getInstance()->getNumPresetFiles(), 1);
    EXPECT_EQ (r58417_data::DataCenter::getInstance()->getPresetLibrary().size(), 1);
    EXPECT_FALSE (r58417_ui::PresetWindowManager::getInstance()->isShowing());

    EXPECT_TRUE (application->getStartupProcess().isScanFinished());
    EXPECT_TRUE (midi::MidiDeviceManager::getInstance()->arePortsOpen());
    // One library receive (the program shown then goes to the edit buffer on its own).
    EXPECT_EQ (countLogged (*instrument, Request::globalRequest), 1);
    EXPECT_EQ (countLogged (*instrument, Request::programRequest), 200);
    EXPECT_EQ (library().getProgramData (0).getProgramBinary()[4], instrument->getProgram (0)[4]);

    // The window shows the 200 programs.
    auto* window = r58417_ui::MainWindowManager::getInstance()->getWindow();
    ASSERT_NE (window, nullptr);
    auto* table = testsupport::findComponent<juce::TableListBox> (*window, [] (juce::TableListBox&) { return true; });
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->getModel()->getNumRows(), 200);
    testsupport::saveSnapshot (*window, "application-first-run");
}

TEST_F (ApplicationTest, ALibraryOnTheCommandLineIsOpenedAndSuppressesTheReceiveAPresetPackDoesNot)
{
    const auto folder = testsupport::makeTemporaryFolder ("command line");
    const auto libraryFile = folder.getChildFile ("My Bank.qltnlib");
    library().getProgramData (3).setProgramName ("FromFile");
    ASSERT_EQ (r58417_application::FileAccessProcessor().saveLibrary (libraryFile), 0);
    library().initialize();

    startApplication ({ "-NSDocumentRevisionsDebugMode", "YES", libraryFile.getFullPathName() });
    EXPECT_TRUE (application->getStartupProcess().isFileOpened());
    EXPECT_EQ (library().getProgramData (3).getProgramName().trim(), "FromFile");
    EXPECT_EQ (countLogged (*instrument, Request::programRequest), 0);
}

TEST_F (ApplicationTest, APresetPackOnTheCommandLineStillReceives)
{
    const auto folder = testsupport::makeTemporaryFolder ("pack");
    const auto pack = folder.getChildFile ("Extra.qltnpreset");
    const auto bytes = r58417_file::getEmbeddedFactoryPresetPack();
    ASSERT_TRUE (pack.replaceWithData (bytes.getData(), bytes.getSize()));
    startApplication ({ pack.getFullPathName() });
    EXPECT_FALSE (application->getStartupProcess().isFileOpened());
    EXPECT_EQ (countLogged (*instrument, Request::programRequest), 200);
}

TEST_F (ApplicationTest, WithoutAutomaticReceiveNothingIsReceivedAndALaterSearchOnlyReopensThePorts)
{
    r58417_preferences::writeMissingDefaults();
    writePreferences ({ { keys::autoReceive, false } });
    startApplication();
    EXPECT_EQ (countLogged (*instrument, Request::identity), 0);
    EXPECT_TRUE (midi::MidiDeviceManager::getInstance()->arePortsOpen());

    // A search started later (confirming the Preferences dialog does so) reopens the ports; the
    // start-up never receives again, whatever the preference says by then.
    writePreferences ({ { keys::autoReceive, true } });
    midi::MidiDeviceManager::getInstance()->closePorts();
    midi::MidiDeviceManager::getInstance()->startScan();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return midi::MidiDeviceManager::getInstance()->arePortsOpen(); }, 20000));
    testsupport::runMessageLoopFor (200);
    EXPECT_EQ (countLogged (*instrument, Request::programRequest), 0);
}

TEST_F (ApplicationTest, WithFixedPortNamesThePortsOpenByNameAndTheReceiveFollowsOnTheNextTurn)
{
    r58417_preferences::writeMissingDefaults();
    writePreferences ({ { keys::midiPortAutoScan, false } });
    auto* preferences = r58417_preferences::PreferencesData::getInstance();
    preferences->setStringValue (keys::midiInPort, instrument->getPortName());
    preferences->setStringValue (keys::midiOutPort, instrument->getPortName());
    startApplication();
    EXPECT_FALSE (application->getStartupProcess().isScanFinished());
    EXPECT_EQ (countLogged (*instrument, Request::deviceSearch), 0);
    EXPECT_EQ (countLogged (*instrument, Request::programRequest), 200);
}

TEST_F (ApplicationTest, QuitRequestsFollowTheUnsavedEditsQuestionModalDialogsAndTheDeviceSearch)
{
    r58417_preferences::writeMissingDefaults();
    writePreferences ({ { keys::autoReceive, false } });
    startApplication();
    const auto question = getLocalizedText ("FileDiscardCheckTitle");

    application->systemRequestedQuit(); // nothing edited: quits at once
    EXPECT_EQ (quitRequests, 1);

    application::DataEditStatus::getInstance()->setEdited();
    {
        testsupport::ModalDialogDriver driver;
        driver.expect (question).pressButton (getLocalizedText ("CommonCancel"));
        application->systemRequestedQuit();
    }
    EXPECT_EQ (quitRequests, 1);
    {
        testsupport::ModalDialogDriver driver;
        driver.expect (question).pressButton (getLocalizedText ("CommonNo"));
        application->systemRequestedQuit();
    }
    EXPECT_EQ (quitRequests, 2);

    // While a dialog is modal the request is dropped, not acted on later.
    {
        const ui::ModalDialogScope modal;
        application->systemRequestedQuit();
    }
    testsupport::runMessageLoopFor (100);
    EXPECT_EQ (quitRequests, 2);

    // While a device search runs the request is dropped without a message; afterwards it quits.
    application::DataEditStatus::getInstance()->clearEdited();
    instrument->setFault (Request::deviceSearch, { true });
    midi::MidiDeviceManager::getInstance()->startScan();
    ASSERT_FALSE (midi::deviceScanIdle.load());
    application->systemRequestedQuit();
    EXPECT_EQ (quitRequests, 2);
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return midi::deviceScanIdle.load(); }, 20000));
    application->systemRequestedQuit();
    EXPECT_EQ (quitRequests, 3);
}

class JapaneseApplicationTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        unsetenv ("LC_ALL");
        unsetenv ("LC_MESSAGES");
        setenv ("LANG", "ja_JP.UTF-8", 1);
        ApplicationTest::SetUp();
        // The fixture set the fonts up for a Latin user; the program makes them itself at start-up.
        delete ui::FontLibrary::getInstanceWithoutCreating();
    }
};

TEST_F (JapaneseApplicationTest, AJapaneseUserGetsJapaneseTextsFontsAndTheFrameworksWords)
{
    r58417_preferences::writeMissingDefaults();
    writePreferences ({ { keys::autoReceive, false } });
    startApplication();
    EXPECT_EQ (getLocalizedText ("CommonCancel"), juce::String::fromUTF8 ("キャンセル"));
    EXPECT_EQ (juce::translate ("Select All"), juce::String::fromUTF8 ("すべてを選択"));
    EXPECT_EQ (juce::translate ("OK"), "OK");
    EXPECT_EQ (ui::FontLibrary::getInstance()->getFont ("PopupMenu").getTypefaceName(), "IPAPGothic") << "the menu bar's font";
    auto* window = r58417_ui::MainWindowManager::getInstance()->getWindow();
    ASSERT_NE (window, nullptr);
    testsupport::saveSnapshot (*window, "application-first-run-ja");
}

// A second launch of the same user: arguments: the configuration folder, then its own arguments. It
// hands its file over and quits with 0.
const testsupport::HelperRole secondLaunch ("second-launch", [] (const juce::StringArray& given) {
    setenv ("XDG_CONFIG_HOME", given[0].toRawUTF8(), 1);
    const juce::StringArray arguments (given.begin() + 1, given.size() - 1);
    quillotanLibrarianApplication::setSingleInstanceEnabled (true);
    int quits = 0;
    r58417_application::setQuitAction ([&] { ++quits; });
    quillotanLibrarianApplication second;
    second.start (arguments);
    return ! second.isRunning() && quits == 1 && second.getApplicationReturnValue() == 0 ? 0 : 1;
});

TEST_F (ApplicationTest, ASecondLaunchHandsItsFileOverAndTheFirstOpensIt)
{
    r58417_preferences::writeMissingDefaults();
    writePreferences ({ { keys::autoReceive, false } });
    quillotanLibrarianApplication::setSingleInstanceEnabled (true);
    startApplication();

    const auto folder = testsupport::makeTemporaryFolder ("second launch");
    const auto libraryFile = folder.getChildFile ("Handed Over.qltnlib");
    library().getProgramData (8).setProgramName ("Handed");
    ASSERT_EQ (r58417_application::FileAccessProcessor().saveLibrary (libraryFile), 0);
    library().initialize();
    application::DataEditStatus::getInstance()->clearEdited();

    testsupport::PipedProcess second;
    ASSERT_TRUE (second.startHelper ("second-launch", { juce::String (getenv ("XDG_CONFIG_HOME")), libraryFile.getFullPathName() }));
    // The first instance takes the command line while its message loop runs.
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([] { return library().getProgramData (8).getProgramName().trim() == "Handed"; }, 20000));
    EXPECT_EQ (second.waitForExit(), std::optional<int> (0));
}
} // namespace
