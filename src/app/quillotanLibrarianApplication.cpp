/*
 * Takes the program from launch to exit. A launch first finds out whether another instance takes
 * its command line; otherwise it sets up the language and fonts, creates the process-wide objects,
 * opens the window and processes the command line. The running flag ties the later calls to this:
 * shutdown deletes the window, and handed-over command lines are processed, only while it is set.
 * A system quit request goes to the shared quit rule unless a modal dialog is open.
 */
#include "app/quillotanLibrarianApplication.h"

#include "app/ApplicationMenuManager.h"
#include "app/CommandLineProcessor.h"
#include "app/CurrentLanguageModel.h"
#include "app/DebugModeModel.h"
#include "app/FileAccessProcessor.h"
#include "app/QuitRule.h"
#include "app/FrameworkTranslation.h"
#include "app/PreferencesDataUpdater.h"
#include "app/TuneEditActionMaker.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "data/DataEditStatus.h"
#include "data/LastSavedFileStatus.h"
#include "data/ModalDialogState.h"
#include "data/PreferencesData.h"
#include "data/PreferencesDataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "data/SelectedProgramStatus.h"
#include "files/FactoryPresetPack.h"
#include "files/PresetFileManager.h"
#include "midi/MidiDeviceManager.h"
#include "midi/gui/MidiCommunicationManager.h"
#include "platform/Language.h"
#include "platform/SingleInstance.h"
#include "ui/MainWindowManager.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/InterfaceFonts.h"

#include <cstdio>

namespace r58417_application
{
namespace
{
constexpr int instrumentFamilyId = 300;
} // namespace

void onApplicationStart() {}

void detectLanguage()
{
    // Japanese is the one language told apart; every other user language gets the same value.
    CurrentLanguageModel::getInstance()->setLanguage (platform::isUserLanguageJapanese() ? CurrentLanguageModel::japanese
                                                                                        : CurrentLanguageModel::otherLanguage);
}

// Needs the result of detectLanguage, because the interface fonts depend on isJapanese. The
// typeface name is read from the font library only after the fonts have been set up.
void setUpDefaultFont()
{
    auto* language = CurrentLanguageModel::getInstance();
    r58417_ui::setUpInterfaceFonts (language->isJapanese());
    language->setTypefaceName (ui::FontLibrary::getInstance()->typefaceName);
}

void initializeApplication()
{
    // Comes before the steps that read the preferences: in a fresh store, update would otherwise
    // find no row height and set the list fonts to height 0.
    r58417_preferences::writeMissingDefaults();

    // The process-wide objects in a fixed order, so that they are destroyed in the reverse one.
    // The undo manager comes before the current program, which watches it.
    CHBWResource::getInstance();
    midi::MidiDeviceManager::getInstance();
    r58417_preferences::PreferencesData::getInstance();
    application::PreferencesDataChangeBroadcaster::getInstance();
    r58417_data::DataCenter::getInstance();
    readMarkerFiles();
    ui::SelectedProgramStatus::getInstance();
    application::ApplicationUndoManager::getInstance();
    r58417_data::CurrentProgramData::getInstance();
    ui::ModalDialogState::getInstance();
    r58417_menu::ApplicationMenuManager::getInstance();
    data::DataChangeBroadcaster::getInstance();
    data::PresetDataChangeBroadcaster::getInstance();
    application::DataEditStatus::getInstance();
    application::LastSavedFileStatus::getInstance();
    // The items being edited reach the instrument's edit buffer through the communication manager,
    // and their stores become undoable actions of the frame.
    r58417_midi::MidiCommunicationManager::getInstance();
    r58417_action::TuneEditActionMaker::install();

    midi::MidiDeviceManager::getInstance()->setFamilyId (instrumentFamilyId);
    // The named fonts are registered before update, which sets the heights of the list fonts by
    // name.
    ui::FontLibrary::getInstance()->registerNamedFonts();
    r58417_preferences::PreferencesDataUpdater().update();

    auto& presets = *r58417_file::PresetFileManager::getInstance();
    // One existing preset file is enough to skip the factory pack. An empty preset store, such as
    // the Init command leaves behind, gets the pack at the next launch.
    if (presets.getNumPresetFiles() <= 0)
        presets.installPresetData (r58417_file::getEmbeddedFactoryPresetPack());

    if (CurrentLanguageModel::getInstance()->isJapanese())
        installJapaneseFrameworkWords();

    application::ApplicationUndoManager::getInstance()->applyStartUpLimits();
    // Called directly and not through an undoable action, so setting the initial library is not a
    // step the user could undo.
    r58417_data::DataCenter::getInstance()->getLibraryData().initialize();
    // Comes after the factory pack, so that presets installed just now are there to be loaded.
    FileAccessProcessor().reloadPresets();
}

void finalizeApplication() {}
void onApplicationShutdown() {}
} // namespace r58417_application

