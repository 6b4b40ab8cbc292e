/*
 * Supplies the program list with its columns, cell texts, cell editors and the edits made in them.
 * Column facts come from one table, looked up by column id. Painted cells read the library each
 * time they are drawn, while the name and tuning cells hold a wrapper component that
 * refreshComponentForCell() fills and refills. A change in an editor comes back through
 * labelTextChanged() or comboBoxChanged(), which compare it with the stored program and perform an
 * undoable action. Mouse events from the wrappers go on to the view's listeners with the program
 * number added.
 */
#include "ui/ProgramListView.h"

#include "app/ProgramDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CHBWResource.h"
#include "data/ParameterInfo.h"
#include "ui/ProgramListItemComponentWrapper.h"
#include "ui/shared/FontLibrary.h"

#include <utility>

namespace r58417_ui
{
namespace
{
constexpr int noParameter = -1;

struct Column
{
    int id;
    const char* titleKey; // nullptr: no title
    int width;
    // The key under which FontLibrary is asked for the font of the column's painted text.
    const char* font;
    int parameter; // index in the program parameter table, or noParameter
};

// The rows must stand in the order of the column ids, without gaps, because findColumn() indexes
// the table with the id less one.
const Column columns[ProgramListView::numColumns] = {
    { ProgramListView::numberColumn, nullptr, 48, "ProgramListNumber", noParameter },
    { ProgramListView::nameColumn, "ProgramListColumnProgramName", 190, "ProgramListName", noParameter },
    { ProgramListView::voiceModeColumn, "ProgramListColumnVoiceMode", 80, "ProgramListVoiceMode",
      r58417_data::programParameterVoiceMode },
    { ProgramListView::vco1WaveColumn, "ProgramListColumnVco1Wave", 80, "ProgramListVco1Wave",
      r58417_data::programParameterVco1Wave },
    { ProgramListView::vco2WaveColumn, "ProgramListColumnVco2Wave", 80, "ProgramListVco2Wave",
      r58417_data::programParameterVco2Wave },
    { ProgramListView::sliderAssignColumn, "ProgramListColumnSliderAssign", 140, "ProgramListSliderAssign",
      r58417_data::programParameterSliderAssign },
    { ProgramListView::scaleSetColumn, "ProgramListColumnScaleSet", 200, "ProgramListScaleSet", noParameter },
};

// Ids count from 1, so id 7 gives columns[6], while 0 and 8 give nullptr. Callers have to handle
// nullptr.
const Column* findColumn (int columnId)
{
    return columnId >= 1 && columnId <= ProgramListView::numColumns ? &columns[columnId - 1] : nullptr;
}

application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
} // namespace

const char* const ProgramListView::allowedNameCharacters =
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?#$%&'()*+,-./:;<=>@";

// Works character by character and keeps the length: "Bass_1" becomes "Bass 1" with numReplaced 1.
// A typed space is an allowed character and is not counted.
ProgramListView::CleanedName ProgramListView::cleanProgramName (const juce::String& name)
{
    static const juce::String allowed (allowedNameCharacters);
    CleanedName cleaned;
    juce::String text;
    // One byte per character is enough, as the kept characters and the replacing space are all
    // ASCII.
    text.preallocateBytes ((size_t) name.length());
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const bool kept = allowed.containsChar (*p);
        text += kept ? *p : (juce::juce_wchar) ' ';
        cleaned.numReplaced += kept ? 0 : 1;
    }
    cleaned.text = text;
    return cleaned;
}

// Only the address is kept, so the library must outlive the view.
ProgramListView::ProgramListView (r58417_data::LibraryData& libraryToShow) : library (&libraryToShow) {}

ProgramListView::~ProgramListView() = default;

juce::String ProgramListView::getColumnName (int columnId)
{
    const auto* column = findColumn (columnId);
    return column != nullptr && column->titleKey != nullptr ? getLocalizedText (column->titleKey) : juce::String();
}

// An id outside the table gets otherColumnWidth, 100, instead of failing.
int ProgramListView::getColumnWidth (int columnId)
{
    const auto* column = findColumn (columnId);
    return column != nullptr ? column->width : otherColumnWidth;
}

int ProgramListView::getColumnPropertyFlags (int)
{
    // Columns can be resized but not moved or sorted.
    return juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
}

