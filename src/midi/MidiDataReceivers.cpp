/*
 * Fetches single dumps: each execute builds the request for the task's channel, lets requestDump
 * send it and wait, and stores the payload only on success. After any other result the object
 * still holds its earlier data.
 */
#include "midi/MidiDataReceivers.h"

#include "midi/SysExGenerator.h"
#include "midi/TuneMessages.h"

namespace r58417_midi
{
int ProgramDataReceiver::execute (int programNumber)
{
    return requestDump (SysExGenerator (channel).createProgramDumpRequest (programNumber), AnalyzedInformation::ProgramDataDump,
                        programNumber, [this] (const juce::MemoryBlock& dump) { program.setProgramBinaryFromMemory (dump); });
}

int GlobalDataReceiver::execute()
{
    return requestDump (SysExGenerator (channel).createGlobalDumpRequest(), AnalyzedInformation::GlobalDataDump, anyValue,
                        [this] (const juce::MemoryBlock& dump) { globalData = dump; });
}

template <class Tune>
int TuneDataReceiverOf<Tune>::execute (int slot)
{
    const auto& messages = messagesOf (tune);
    // The slot serves twice, in the request and as the expected value, so a late dump of another
    // slot is not stored.
    return requestDump ((SysExGenerator (channel).*messages.createDumpRequest) (slot), messages.dumpKind, slot,
                        [this] (const juce::MemoryBlock& dump) { tune.setBinaryFromMemory (dump); });
}

// The body of execute is visible only in this source, so each tune type used elsewhere needs an
// instantiation here.
template class TuneDataReceiverOf<r58417_data::TuneScaleData>;
template class TuneDataReceiverOf<r58417_data::TuneOctData>;
} // namespace r58417_midi
