// Undo of a one-program edit up to the repainted program list, with the list pane at 940 x 1400:
// the undo, the change notices on the message thread (undo manager, data change broadcaster, the
// list and the current program), the refresh of every cell on screen and the painting of the pane.
// Goal: under 16 ms (one frame at 60 Hz).
#include "app/PreferencesDataUpdater.h"
#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentProgramData.h"
#include "data/DataCenter.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PreferencesData.h"
#include "ui/LeftPaneComponent.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/InterfaceFonts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr int paneWidth = 940;
constexpr int paneHeight = 1400;
constexpr int editedProgram = 10;

// Heard after the list, which registered first: the list has refreshed when it is called.
class ListRefreshed final : public data::DataChangeObserver
{
public:
    void dataChanged() override { refreshed = true; }

    // Runs the message loop until the data change has reached the list.
    void waitForIt()
    {
        auto* messageManager = juce::MessageManager::getInstance();
        while (! refreshed)
            messageManager->runDispatchLoopUntil (0);
        refreshed = false;
    }

private:
    bool refreshed = false;
    data::ScopedObservation<data::DataChangeBroadcaster> observation { this };
};

void fillLibrary (r58417_data::LibraryData& library)
{
    for (int n = 0; n < r58417_data::LibraryData::numPrograms; ++n)
    {
        auto& program = library.getProgramData (n);
        program.setProgramName ("Program " + juce::String (n));
        program.setProgramTuningValue (n % 23);
        program.getProgramBinary()[72] = (juce::uint8) (17 + n % 62);
        program.updateDigest();
    }
}

void BM_UndoOfOneProgramEditUpToTheRepaintedList (benchmark::State& state)
{
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    fillLibrary (library);
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    undoManager.applyStartUpLimits();
    r58417_data::CurrentProgramData::getInstance();

    LeftPaneComponent pane;
    pane.setSize (paneWidth, paneHeight);
    ListRefreshed listRefreshed;
    juce::Image picture;

    int edits = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto& program = library.getProgramData (editedProgram);
        undoManager.beginNewTransaction (r58417_ui::ProgramListView::renameTransaction);
        undoManager.perform (new r58417_action::SetProgramNameAction (editedProgram, "Edit " + juce::String (++edits), program));
        listRefreshed.waitForIt();
        picture = pane.createComponentSnapshot (pane.getLocalBounds());
        state.ResumeTiming();

        undoManager.undo();
        listRefreshed.waitForIt();
        picture = pane.createComponentSnapshot (pane.getLocalBounds());
        benchmark::DoNotOptimize (picture);
    }
    state.counters["rows on screen"] = (double) pane.getProgramListComponent()->getTable().getNumRowsOnScreen();
}
BENCHMARK (BM_UndoOfOneProgramEditUpToTheRepaintedList)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // The preferences are written when the program ends: into a scratch home, not the user's.
    char home[] = "/tmp/tonvarium-bench-XXXXXX";
    if (mkdtemp (home) == nullptr)
        return 1;
    setenv ("HOME", home, 1);
    setenv ("XDG_CONFIG_HOME", (juce::String (home) + "/.config").toRawUTF8(), 1);

    {
        juce::ScopedJuceInitialiser_GUI juce;
        // As start-up leaves the interface: its fonts, rows of 25 pixels and the list fonts that
        // follow them.
        r58417_ui::setUpInterfaceFonts (false);
        ui::FontLibrary::getInstance()->registerNamedFonts();
        r58417_preferences::PreferencesData::getInstance()->setIntValue ("ProgramListHeight", 25);
        r58417_preferences::PreferencesDataUpdater().applyProgramListHeight();

        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    juce::File (home).deleteRecursively();
    return 0;
}
