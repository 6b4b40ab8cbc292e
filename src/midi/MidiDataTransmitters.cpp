#include "midi/MidiDataTransmitters.h"

#include "midi/SysExGenerator.h"

namespace r58417_midi
{
namespace
{
const std::vector<int> acknowledgementKinds { AnalyzedInformation::Broken, AnalyzedInformation::Ack, AnalyzedInformation::Nak };
}

ProgramDataTransmitter::ProgramDataTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int ProgramDataTransmitter::execute (int programNumber, const r58417_data::ProgramData& program)
{
    send (SysExGenerator (channel).createProgramDump (programNumber, program));
    return getTransmitResult (waitForReply (acknowledgementKinds, writeTimeoutMilliseconds));
}

GlobalDataTransmitter::GlobalDataTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int GlobalDataTransmitter::execute (const juce::MemoryBlock& globalData)
{
    send (SysExGenerator (channel).createGlobalDump (globalData));
    return getTransmitResult (waitForReply (acknowledgementKinds, writeTimeoutMilliseconds));
}

TuneScaleDataTransmitter::TuneScaleDataTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int TuneScaleDataTransmitter::execute (int slot, const r58417_data::TuneScaleData& scale)
{
    send (SysExGenerator (channel).createTuneScaleDump (slot, scale));
    return getTransmitResult (waitForReply (acknowledgementKinds, writeTimeoutMilliseconds));
}

TuneOctDataTransmitter::TuneOctDataTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int TuneOctDataTransmitter::execute (int slot, const r58417_data::TuneOctData& octave)
{
    send (SysExGenerator (channel).createTuneOctDump (slot, octave));
    return getTransmitResult (waitForReply (acknowledgementKinds, writeTimeoutMilliseconds));
}

CurrentProgramTransmitter::CurrentProgramTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int CurrentProgramTransmitter::execute (const r58417_data::ProgramData& program)
{
    send (SysExGenerator (channel).createCurrentProgramDump (program));
    return getTransmitResult (waitForReply (acknowledgementKinds, editBufferTimeoutMilliseconds));
}

CurrentTuneScaleTransmitter::CurrentTuneScaleTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int CurrentTuneScaleTransmitter::execute (const r58417_data::TuneScaleData& scale)
{
    send (SysExGenerator (channel).createCurrentTuneScaleDump (scale));
    return getTransmitResult (waitForReply (acknowledgementKinds, editBufferTimeoutMilliseconds));
}

CurrentTuneOctTransmitter::CurrentTuneOctTransmitter (CHBWMidi& p, int c) : MidiCommunicationTask (p, c) {}

int CurrentTuneOctTransmitter::execute (const r58417_data::TuneOctData& octave)
{
    send (SysExGenerator (channel).createCurrentTuneOctDump (octave));
    return getTransmitResult (waitForReply (acknowledgementKinds, editBufferTimeoutMilliseconds));
}
} // namespace r58417_midi
