#include "midi/MidiDataReceivers.h"

#include "midi/CommunicationResult.h"
#include "midi/SysExGenerator.h"

namespace r58417_midi
{
ProgramDataReceiver::ProgramDataReceiver (CHBWMidi& portToUse, int channelToUse)
    : MidiCommunicationTask (portToUse, channelToUse)
{
}

int ProgramDataReceiver::execute (int programNumber)
{
    send (SysExGenerator (channel).createProgramDumpRequest (programNumber));
    const auto reply = waitForReply ({ AnalyzedInformation::Broken, AnalyzedInformation::ProgramDataDump, AnalyzedInformation::Nak },
                                     dumpRequestTimeoutMilliseconds, programNumber);
    const auto result = getReceiveResult (reply, AnalyzedInformation::ProgramDataDump);
    if (result == communicationNoError)
        program.setProgramBinaryFromMemory (reply.getData());
    return result;
}

GlobalDataReceiver::GlobalDataReceiver (CHBWMidi& portToUse, int channelToUse)
    : MidiCommunicationTask (portToUse, channelToUse)
{
}

int GlobalDataReceiver::execute()
{
    send (SysExGenerator (channel).createGlobalDumpRequest());
    const auto reply = waitForReply ({ AnalyzedInformation::Broken, AnalyzedInformation::GlobalDataDump, AnalyzedInformation::Nak },
                                     dumpRequestTimeoutMilliseconds);
    const auto result = getReceiveResult (reply, AnalyzedInformation::GlobalDataDump);
    if (result == communicationNoError)
        globalData = reply.getData();
    return result;
}

TuneScaleDataReceiver::TuneScaleDataReceiver (CHBWMidi& portToUse, int channelToUse)
    : MidiCommunicationTask (portToUse, channelToUse)
{
}

int TuneScaleDataReceiver::execute (int slot)
{
    send (SysExGenerator (channel).createTuneScaleDumpRequest (slot));
    const auto reply = waitForReply ({ AnalyzedInformation::Broken, AnalyzedInformation::TuneScaleDataDump, AnalyzedInformation::Nak },
                                     dumpRequestTimeoutMilliseconds, slot);
    const auto result = getReceiveResult (reply, AnalyzedInformation::TuneScaleDataDump);
    if (result == communicationNoError)
        scale.setTuneScaleBinaryFromMemory (reply.getData());
    return result;
}

TuneOctDataReceiver::TuneOctDataReceiver (CHBWMidi& portToUse, int channelToUse)
    : MidiCommunicationTask (portToUse, channelToUse)
{
}

int TuneOctDataReceiver::execute (int slot)
{
    send (SysExGenerator (channel).createTuneOctDumpRequest (slot));
    const auto reply = waitForReply ({ AnalyzedInformation::Broken, AnalyzedInformation::TuneOctDataDump, AnalyzedInformation::Nak },
                                     dumpRequestTimeoutMilliseconds, slot);
    const auto result = getReceiveResult (reply, AnalyzedInformation::TuneOctDataDump);
    if (result == communicationNoError)
        octave.setTuneOctBinaryFromMemory (reply.getData());
    return result;
}
} // namespace r58417_midi
