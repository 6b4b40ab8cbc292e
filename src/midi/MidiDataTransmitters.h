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
    ProgramDataTransmitter (CHBWMidi& port, int channel);
    int execute (int programNumber, const r58417_data::ProgramData& program);
};

class GlobalDataTransmitter : public MidiCommunicationTask
{
public:
    GlobalDataTransmitter (CHBWMidi& port, int channel);
    int execute (const juce::MemoryBlock& globalData);
};

class TuneScaleDataTransmitter : public MidiCommunicationTask
{
public:
    TuneScaleDataTransmitter (CHBWMidi& port, int channel);
    int execute (int slot, const r58417_data::TuneScaleData& scale);
};

class TuneOctDataTransmitter : public MidiCommunicationTask
{
public:
    TuneOctDataTransmitter (CHBWMidi& port, int channel);
    int execute (int slot, const r58417_data::TuneOctData& octave);
};

// The three edit-buffer sends.

class CurrentProgramTransmitter : public MidiCommunicationTask
{
public:
    CurrentProgramTransmitter (CHBWMidi& port, int channel);
    int execute (const r58417_data::ProgramData& program);
};

class CurrentTuneScaleTransmitter : public MidiCommunicationTask
{
public:
    CurrentTuneScaleTransmitter (CHBWMidi& port, int channel);
    int execute (const r58417_data::TuneScaleData& scale);
};

class CurrentTuneOctTransmitter : public MidiCommunicationTask
{
public:
    CurrentTuneOctTransmitter (CHBWMidi& port, int channel);
    int execute (const r58417_data::TuneOctData& octave);
};
} // namespace r58417_midi
