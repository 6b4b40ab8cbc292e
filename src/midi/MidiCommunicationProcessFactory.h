/*
 * Offers one static creator for each exchange with the instrument, from the whole library down to
 * a single scale or octave. All hand over sole ownership through the base type, whose virtual
 * destructor lets the caller delete a process without knowing its concrete class. The work is done
 * in the process's execute, which MidiCommunicationThread calls on a worker thread.
 */
#pragma once

#include "midi/InstrumentCommunicationProcesses.h"

#include <memory>
#include <vector>

namespace r58417_midi
{
// Creates the exchanges with the instrument. Each process keeps references to the objects it is
// given, which must outlive it; the caller owns the process.
class MidiCommunicationProcessFactory
{
public:
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveLibraryProcess (r58417_data::LibraryData& library);
    // The library is a writable reference here too, so a const library cannot be passed even for a
    // write.
    static std::unique_ptr<midi::MidiCommunicationProcess> createWriteLibraryProcess (r58417_data::LibraryData& library);
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveSelectedProgramProcess (std::vector<int>& programNumbers, r58417_data::LibraryData& library);
    static std::unique_ptr<midi::MidiCommunicationProcess> createWriteSelectedProgramProcess (std::vector<int>& programNumbers, r58417_data::LibraryData& library);
    // Slots run from 0 to 5 and are not checked here.
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale);
    static std::unique_ptr<midi::MidiCommunicationProcess> createTransmitTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale);
    static std::unique_ptr<midi::MidiCommunicationProcess> createReceiveTuneOctProcess (int slot, r58417_data::TuneOctData& octave);
    static std::unique_ptr<midi::MidiCommunicationProcess> createTransmitTuneOctProcess (int slot, r58417_data::TuneOctData& octave);
    static std::unique_ptr<midi::MidiCommunicationProcess> createTransmitCurrentProgramProcess (r58417_data::ProgramData& program);
    static std::unique_ptr<midi::MidiCommunicationProcess> createTransmitCurrentTuneScaleProcess (r58417_data::TuneScaleData& scale);
    static std::unique_ptr<midi::MidiCommunicationProcess> createTransmitCurrentTuneOctProcess (r58417_data::TuneOctData& octave);
};
} // namespace r58417_midi
