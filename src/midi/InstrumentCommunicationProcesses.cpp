/*
 * Runs the exchanges with the instrument: the whole library, selected programs, one tuning or the
 * current program. execute() is the fixed frame: it resets progress and texts, lets a Device
 * Inquiry find the channel and then calls the subclass's run(). Each run() makes receivers or
 * transmitters for that port and channel and moves data into or out of objects held by reference,
 * which must outlive the process. A failed transaction ends the run through fail(), while the
 * loops look for a cancel between transactions.
 */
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
    // The cast comes before the division: 50 of 200 gives 0.25, where integer division would give
    // 0. A count of 0 gives 0 instead of dividing by zero.
    return count > 0 ? (float) index / (float) count : 0.0f;
}

// These are resource keys, not texts; getTitle() and execute() look the texts up when they are
// called.
struct ProcessKeys
{
    const char* title;
    const char* status;
};

// The title and status keys of the exchanges of one user scale or octave, by TuneExchange.
using TuneExchangeKeys = ProcessKeys[3];

// The order must follow TuneExchange, because keysOf() uses the enum value as the index:
// sendCurrent is 2 and picks the third pair.
const TuneExchangeKeys tuneScaleKeys { { "ConnectionReceiveTuneScaleTitle", "CommunicationProcessReceiveSelectedScale" },
                                       { "ConnectionWriteTuneScaleTitle", "CommunicationProcessWriteSelectedScale" },
                                       { "ConnectionTransmitCurrentTuneScaleTitle", "CommunicationProcessTransmitCurrentTuneScale" } };
const TuneExchangeKeys tuneOctKeys { { "ConnectionReceiveTuneOctTitle", "CommunicationProcessReceiveSelectedOctave" },
                                     { "ConnectionWriteTuneOctTitle", "CommunicationProcessWriteSelectedOctave" },
                                     { "ConnectionTransmitCurrentTuneOctTitle", "CommunicationProcessTransmitCurrentTuneOct" } };

// The unnamed tuning parameter only selects the overload, so the TuneExchangeProcess constructor
// reaches the right table through its Tune type. A further tuning type needs its own overload.
const ProcessKeys& keysOf (const r58417_data::TuneScaleData&, TuneExchange exchange) { return tuneScaleKeys[(int) exchange]; }
const ProcessKeys& keysOf (const r58417_data::TuneOctData&, TuneExchange exchange) { return tuneOctKeys[(int) exchange]; }
} // namespace

// The key pointers are stored without copying the characters, so they must stay valid as long as
// the process; the callers here pass string literals.
InstrumentCommunicationProcess::InstrumentCommunicationProcess (const char* titleKeyToUse, const char* statusKeyToUse,
                                                                bool isCancelableProcess)
    : titleKey (titleKeyToUse), statusKey (statusKeyToUse), cancelable (isCancelableProcess)
{
    // The worker that runs the process looks texts up and talks through the device manager's port;
    // both exist before it starts, made here on the thread that makes the process.
    CHBWResource::getInstance();
    midi::MidiDeviceManager::getInstance();
}

juce::String InstrumentCommunicationProcess::getTitle() const
{
    return getLocalizedText (titleKey);
}

// A code outside the known range sets both texts to empty strings, since the lookups return those
// for it.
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
    // Cleared here because cancelled() leaves the detail alone; the error detail of an earlier run
    // would otherwise stand beside the cancel text.
    setDetailMessage ({});

    auto& port = midi::MidiDeviceManager::getInstance()->getMidi();
    int channel = 0;
    {
        // The inner scope destroys the inquiry before run() makes its own tasks on the same port;
        // only the channel is carried over.
        DeviceInquiry inquiry (port);
        // No answer (3) or another device (4) ends the process here, before run() has moved any
        // data.
        if (const auto result = inquiry.execute(); result != communicationNoError)
            return fail (result);
        channel = inquiry.getDeviceChannel();
    }

    return run (port, channel);
}

// A cancel ends the loop early but still returns communicationNoError, so a caller must ask
// isCancelled() before it takes 0 for a complete pass. Once a step fails, the later slots are not
// tried.
template <class Step>
int InstrumentCommunicationProcess::forEachTuneSlot (Step&& step)
{
    for (int slot = 0; slot < numSlots && ! isCancelled(); ++slot)
    {
        if (const auto result = step (slot); result != communicationNoError)
            return fail (result);
        // The fraction covers these six slots alone, so it starts again at 0 for each kind of
        // tuning; slot 3 gives 0.5.
        setProgress (progressOf (slot, numSlots));
    }
    return communicationNoError;
}

//==============================================================================
ReceiveLibraryProcess::ReceiveLibraryProcess (r58417_data::LibraryData& libraryToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true),
      library (libraryToFill)
{
}

