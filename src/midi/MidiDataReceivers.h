#pragma once

#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationTask.h"

namespace r58417_midi
{
// Requests one program dump and keeps the received record.
class ProgramDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute (int programNumber);
    const r58417_data::ProgramData& getProgramData() const noexcept { return program; }

private:
    r58417_data::ProgramData program;
};

// Requests the 96-byte global block.
class GlobalDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute();
    const juce::MemoryBlock& getGlobalData() const noexcept { return globalData; }

private:
    juce::MemoryBlock globalData;
};

// Requests one stored user scale or user octave (slot 0 to 5) and keeps the received record.
template <class Tune>
class TuneDataReceiverOf : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int execute (int slot);
    const Tune& getTuneData() const noexcept { return tune; }

private:
    Tune tune;
};

class TuneScaleDataReceiver : public TuneDataReceiverOf<r58417_data::TuneScaleData>
{
public:
    using TuneDataReceiverOf::TuneDataReceiverOf;
    const r58417_data::TuneScaleData& getTuneScaleData() const noexcept { return getTuneData(); }
};

class TuneOctDataReceiver : public TuneDataReceiverOf<r58417_data::TuneOctData>
{
public:
    using TuneDataReceiverOf::TuneDataReceiverOf;
    const r58417_data::TuneOctData& getTuneOctData() const noexcept { return getTuneData(); }
};
} // namespace r58417_midi
