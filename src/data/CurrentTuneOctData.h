#pragma once

#include "data/CurrentTuneData.h"
#include "data/TuneOctData.h"

namespace r58417_data
{
// The user octave being edited: the 12 pitch classes, each shown as a semitone counted from C
// (a signed 7-bit number) and cents.
class CurrentTuneOctData : public CurrentTuneData<CurrentTuneOctData, TuneOctData, CurrentTuneOctDataObserver>
{
public:
    // Note i is 0 to 11.
    int getSemitone (int i) const;
    void setSemitone (int s, int i);

    // The identity octave, or the octave around key 60 of scale template t, into the buffer and
    // the selected slot as one undoable step.
    void initialize();
    void loadTemplate (int t);

    void loadTuneOct (int slot) { loadFromLibrary (slot); }
    void setTuneOctToTuningList (int slot) { storeIntoLibrary (slot); }
    const TuneOctData& getLibraryTuneOctData (int slot) const { return getLibraryTune (slot); }
};
} // namespace r58417_data
