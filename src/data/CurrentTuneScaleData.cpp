#include "data/CurrentTuneScaleData.h"

#include "data/TuneScaleTemplates.h"

namespace r58417_data
{
namespace
{
int templateByte (int t, int n, int offset)
{
    if (n < 0 || n >= tuneScaleNumNotes)
        return -1;
    return getTuneScaleTemplate (t)[n * tuneBytesPerNote + offset];
}
} // namespace

int CurrentTuneScaleData::getNote (int i) const
{
    // A stored note 127 shown as the next note would be 128, which no key plays.
    return juce::jmin (edit.getNoteValue (i) + (edit.isShownAsNextNote (i) ? 1 : 0), 127);
}

void CurrentTuneScaleData::setNote (int n, int i)
{
    // Clamped rather than masked: a note beyond 127 must not wrap round to the bottom.
    edit.setNoteValue (juce::jlimit (0, 127, n - (edit.isShownAsNextNote (i) ? 1 : 0)), i);
}

int CurrentTuneScaleData::getNumTemplates() { return numTuneScaleTemplates; }
int CurrentTuneScaleData::getTemplateNote (int t, int n) { return templateByte (t, n, 0); }
int CurrentTuneScaleData::getTemplateFineHigh (int t, int n) { return templateByte (t, n, 1); }
int CurrentTuneScaleData::getTemplateFineLow (int t, int n) { return templateByte (t, n, 2); }

void CurrentTuneScaleData::initialize()
{
    setEditData (getTuneScaleTemplate (0));
    storeEditDataAsOneStep();
}

void CurrentTuneScaleData::loadTemplate (int t)
{
    if (! isTemplateNumber (t))
        return;
    setEditData (getTuneScaleTemplate (t));
    storeEditDataAsOneStep();
}
} // namespace r58417_data
