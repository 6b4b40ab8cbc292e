/*
 * Turns each kind of exchange with the instrument into a process object behind the common base
 * pointer, so callers need only its execute, progress and texts. Each function forwards its
 * arguments unchanged, references included, and checks no slot or list. The result is never null,
 * because make_unique throws when memory runs out.
 */
#include "midi/MidiCommunicationProcessFactory.h"

namespace r58417_midi
{
using Process = std::unique_ptr<midi::MidiCommunicationProcess>;

Process MidiCommunicationProcessFactory::createReceiveLibraryProcess (r58417_data::LibraryData& library)
{
    return std::make_unique<ReceiveLibraryProcess> (library);
}

Process MidiCommunicationProcessFactory::createWriteLibraryProcess (r58417_data::LibraryData& library)
{
    return std::make_unique<WriteLibraryProcess> (library);
}

// A temporary list cannot be passed, since the parameter is a non-const reference; the caller
// needs a named vector that stays in place until the process is deleted.
Process MidiCommunicationProcessFactory::createReceiveSelectedProgramProcess (std::vector<int>& numbers, r58417_data::LibraryData& library)
{
    return std::make_unique<ReceiveSelectedProgramProcess> (numbers, library);
}

Process MidiCommunicationProcessFactory::createWriteSelectedProgramProcess (std::vector<int>& numbers, r58417_data::LibraryData& library)
{
    return std::make_unique<WriteSelectedProgramProcess> (numbers, library);
}

// The slot arrives by value, so unlike the scale it can change in the caller afterwards without
// any effect on the process.
Process MidiCommunicationProcessFactory::createReceiveTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale)
{
    return std::make_unique<ReceiveTuneScaleProcess> (slot, scale);
}

Process MidiCommunicationProcessFactory::createTransmitTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale)
{
    return std::make_unique<TransmitTuneScaleProcess> (slot, scale);
}

Process MidiCommunicationProcessFactory::createReceiveTuneOctProcess (int slot, r58417_data::TuneOctData& octave)
{
    return std::make_unique<ReceiveTuneOctProcess> (slot, octave);
}

Process MidiCommunicationProcessFactory::createTransmitTuneOctProcess (int slot, r58417_data::TuneOctData& octave)
{
    return std::make_unique<TransmitTuneOctProcess> (slot, octave);
}

Process MidiCommunicationProcessFactory::createTransmitCurrentProgramProcess (r58417_data::ProgramData& program)
{
    return std::make_unique<TransmitCurrentProgramProcess> (program);
}

Process MidiCommunicationProcessFactory::createTransmitCurrentTuneScaleProcess (r58417_data::TuneScaleData& scale)
{
    return std::make_unique<TransmitCurrentTuneScaleProcess> (scale);
}

Process MidiCommunicationProcessFactory::createTransmitCurrentTuneOctProcess (r58417_data::TuneOctData& octave)
{
    return std::make_unique<TransmitCurrentTuneOctProcess> (octave);
}
} // namespace r58417_midi