// The order is programs, favourites, user scales, user octaves. Each item goes into the library as
// soon as its transaction succeeds, so a failure or cancel leaves the library partly updated.
int ReceiveLibraryProcess::run (CHBWMidi& port, int channel)
{
    {
        ProgramDataReceiver receiver (port, channel);
        for (int i = 0; i < numPrograms && ! isCancelled(); ++i)
        {
            if (const auto result = receiver.execute (i); result != communicationNoError)
                return fail (result);
            // Reached only after a successful transaction; a failed one leaves the library's
            // program as it was.
            library.getProgramData (i) = receiver.getProgramData();
            setProgress (progressOf (i, numPrograms));
        }
    }

    // The program loop ends silently on a cancel, so the flag is checked here, before the global
    // block is requested.
    if (isCancelled())
        return cancelled();

    {
        GlobalDataReceiver receiver (port, channel);
        if (const auto result = receiver.execute(); result != communicationNoError)
            return fail (result);
        const auto& block = receiver.getGlobalData();
        // The step through juce::uint8 keeps bytes above 127 positive where char is signed: 0xC7
        // becomes 199, not -57. The block must hold at least 72 bytes for these reads.
        for (int k = 0; k < numFavorites; ++k)
            library.getFavoriteData().setFavorite (0, k, (int) (juce::uint8) block[favoritesOffset + k]);
    }

    // The texts of a failure were already set inside forEachTuneSlot(), so the code is passed on
    // without another fail().
    if (const auto result = receiveTunes<r58417_data::TuneScaleData> (port, channel); result != communicationNoError)
        return result;
    if (const auto result = receiveTunes<r58417_data::TuneOctData> (port, channel); result != communicationNoError)
        return result;

    // A cancel during the tunings comes back as 0 from receiveTunes(), so the flag decides. One
    // that arrives after the last slot is also reported as a cancel.
    return isCancelled() ? cancelled() : communicationNoError;
}

template <class Tune>
int ReceiveLibraryProcess::receiveTunes (CHBWMidi& port, int channel)
{
    // One receiver serves all the slots, so its tuning is copied out after each transaction,
    // before the next one starts.
    TuneDataReceiverOf<Tune> receiver (port, channel);
    const auto result = forEachTuneSlot ([&] (int slot)
    {
        const auto received = receiver.execute (slot);
        if (received == communicationNoError)
            library.getTune<Tune> (slot) = receiver.getTuneData();
        // The plain code goes back to forEachTuneSlot(), which stops on an error and sets the
        // texts.
        return received;
    });
    // The last slot reports 5 of 6, about 0.83, so the end of the pass is set separately.
    if (result == communicationNoError)
        setProgress (1.0f);
    return result;
}

//==============================================================================
WriteLibraryProcess::WriteLibraryProcess (r58417_data::LibraryData& libraryToWrite)
    : InstrumentCommunicationProcess ("ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true),
      library (libraryToWrite)
{
}

// Programs are written first, then the global block, then the tunings. Nothing here undoes
// finished transactions, so after a failure or cancel the programs already sent stay sent.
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
        // Copied because the block is changed and sent after this receiver is gone.
        globalBlock = receiver.getGlobalData();
    }

    // This is the last check in this method before the global block is written; a later cancel is
    // next seen in the tuning loops.
    if (isCancelled())
        return cancelled();

    // Favourite k goes to byte 64 + k. The mask keeps the low eight bits, so 199 is stored as
    // 0xC7, the reverse of the conversion in ReceiveLibraryProcess::run().
    for (int k = 0; k < numFavorites; ++k)
        globalBlock[favoritesOffset + k] = (char) (library.getFavoriteData().getFavorite (0, k) & 0xff);

    {
        GlobalDataTransmitter transmitter (port, channel);
        if (const auto result = transmitter.execute (globalBlock); result != communicationNoError)
            return fail (result);
    }

    if (const auto result = writeTunes<r58417_data::TuneScaleData> (port, channel); result != communicationNoError)
        return result;
    if (const auto result = writeTunes<r58417_data::TuneOctData> (port, channel); result != communicationNoError)
        return result;

    return isCancelled() ? cancelled() : communicationNoError;
}

template <class Tune>
int WriteLibraryProcess::writeTunes (CHBWMidi& port, int channel)
{
    TuneDataTransmitterOf<Tune> transmitter (port, channel);
    // Capturing by reference is sound because forEachTuneSlot() calls the step before it returns
    // and does not keep it.
    return forEachTuneSlot ([&] (int slot) { return transmitter.execute (slot, library.getTune<Tune> (slot)); });
}

