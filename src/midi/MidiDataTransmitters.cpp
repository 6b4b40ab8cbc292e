/*
 * Sends single dumps: each execute builds the message for the task's channel and leaves sending,
 * waiting and the result code to sendDump. Numbered dumps and the global block wait up to 3
 * seconds for the answer, edit-buffer sends up to 5.
 */
#include "midi/MidiDataTransmitters.h"

#include "midi/SysExGenerator.h"
#include "midi/TuneMessages.h"

namespace r58417_midi
{
int ProgramDataTransmitter::execute (int programNumber, const r58417_data::ProgramData& program)
{
    return sendDump (SysExGenerator (channel).createProgramDump (programNumber, program), writeTimeoutMilliseconds);
}

int GlobalDataTransmitter::execute (const juce::MemoryBlock& globalData)
{
    return sendDump (SysExGenerator (channel).createGlobalDump (globalData), writeTimeoutMilliseconds);
}

template <class Tune>
int TuneDataTransmitterOf<Tune>::execute (int slot, const Tune& tune)
{
    // messagesOf selects the generator's member function by tune type. The outer parentheses are
    // needed because a call binds tighter than the .* operator.
    return sendDump ((SysExGenerator (channel).*messagesOf (tune).createDump) (slot, tune), writeTimeoutMilliseconds);
}

int CurrentProgramTransmitter::execute (const r58417_data::ProgramData& program)
{
    return sendDump (SysExGenerator (channel).createCurrentProgramDump (program), editBufferTimeoutMilliseconds);
}

template <class Tune>
int CurrentTuneTransmitterOf<Tune>::execute (const Tune& tune)
{
    return sendDump ((SysExGenerator (channel).*messagesOf (tune).createCurrentDump) (tune), editBufferTimeoutMilliseconds);
}

// A further tune type needs its own lines here, or its execute will not link.
template class TuneDataTransmitterOf<r58417_data::TuneScaleData>;
template class TuneDataTransmitterOf<r58417_data::TuneOctData>;
template class CurrentTuneTransmitterOf<r58417_data::TuneScaleData>;
template class CurrentTuneTransmitterOf<r58417_data::TuneOctData>;
} // namespace r58417_midi