void ProgramListView::paintRowBackground (juce::Graphics& g, int, int width, int height, bool rowIsSelected)
{
    // A selected row is filled as a whole and gets no separating line. The colour's alpha is 0x99,
    // about 60 %, so the list's background still shows through.
    if (rowIsSelected)
    {
        g.fillAll (juce::Colour (selectedRowColour));
        return;
    }
    // The bottom pixel row, not a line centred on its edge, which would smear over two rows.
    g.setColour (juce::Colour (rowLineColour));
    g.fillRect (0, height - 1, width, 1);
}

// Program numbers count from 0 and are shown from 1: program 0 reads "1" and program 199 reads
// "200". A parameter's text is worked out from the program's binary at each call, so an edit shows
// at the next repaint without a cache to clear.
juce::String ProgramListView::getCellText (int programNumber, int columnId) const
{
    const auto* column = findColumn (columnId);
    if (column == nullptr)
        return {};
    if (column->id == numberColumn)
        return juce::String (programNumber + 1);
    if (column->parameter == noParameter)
        return {};

    const auto id = r58417_data::makeParameterId (0, column->parameter);
    r58417_data::ParameterInfo info;
    // The info filled in here serves both to extract the value and to format it; without it the
    // cell stays blank.
    if (! r58417_data::getParameterInfo (id, info))
        return {};
    const auto& program = std::as_const (*library).getProgramData (programNumber);
    const auto value = r58417_data::extractParameterValue (program.getProgramBinary(), id, info);
    return r58417_data::formatParameterValue (info, value);
}

// In the name and tuning columns the text is empty, so nothing is painted beneath their editors.
void ProgramListView::paintCell (juce::Graphics& g, int programNumber, int columnId, int width, int height, bool)
{
    const auto* column = findColumn (columnId);
    if (column == nullptr)
        return;
    g.setColour (juce::Colour (cellTextColour));
    g.setFont (ui::FontLibrary::getInstance()->getFont (column->font));
    // Squeezed to its column rather than cut off: "SIDE CHAIN" and the longer slider targets
    // exceed their columns at the default widths (and more so in the Japanese typeface).
    g.drawFittedText (getCellText (programNumber, columnId), textIndent, 0, width - textIndent, height,
                      juce::Justification::centredLeft, 1);
}

juce::Component* ProgramListView::refreshComponentForCell (int programNumber, int columnId, bool isRowSelected,
                                                           juce::Component* existing)
{
    const auto& tunings = ProgramListItemComboBox::getTuningList();
    if (columnId != nameColumn && columnId != scaleSetColumn)
        return nullptr;

    // A null existing also casts to null, so the first call for a cell makes the wrapper and later
    // calls refill it.
    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (existing);
    if (wrapper == nullptr)
        wrapper = new ProgramListItemComponentWrapper(); // the table owns the cell's component
    auto& label = wrapper->getLabel();
    auto& comboBox = wrapper->getComboBox();

    // Taken off before they are added again below, so a reused editor never holds them twice.
    label.removeListener (this);
    comboBox.removeListener (this);
    wrapper->removeItemMouseListener (this);

    // All three need the same number: the wrapper's goes out with mouse events, the label's tells
    // labelTextChanged() which program to rename, and the chooser's does the same for
    // comboBoxChanged(). A reused cell with an old number would edit the wrong program.
    wrapper->setProgramNumber (programNumber);
    label.setProgramNumber (programNumber);
    comboBox.setProgramNumber (programNumber);
    wrapper->setSelected (isRowSelected);
    label.setSelected (isRowSelected);
    comboBox.setSelected (isRowSelected);

    const auto& program = std::as_const (*library).getProgramData (programNumber);
    if (columnId == scaleSetColumn)
    {
        wrapper->setMode (ProgramListItemComponentWrapper::comboBoxMode);
        // Setting the cell up shows the stored tuning and tells nobody: only the user's choice is
        // an edit. (A byte outside the list shows "Equal Temp" and stays as it is.)
        if (comboBox.getNumItems() != tunings.size())
        {
            // A new chooser is filled once; a reused one already has the right number of items and
            // keeps them.
            comboBox.clear (juce::dontSendNotification);
            comboBox.addItemList (tunings, 1);
        }
        // Item ids start at 1, since juce::ComboBox keeps 0 for no selection: tuning index 0 is id
        // 1.
        comboBox.setSelectedId (program.getProgramTuningIndex() + 1, juce::dontSendNotification);
        wrapper->updateSize (ProgramListItemComponentWrapper::comboBoxMode);
    }
    else
    {
        wrapper->setMode (ProgramListItemComponentWrapper::labelMode);
        label.setFont (ui::FontLibrary::getInstance()->getFont ("ProgramListName"));
        label.setText (program.getProgramName(), juce::dontSendNotification);
        wrapper->updateSize (ProgramListItemComponentWrapper::labelMode);
    }

    // Added last, when the number and content are those of the new program, so a callback cannot
    // meet a half-filled cell.
    label.addListener (this);
    comboBox.addListener (this);
    wrapper->addItemMouseListener (this);
    return wrapper;
}

