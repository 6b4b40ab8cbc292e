// One drop on the program list that moves 100 selected programs: what the list's drop handling and
// controller do (the new order, the library snapshot, one undoable action per moved program and
// remapped favourite), without painting. Goal: well under 5 ms per drop.
#include "data/ApplicationUndoManager.h"
#include "data/DataCenter.h"
#include "ui/DragItems.h"
#include "ui/ProgramListController.h"
#include "ui/ProgramListDropHandler.h"

#include <benchmark/benchmark.h>

namespace
{
void fillLibrary (r58417_data::LibraryData& library)
{
    for (int n = 0; n < r58417_data::LibraryData::numPrograms; ++n)
    {
        auto& program = library.getProgramData (n);
        for (size_t i = 0; i < r58417_data::programBinarySize; ++i)
            program.getProgramBinary()[i] = (juce::uint8) (i * 7 + (size_t) n);
        program.setProgramName ("Program " + juce::String (n));
        program.getProgramInformation().setProgrammer ("Programmer " + juce::String (n));
        program.getProgramInformation().setComment ("A comment of program " + juce::String (n));
    }
}

void BM_MoveHundredSelectedProgramsByOneDrop (benchmark::State& state)
{
    juce::MessageManager::getInstance();
    // The undo history as start-up limits it, so old drops are dropped as the user's would be.
    application::ApplicationUndoManager::getInstance()->applyStartUpLimits();
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    fillLibrary (library);

    r58417_ui::ProgramListController controller (library);
    ProgramListIndexMap rowMap;
    ui::ProgramListDropHandler dropHandler (controller, rowMap);

    // Every other row selected and dropped at the top: nearly every row gets another program.
    ui::ProgramListDragItem item (ui::programListDragItemType);
    for (int row = 1; row < r58417_data::LibraryData::numPrograms; row += 2)
        item.addIndex (row);
    const auto description = item.toVar();
    const ui::ProgramListDropHandler::DropPlace top { r58417_data::LibraryData::numPrograms, 0, -1, false };

    for (auto _ : state)
    {
        auto selection = dropHandler.apply (description, top);
        benchmark::DoNotOptimize (selection);
    }
    state.counters["programs"] = (double) item.getNumIndices();
}
BENCHMARK (BM_MoveHundredSelectedProgramsByOneDrop)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
