#include "midi/InstrumentCommunicationProcesses.h"

#include "data/CHBWResource.h"
#include "midi/CommunicationResult.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiCommunicationMessages.h"
#include "midi/MidiDataReceivers.h"
#include "midi/MidiDataTransmitters.h"
#include "midi/MidiDeviceManager.h"

namespace r58417_midi
{
namespace
{
constexpr int numPrograms = 200;
constexpr int numSlots = 6;
constexpr int numFavorites = 8;
constexpr int favoritesOffset = 64; // bytes 64 to 71 of the global block

// Progress after item index of count, computed in floating point.
float progressOf (int index, int count)
{
    return count > 0 ? (float) index / (float) count : 0.0f;
}
} // namespace

InstrumentCommunicationProcess::InstrumentCommunicationProcess (const char* titleKeyToUse, const char* statusKeyToUse,
                                                                bool isCancelableProcess)
    : titleKey (titleKeyToUse), statusKey (statusKeyToUse), cancelable (isCancelableProcess)
{
}

juce::String InstrumentCommunicationProcess::getTitle() const
{
    return getLocalizedText (titleKey);
}

int InstrumentCommunicationProcess::fail (int resultCode)
{
    setStatusMessage (getCommunicationMessage (resultCode));
    setDetailMessage (getCommunicationDetailMessage (resultCode));
    return resultCode;
}

int InstrumentCommunicationProcess::cancelled()
{
    setStatusMessage (getCommunicationMessage (communicationCanceled));
    return communicationCanceled;
}

int InstrumentCommunicationProcess::execute()
{
    setProgress (0.0f);
    setStatusMessage (getLocalizedText (statusKey));
    setDetailMessage ({});

    auto& port = midi::MidiDeviceManager::getInstance()->getMidi();
    int channel = 0;
    {
        DeviceInquiry inquiry (port);
        if (const auto result = inquiry.execute(); result != communicationNoError)
            return fail (result);
        channel = inquiry.getDeviceChannel();
    }

    return run (port, channel);
}

//==============================================================================
ReceiveLibraryProcess::ReceiveLibraryProcess (r58417_data::LibraryData& libraryToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true),
      library (libraryToFill)
{
}

int ReceiveLibraryProcess::run (CHBWMidi& port, int channel)
{
    {
        ProgramDataReceiver receiver (port, channel);
        for (int i = 0; i < numPrograms && ! isCancelled(); ++i)
        {
            if (const auto result = receiver.execute (i); result != communicationNoError)
                return fail (result);
            library.getProgramData (i) = receiver.getProgramData();
            setProgress (progressOf (i, numPrograms));
        }
    }

    if (isCancelled())
        return cancelled();

    {
        GlobalDataReceiver receiver (port, channel);
        if (const auto result = receiver.execute(); result != communicationNoError)
            return fail (result);
        const auto& block = receiver.getGlobalData();
        for (int k = 0; k < numFavorites; ++k)
            library.getFavoriteData().setFavorite (0, k, (int) (juce::uint8) block[favoritesOffset + k]);
    }

    {
        TuneScaleDataReceiver receiver (port, channel);
        for (int s = 0; s < numSlots && ! isCancelled(); ++s)
        {
            if (const auto result = receiver.execute (s); result != communicationNoError)
                return fail (result);
            library.getTuneScaleData (s) = receiver.getTuneScaleData();
            setProgress (progressOf (s, numSlots));
        }
        setProgress (1.0f);
    }

    {
        TuneOctDataReceiver receiver (port, channel);
        for (int s = 0; s < numSlots && ! isCancelled(); ++s)
        {
            if (const auto result = receiver.execute (s); result != communicationNoError)
                return fail (result);
            library.getTuneOctData (s) = receiver.getTuneOctData();
            setProgress (progressOf (s, numSlots));
        }
        setProgress (1.0f);
    }

    return isCancelled() ? cancelled() : communicationNoError;
}

//==============================================================================
WriteLibraryProcess::WriteLibraryProcess (r58417_data::LibraryData& libraryToWrite)
    : InstrumentCommunicationProcess ("ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true),
      library (libraryToWrite)
{
}

int WriteLibraryProcess::run (CHBWMidi& port, int channel)
{
    {
        ProgramDataTransmitter transmitter (port, channel);
        for (int i = 0; i < numPrograms && ! isCancelled(); ++i)
        {
            if (const auto result = transmitter.execute (i, library.getProgramData (i)); result != communicationNoError)
                return fail (result);
            setProgress (progressOf (i, numPrograms));
        }
    }

    // The instrument's own global settings are read even after a cancel, and written back with
    // only the favourites replaced.
    juce::MemoryBlock globalBlock;
    {
        GlobalDataReceiver receiver (port, channel);
        if (const auto result = receiver.execute(); result != communicationNoError)
            return fail (result);
        globalBlock = receiver.getGlobalData();
    }

    if (isCancelled())
        return cancelled();

    for (int k = 0; k < numFavorites; ++k)
        globalBlock[favoritesOffset + k] = (char) (library.getFavoriteData().getFavorite (0, k) & 0xff);

    {
        GlobalDataTransmitter transmitter (port, channel);
        if (const auto result = transmitter.execute (globalBlock); result != communicationNoError)
            return fail (result);
    }

    {
        TuneScaleDataTransmitter transmitter (port, channel);
        for (int s = 0; s < numSlots && ! isCancelled(); ++s)
        {
            if (const auto result = transmitter.execute (s, library.getTuneScaleData (s)); result != communicationNoError)
                return fail (result);
            setProgress (progressOf (s, numSlots));
        }
    }

    {
        TuneOctDataTransmitter transmitter (port, channel);
        for (int s = 0; s < numSlots && ! isCancelled(); ++s)
        {
            if (const auto result = transmitter.execute (s, library.getTuneOctData (s)); result != communicationNoError)
                return fail (result);
            setProgress (progressOf (s, numSlots));
        }
    }

    return isCancelled() ? cancelled() : communicationNoError;
}

//==============================================================================
ReceiveSelectedProgramProcess::ReceiveSelectedProgramProcess (std::vector<int>& numbers, r58417_data::LibraryData& libraryToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveSelectedProgramTitle", "CommunicationProcessReceiveSelectedProgram", true),
      programNumbers (numbers), library (libraryToFill)
{
}

int ReceiveSelectedProgramProcess::run (CHBWMidi& port, int channel)
{
    ProgramDataReceiver receiver (port, channel);
    const int count = (int) programNumbers.size();
    for (int i = 0; i < count && ! isCancelled(); ++i)
    {
        const int number = programNumbers[(size_t) i];
        if (const auto result = receiver.execute (number); result != communicationNoError)
            return fail (result);
        library.getProgramData (number) = receiver.getProgramData();
        setProgress (progressOf (i, count));
    }

    return isCancelled() ? cancelled() : communicationNoError;
}

WriteSelectedProgramProcess::WriteSelectedProgramProcess (std::vector<int>& numbers, r58417_data::LibraryData& libraryToWrite)
    : InstrumentCommunicationProcess ("ConnectionWriteSelectedProgramTitle", "CommunicationProcessWriteSelectedProgram", true),
      programNumbers (numbers), library (libraryToWrite)
{
}

int WriteSelectedProgramProcess::run (CHBWMidi& port, int channel)
{
    ProgramDataTransmitter transmitter (port, channel);
    const int count = (int) programNumbers.size();
    for (int i = 0; i < count && ! isCancelled(); ++i)
    {
        const int number = programNumbers[(size_t) i];
        if (const auto result = transmitter.execute (number, library.getProgramData (number)); result != communicationNoError)
            return fail (result);
        setProgress (progressOf (i, count));
    }

    return isCancelled() ? cancelled() : communicationNoError;
}

//==============================================================================
ReceiveTuneScaleProcess::ReceiveTuneScaleProcess (int slotToUse, r58417_data::TuneScaleData& scaleToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveTuneScaleTitle", "CommunicationProcessReceiveSelectedScale", false),
      slot (slotToUse), scale (scaleToFill)
{
}

int ReceiveTuneScaleProcess::run (CHBWMidi& port, int channel)
{
    TuneScaleDataReceiver receiver (port, channel);
    if (const auto result = receiver.execute (slot); result != communicationNoError)
        return fail (result);
    scale = receiver.getTuneScaleData();
    return communicationNoError;
}

TransmitTuneScaleProcess::TransmitTuneScaleProcess (int slotToUse, r58417_data::TuneScaleData& scaleToWrite)
    : InstrumentCommunicationProcess ("ConnectionWriteTuneScaleTitle", "CommunicationProcessWriteSelectedScale", false),
      slot (slotToUse), scale (scaleToWrite)
{
}

int TransmitTuneScaleProcess::run (CHBWMidi& port, int channel)
{
    TuneScaleDataTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (slot, scale); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}

ReceiveTuneOctProcess::ReceiveTuneOctProcess (int slotToUse, r58417_data::TuneOctData& octaveToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveTuneOctTitle", "CommunicationProcessReceiveSelectedOctave", false),
      slot (slotToUse), octave (octaveToFill)
{
}

int ReceiveTuneOctProcess::run (CHBWMidi& port, int channel)
{
    TuneOctDataReceiver receiver (port, channel);
    if (const auto result = receiver.execute (slot); result != communicationNoError)
        return fail (result);
    octave = receiver.getTuneOctData();
    return communicationNoError;
}

TransmitTuneOctProcess::TransmitTuneOctProcess (int slotToUse, r58417_data::TuneOctData& octaveToWrite)
    : InstrumentCommunicationProcess ("ConnectionWriteTuneOctTitle", "CommunicationProcessWriteSelectedOctave", false),
      slot (slotToUse), octave (octaveToWrite)
{
}

int TransmitTuneOctProcess::run (CHBWMidi& port, int channel)
{
    TuneOctDataTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (slot, octave); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}

//==============================================================================
TransmitCurrentProgramProcess::TransmitCurrentProgramProcess (r58417_data::ProgramData& programToSend)
    : InstrumentCommunicationProcess ("ConnectionTransmitCurrentProgramTitle", "CommunicationProcessTransmitCurrentProgram", false),
      program (programToSend)
{
}

int TransmitCurrentProgramProcess::run (CHBWMidi& port, int channel)
{
    CurrentProgramTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (program); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}

TransmitCurrentTuneScaleProcess::TransmitCurrentTuneScaleProcess (r58417_data::TuneScaleData& scaleToSend)
    : InstrumentCommunicationProcess ("ConnectionTransmitCurrentTuneScaleTitle", "CommunicationProcessTransmitCurrentTuneScale", false),
      scale (scaleToSend)
{
}

int TransmitCurrentTuneScaleProcess::run (CHBWMidi& port, int channel)
{
    CurrentTuneScaleTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (scale); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}

TransmitCurrentTuneOctProcess::TransmitCurrentTuneOctProcess (r58417_data::TuneOctData& octaveToSend)
    : InstrumentCommunicationProcess ("ConnectionTransmitCurrentTuneOctTitle", "CommunicationProcessTransmitCurrentTuneOct", false),
      octave (octaveToSend)
{
}

int TransmitCurrentTuneOctProcess::run (CHBWMidi& port, int channel)
{
    CurrentTuneOctTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (octave); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}
} // namespace r58417_midi