void ProgramListView::labelTextChanged (juce::Label* changed)
{
    auto* label = dynamic_cast<ProgramListItemLabel*> (changed);
    if (label == nullptr)
        return;
    const int n = label->getProgramNumber();
    const auto& program = std::as_const (*library).getProgramData (n);
    const auto text = label->getText();
    // An edit that ends with the stored name leaves no undo step.
    if (text == program.getProgramName())
        return;

    const auto cleaned = cleanProgramName (text);
    // Three typed characters that are all replaced count 3 of 3 and are refused, as is an empty
    // text with 0 of 0. With one of two replaced, "_a" is stored as " a".
    if (cleaned.numReplaced < text.length())
    {
        // Opening a transaction first makes this rename an undo step of its own instead of joining
        // the edit before it.
        undoManager().beginNewTransaction (renameTransaction);
        undoManager().perform (new r58417_action::SetProgramNameAction (n, cleaned.text, program));
    }
    else
    {
        // Nothing left of the typed name: the cell shows the stored one again.
        label->setText (program.getProgramName(), juce::dontSendNotification);
    }
}

void ProgramListView::comboBoxChanged (juce::ComboBox* changed)
{
    auto* comboBox = dynamic_cast<ProgramListItemComboBox*> (changed);
    if (comboBox == nullptr)
        return;
    const int id = comboBox->getSelectedId();
    // Id 0 means that nothing is selected; it and ids past the list must not reach
    // tuningValueOfId().
    if (id < 1 || id > ProgramListItemComboBox::numTunings)
        return;
    const int n = comboBox->getProgramNumber();
    const auto& program = std::as_const (*library).getProgramData (n);
    const int value = ProgramListItemComboBox::tuningValueOfId (id);
    // Compared as the stored value, not as the list index, so choosing the current tuning again
    // makes no undo step.
    if (value == program.getProgramTuningValue())
        return;

    undoManager().beginNewTransaction (tuningTransaction);
    undoManager().perform (new r58417_action::SetProgramTuningAction (n, (juce::uint8) value, program));
}

// The source has to be the wrapper, which passes its editors' events on as its own; with another
// component the cast fails and the event is dropped. The call receives each listener with the
// wrapper's program number, read once before the pass begins.
template <typename Call>
void ProgramListView::forwardToListeners (juce::Component* source, Call&& call)
{
    if (getNumListeners() == 0)
        return;
    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*> (source);
    if (wrapper == nullptr)
        return;
    const int programNumber = wrapper->getProgramNumber();
    callListeners ([&] (ui::ProgramListViewListener& listener) { call (listener, programNumber); });
}

// The event goes on unchanged, still in the coordinates of the component that received it, so
// listeners must not take its position as one in the list.
void ProgramListView::itemMouseDown (juce::Component* source, const juce::MouseEvent& event)
{
    forwardToListeners (source, [&] (ui::ProgramListViewListener& l, int n) { l.cellMouseDown (n, event); });
}

void ProgramListView::itemMouseUp (juce::Component* source, const juce::MouseEvent& event)
{
    forwardToListeners (source, [&] (ui::ProgramListViewListener& l, int n) { l.cellMouseUp (n, event); });
}

void ProgramListView::itemMouseDrag (juce::Component* source, const juce::MouseEvent& event)
{
    forwardToListeners (source, [&] (ui::ProgramListViewListener& l, int n) { l.cellMouseDrag (n, event); });
}
} // namespace r58417_ui