//==============================================================================
ReceiveSelectedProgramProcess::ReceiveSelectedProgramProcess (std::vector<int>& numbers, r58417_data::LibraryData& libraryToFill)
    : InstrumentCommunicationProcess ("ConnectionReceiveSelectedProgramTitle", "CommunicationProcessReceiveSelectedProgram", true),
      programNumbers (numbers), library (libraryToFill)
{
}

// The list is read when the process runs, not when it is made. An empty list does no transaction
// after the inquiry and returns 0, and a number listed twice is received twice.
int ReceiveSelectedProgramProcess::run (CHBWMidi& port, int channel)
{
    ProgramDataReceiver receiver (port, channel);
    // The count is taken once, so the list must not shrink while the loop runs.
    const int count = (int) programNumbers.size();
    for (int i = 0; i < count && ! isCancelled(); ++i)
    {
        const int number = programNumbers[(size_t) i];
        if (const auto result = receiver.execute (number); result != communicationNoError)
            return fail (result);
        // The same number addresses the instrument and the library, so a program keeps its place
        // whatever its position in the list.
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

// Mirrors ReceiveSelectedProgramProcess::run() in the other direction: the library is only read,
// and the programs go out in list order until the first failure or a cancel.
int WriteSelectedProgramProcess::run (CHBWMidi& port, int channel)
{
    ProgramDataTransmitter transmitter (port, channel);
    const int count = (int) programNumbers.size();
    for (int i = 0; i < count && ! isCancelled(); ++i)
    {
        const int number = programNumbers[(size_t) i];
        if (const auto result = transmitter.execute (number, library.getProgramData (number)); result != communicationNoError)
            return fail (result);
        // Progress follows the position in the list, not the program number: index 1 of 4 gives
        // 0.25.
        setProgress (progressOf (i, count));
    }

    return isCancelled() ? cancelled() : communicationNoError;
}

//==============================================================================
template <class Tune, TuneExchange exchange>
TuneExchangeProcess<Tune, exchange>::TuneExchangeProcess (int slotToUse, Tune& tuneToUse)
    : InstrumentCommunicationProcess (keysOf (tuneToUse, exchange).title, keysOf (tuneToUse, exchange).status, false),
      slot (slotToUse), tune (tuneToUse)
{
}

// The exchange is chosen at compile time, so each instantiation contains just its own branch and
// needs only that branch's receiver or transmitter.
template <class Tune, TuneExchange exchange>
int TuneExchangeProcess<Tune, exchange>::run (CHBWMidi& port, int channel)
{
    int result = communicationNoError;
    if constexpr (exchange == TuneExchange::receive)
    {
        TuneDataReceiverOf<Tune> receiver (port, channel);
        result = receiver.execute (slot);
        // Assigned only on success, so a failed receive leaves the caller's tuning unchanged.
        if (result == communicationNoError)
            tune = receiver.getTuneData();
    }
    else if constexpr (exchange == TuneExchange::write)
    {
        result = TuneDataTransmitterOf<Tune> (port, channel).execute (slot, tune);
    }
    else
    {
        result = CurrentTuneTransmitterOf<Tune> (port, channel).execute (tune);
    }
    // fail() is kept for errors; on success the status text set by execute() stays.
    return result == communicationNoError ? communicationNoError : fail (result);
}

// The member definitions live in this source file, so each combination used elsewhere has to be
// instantiated here. One without its line would compile against the header but fail to link.
template class TuneExchangeProcess<r58417_data::TuneScaleData, TuneExchange::receive>;
template class TuneExchangeProcess<r58417_data::TuneScaleData, TuneExchange::write>;
template class TuneExchangeProcess<r58417_data::TuneScaleData, TuneExchange::sendCurrent>;
template class TuneExchangeProcess<r58417_data::TuneOctData, TuneExchange::receive>;
template class TuneExchangeProcess<r58417_data::TuneOctData, TuneExchange::write>;
template class TuneExchangeProcess<r58417_data::TuneOctData, TuneExchange::sendCurrent>;

//==============================================================================
TransmitCurrentProgramProcess::TransmitCurrentProgramProcess (r58417_data::ProgramData& programToSend)
    : InstrumentCommunicationProcess ("ConnectionTransmitCurrentProgramTitle", "CommunicationProcessTransmitCurrentProgram", false),
      program (programToSend)
{
}

// A single transaction with no cancel check, as the constructor marks this process as not
// cancelable.
int TransmitCurrentProgramProcess::run (CHBWMidi& port, int channel)
{
    CurrentProgramTransmitter transmitter (port, channel);
    if (const auto result = transmitter.execute (program); result != communicationNoError)
        return fail (result);
    return communicationNoError;
}

} // namespace r58417_midi
