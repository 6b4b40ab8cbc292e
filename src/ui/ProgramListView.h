#pragma once

#include "data/LibraryData.h"
#include "ui/ProgramListItemComponentListener.h"
#include "ui/ProgramListItemMouseListener.h"
#include "ui/ProgramListViewInterface.h"

namespace r58417_ui
{
// The program list's content over the open library: seven columns (number, name, four parameter
// texts, micro-tuning), the painted cells, and the name and tuning editors with their commits as
// undoable edits. The mouse events on the editors go on to the view's listeners.
class ProgramListView : public ui::ProgramListViewInterface,
                        public ProgramListItemComponentListener,
                        public ProgramListItemMouseListener
{
public:
    enum ColumnId
    {
        numberColumn = 1,
        nameColumn = 2,
        voiceModeColumn = 3,
        vco1WaveColumn = 4,
        vco2WaveColumn = 5,
        sliderAssignColumn = 6,
        scaleSetColumn = 7
    };

    static constexpr int numRows = 200;
    static constexpr int numColumns = 7;
    static constexpr int otherColumnWidth = 100;
    static constexpr int minimumColumnWidth = 20;
    static constexpr int textIndent = 12;
    static constexpr juce::uint32 rowLineColour = 0x99aaaaaa;
    static constexpr juce::uint32 selectedRowColour = 0x99aaaaaa;
    static constexpr juce::uint32 cellTextColour = 0xffffffff;

    static constexpr const char* renameTransaction = "PasteProgramName";
    static constexpr const char* tuningTransaction = "PasteProgramTuning";

    // The characters a program name may hold; a rename stores every other character as a space.
    static const char* const allowedNameCharacters;
    struct CleanedName
    {
        juce::String text;
        int numReplaced = 0;
    };
    static CleanedName cleanProgramName (const juce::String& name);

    // The library is the open one of the data root, which the edit actions write.
    explicit ProgramListView (r58417_data::LibraryData& library);
    ~ProgramListView() override;

    int getNumRows() override { return numRows; }
    int getNumColumns() override { return numColumns; }
    juce::String getColumnName (int columnId) override;
    int getColumnWidth (int columnId) override;
    int getColumnMinimumWidth (int) override { return minimumColumnWidth; }
    int getColumnPropertyFlags (int columnId) override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int programNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int programNumber, int columnId, bool isRowSelected,
                                              juce::Component* existing) override;

    // The text a painted cell shows: the number or a parameter's text; "" for the editor columns.
    juce::String getCellText (int programNumber, int columnId) const;

    void labelTextChanged (juce::Label*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    void itemMouseDown (juce::Component* source, const juce::MouseEvent&) override;
    void itemMouseUp (juce::Component* source, const juce::MouseEvent&) override;
    void itemMouseDrag (juce::Component* source, const juce::MouseEvent&) override;

private:
    template <typename Call>
    void forwardToListeners (juce::Component* source, Call&& call);

    r58417_data::LibraryData* library;

    JUCE_DECLARE_NON_COPYABLE (ProgramListView)
};
} // namespace r58417_ui
