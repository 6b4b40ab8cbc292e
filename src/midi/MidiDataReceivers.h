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
    ProgramDataReceiver (CHBWMidi& port, int channel);
    int execute (int programNumber);
    const r58417_data::ProgramData& getProgramData() const noexcept { return program; }

private:
    r58417_data::ProgramData program;
};

// Requests the 96-byte global block.
class GlobalDataReceiver : public MidiCommunicationTask
{
public:
    GlobalDataReceiver (CHBWMidi& port, int channel);
    int execute();
    const juce::MemoryBlock& getGlobalData() const noexcept { return globalData; }

private:
    juce::MemoryBlock globalData;
};

// Requests one stored user scale (slot 0 to 5).
class TuneScaleDataReceiver : public MidiCommunicationTask
{
public:
    TuneScaleDataReceiver (CHBWMidi& port, int channel);
    int execute (int slot);
    const r58417_data::TuneScaleData& getTuneScaleData() const noexcept { return scale; }

private:
    r58417_data::TuneScaleData scale;
};

// Requests one stored user octave (slot 0 to 5).
class TuneOctDataReceiver : public MidiCommunicationTask
{
public:
    TuneOctDataReceiver (CHBWMidi& port, int channel);
    int execute (int slot);
    const r58417_data::TuneOctData& getTuneOctData() const noexcept { return octave; }

private:
    r58417_data::TuneOctData octave;
};
} // namespace r58417_midi
