#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/AnalyzedInformation.h"
#include "midi/SysExGenerator.h"

namespace r58417_midi
{
// The System Exclusive of one kind of tuning: its dump request, the kind of its dump, its dump to
// a slot and its dump to the instrument's edit buffer.
template <class Tune>
struct TuneMessages
{
    juce::MemoryBlock (SysExGenerator::*createDumpRequest) (int slot) const;
    int dumpKind;
    juce::MemoryBlock (SysExGenerator::*createDump) (int slot, const Tune&) const;
    juce::MemoryBlock (SysExGenerator::*createCurrentDump) (const Tune&) const;
};

inline const TuneMessages<r58417_data::TuneScaleData> tuneScaleMessages {
    &SysExGenerator::createTuneScaleDumpRequest, AnalyzedInformation::TuneScaleDataDump,
    &SysExGenerator::createTuneScaleDump, &SysExGenerator::createCurrentTuneScaleDump
};

inline const TuneMessages<r58417_data::TuneOctData> tuneOctMessages {
    &SysExGenerator::createTuneOctDumpRequest, AnalyzedInformation::TuneOctDataDump,
    &SysExGenerator::createTuneOctDump, &SysExGenerator::createCurrentTuneOctDump
};

inline const auto& messagesOf (const r58417_data::TuneScaleData&) { return tuneScaleMessages; }
inline const auto& messagesOf (const r58417_data::TuneOctData&) { return tuneOctMessages; }
} // namespace r58417_midi
