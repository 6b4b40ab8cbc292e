#pragma once

#include "data/TuneRecord.h"

#include <juce_core/juce_core.h>

namespace r58417_data
{
// The names of one kind of tuning record in its sectioned container and in its information
// document. The section tags fit the 8 tag bytes of a header, so the data and the information of
// a record stay apart.
struct TuneTags
{
    const char* container;
    const char* data;
    const char* information;
    const char* informationRoot;
    // Roots that older files give the same document; read, never written.
    const char* olderInformationRoots[2];
};

// The librarian's texts of a user scale and of a user octave.
class TuneScaleInformation : public TuneInformation
{
};

class TuneOctInformation : public TuneInformation
{
};

// What tells the two kinds of tuning record apart, side by side: a user scale tunes all 128 MIDI
// notes, a user octave the 12 pitch classes.
constexpr int tuneScaleNumNotes = 128;
constexpr int tuneOctNumNotes = 12;
constexpr size_t tuneScaleBinarySize = TuneRecord<tuneScaleNumNotes>::binarySize;
constexpr size_t tuneOctBinarySize = TuneRecord<tuneOctNumNotes>::binarySize;

struct TuneScaleKind
{
    static constexpr int numNotes = tuneScaleNumNotes;
    using Information = TuneScaleInformation;
    static constexpr TuneTags tags { "brnvTunS", "brnvTnSD", "brnvTnSI", "quillotan_TuneScaleInformation",
                                     { "quillotanzr_TuneScaleInformation", "brennavox_TuneScaleInformation" } };
};

struct TuneOctKind
{
    static constexpr int numNotes = tuneOctNumNotes;
    using Information = TuneOctInformation;
    static constexpr TuneTags tags { "brnvTunO", "brnvTnOD", "brnvTnOI", "quillotan_TuneOctInformation",
                                     { "quillotanzr_TuneOctInformation", "brennavox_TuneOctInformation" } };
};

// The identity scale and octave: note i = [i, 0, 0].
inline void initializeTuneScaleBinary (juce::uint8* record) { initializeTuneBinary (record, tuneScaleNumNotes); }
inline void initializeTuneOctBinary (juce::uint8* record) { initializeTuneBinary (record, tuneOctNumNotes); }
} // namespace r58417_data
