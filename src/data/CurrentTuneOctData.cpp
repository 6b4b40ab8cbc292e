/*
 * Converts between the semitones shown to the user and the 7-bit note bytes of the buffer, and
 * fills the buffer from the identity octave or a scale template.
 */
#include "data/CurrentTuneOctData.h"

#include "data/TuneScaleTemplates.h"

namespace r58417_data
{
namespace
{
// The upper half of the 7-bit range is negative: 127 is -1 and 120 is -8, while 63 stays 63.
int signedSemitone (int noteValue) noexcept { return noteValue >= 64 ? noteValue - 128 : noteValue; }
} // namespace

int CurrentTuneOctData::getSemitone (int i) const
{
    return signedSemitone (edit.getNoteValue (i)) + (edit.isShownAsNextNote (i) ? 1 : 0);
}

void CurrentTuneOctData::setSemitone (int s, int i)
{
    // Undoes the step getSemitone adds: a shown 3 is stored as 2. From -12 down the value is
    // stored unchanged, so -12 never becomes -13.
    edit.setNoteValue (edit.isShownAsNextNote (i) && s >= -11 ? s - 1 : s, i);
}

void CurrentTuneOctData::initialize()
{
    initializeTuneOctBinary (edit.data());
    storeEditDataAsOneStep();
}

void CurrentTuneOctData::loadTemplate (int t)
{
    if (! isTemplateNumber (t))
        return;

    // The octave that keys 60 to 71 of the scale template play, each semitone brought into the
    // range -12 to 23 counted from C.
    const auto* scale = getTuneScaleTemplate (t);
    for (int i = 0; i < numNotes; ++i)
    {
        const auto* key = scale + (60 + i) * tuneBytesPerNote;
        // A key byte of 40 gives -20, then -8 after one octave up, stored as 120.
        int semitone = key[0] - 60;
        while (semitone < -12)
            semitone += 12;
        while (semitone > 23)
            semitone -= 12;
        auto* note = edit.data() + i * tuneBytesPerNote;
        note[0] = (juce::uint8) (semitone & 0x7F);
        note[1] = key[1];
        note[2] = key[2];
    }
    storeEditDataAsOneStep();
}
} // namespace r58417_data
