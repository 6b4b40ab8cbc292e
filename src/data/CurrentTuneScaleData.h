#pragma once

#include "data/CurrentTuneData.h"
#include "data/TuneScaleData.h"

namespace r58417_data
{
// The user scale being edited: 128 notes, each shown as a note number and cents.
class CurrentTuneScaleData : public CurrentTuneData<CurrentTuneScaleData, TuneScaleData, CurrentTuneScaleDataObserver>
{
public:
    // Note i is 0 to 127.
    int getNote (int i) const;
    void setNote (int n, int i);

    // The built-in scale templates: t above 22 reads template 0, n of 128 or more gives -1.
    static int getNumTemplates();
    static int getTemplateNote (int t, int n);
    static int getTemplateFineHigh (int t, int n);
    static int getTemplateFineLow (int t, int n);

    // Template 0, or template t, into the buffer and the selected slot as one undoable step.
    void initialize();
    void loadTemplate (int t);

    void loadTuneScale (int slot) { loadFromLibrary (slot); }
    void setTuneScaleToTuningList (int slot) { storeIntoLibrary (slot); }
    const TuneScaleData& getLibraryTuneScaleData (int slot) const { return getLibraryTune (slot); }
};
} // namespace r58417_data
