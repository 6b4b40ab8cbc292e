#pragma once

#include "data/LibraryData.h"
#include "ui/ProgramListControllerInterface.h"

namespace r58417_ui
{
// Everything the program list changes in the library. A single selected program becomes the
// current program (and so goes to the instrument's edit buffer); each drop is one named undo step.
class ProgramListController : public ui::ProgramListControllerInterface
{
public:
    static constexpr const char* dragInsertTransaction = "DragInsert";
    static constexpr const char* dragCopyTransaction = "DragCopy";
    static constexpr const char* dragCopyPresetTransaction = "DragCopyPreset";

    // The library is the open one of the data root, which the edit actions write.
    explicit ProgramListController (r58417_data::LibraryData& library);
    ~ProgramListController() override;

    void selectionChanged() override;
    void refreshCurrentProgram() override;

    // Moves every program to its new row; favourites follow their programs.
    void dragInsert (const std::vector<int>& newOrder) override;
    // Copies from the library as it was before the drop, so overlapping blocks copy the old programs.
    void dragCopy (const std::map<int, int>& targetToSource) override;
    void dragCopyPreset (const std::map<int, int>& targetToPresetItem) override;

private:
    r58417_data::LibraryData* library;

    JUCE_DECLARE_NON_COPYABLE (ProgramListController)
};
} // namespace r58417_ui
