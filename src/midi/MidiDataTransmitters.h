/*
 * Declares the senders that give one dump to the instrument and report its answer as a result
 * code. They inherit the constructor and the listening to the port from MidiCommunicationTask.
 * They keep no copy of what they send, so one object can send several dumps in turn.
 */
#pragma once

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationTask.h"

namespace r58417_midi
{
// Each sends one dump and waits for the instrument's acknowledgement.

class ProgramDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute (int programNumber, const r58417_data::ProgramData& program);
};

class GlobalDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute (const juce::MemoryBlock& globalData);
};

// A user scale or user octave into slot 0 to 5.
template <class Tune>
class TuneDataTransmitterOf : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    // Blocks the calling thread until the answer comes or the write time-out has passed.
    int execute (int slot, const Tune& tune);
};

using TuneScaleDataTransmitter = TuneDataTransmitterOf<r58417_data::TuneScaleData>;
using TuneOctDataTransmitter = TuneDataTransmitterOf<r58417_data::TuneOctData>;

// The three edit-buffer sends.

class CurrentProgramTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    // Takes no program number, because the edit buffer is not a numbered place.
    int execute (const r58417_data::ProgramData& program);
};

// Serves both tunings through the aliases below; the bodies are instantiated in the source file
// for those two types only.
template <class Tune>
class CurrentTuneTransmitterOf : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute (const Tune& tune);
};

using CurrentTuneScaleTransmitter = CurrentTuneTransmitterOf<r58417_data::TuneScaleData>;
using CurrentTuneOctTransmitter = CurrentTuneTransmitterOf<r58417_data::TuneOctData>;
} // namespace r58417_midi