quillotanLibrarianApplication::quillotanLibrarianApplication() = default;
quillotanLibrarianApplication::~quillotanLibrarianApplication() = default;

const juce::String quillotanLibrarianApplication::getApplicationName() { return "quillotan Tonvarium"; }

const juce::String quillotanLibrarianApplication::getApplicationVersion() { return JUCE_APPLICATION_VERSION_STRING; }

void quillotanLibrarianApplication::initialise (const juce::String&) { start (getCommandLineParameterArray()); }

// Both early returns leave running false, which tells shutdown that there is no window to delete.
void quillotanLibrarianApplication::start (const juce::StringArray& arguments)
{
    // The arguments joined again the way the command-line processor splits them, with relative
    // paths made absolute, as a later launch hands them over.
    const auto commandLine = platform::makeHandOverCommandLine (arguments, juce::File::getCurrentWorkingDirectory());

    // Settled before initializeApplication, so a launch that hands over its command line neither
    // writes preference defaults nor installs presets.
    if (singleInstanceEnabled)
    {
        // The callback captures this object, so the instance must be destroyed before the
        // application is; shutdown does that as its first step.
        singleInstance = std::make_unique<platform::SingleInstance> ([this] (const juce::String& handedOver) {
            anotherInstanceStarted (handedOver);
        });
        const auto started = singleInstance->start (arguments);
        if (started == platform::SingleInstance::StartResult::handedOver)
        {
            // The running instance has taken the command line, so this launch reports success with
            // exit code 0.
            setApplicationReturnValue (0);
            r58417_application::quitApplication();
            return;
        }
        if (started == platform::SingleInstance::StartResult::notHandedOver)
        {
            std::fprintf (stderr, "quillotan Tonvarium is running but did not take this command line\n");
            // Exit code 1 lets a calling script tell an undelivered command line from one that was
            // handed over.
            setApplicationReturnValue (1);
            r58417_application::quitApplication();
            return;
        }
    }

    r58417_application::onApplicationStart();
    r58417_application::detectLanguage();
    r58417_application::setUpDefaultFont();
    r58417_application::initializeApplication();
    r58417_ui::MainWindowManager::getInstance()->createWindow();
    // The window exists by now, and the whole line is processed before startupProcess starts.
    r58417_application::CommandLineProcessor (startupProcess).process (commandLine);
    // Set before startupProcess starts, so that a command line handed over or a shutdown from then
    // on finds the program running.
    running = true;
    startupProcess.start();
}

void quillotanLibrarianApplication::shutdown()
{
    // Goes first so that the callback is gone before the window is deleted.
    singleInstance.reset();
    // JUCE calls shutdown even when start returned early, and in that case no window was created.
    if (running)
        r58417_ui::MainWindowManager::getInstance()->deleteWindow();
    running = false;
    r58417_application::finalizeApplication();
    r58417_application::onApplicationShutdown();
}

void quillotanLibrarianApplication::anotherInstanceStarted (const juce::String& commandLine)
{
    // A command line that arrives before start has set running, or after shutdown has cleared it,
    // is dropped.
    if (running)
        r58417_application::CommandLineProcessor (startupProcess).process (commandLine);
}

void quillotanLibrarianApplication::systemRequestedQuit()
{
    // A request while a dialog is modal (the window manager's close button reaches the window even
    // then) is dropped, not acted on later.
    if (ui::ModalDialogState::getInstance()->isModalDialogOpen())
        return;
    // The window comes to the front before the rule runs, since the rule may ask about unsaved
    // edits. There may be no window, and the rule is applied all the same.
    if (auto* window = r58417_ui::MainWindowManager::getInstance()->getWindow())
        window->toFront (true);
    // The result is not needed: after false the program simply goes on running.
    r58417_application::quitAfterUnsavedEditsQuestion();
}

