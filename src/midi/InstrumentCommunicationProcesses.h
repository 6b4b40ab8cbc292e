#pragma once

#include "data/LibraryData.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "midi/MidiCommunicationProcess.h"

#include <vector>

class CHBWMidi;

namespace r58417_midi
{
// What every exchange with the instrument shares: its title and status keys, the Device Inquiry
// that opens it, and the way it ends on an error or a cancel.
class InstrumentCommunicationProcess : public midi::MidiCommunicationProcess
{
public:
    InstrumentCommunicationProcess (const char* titleKey, const char* statusKey, bool cancelable);

    bool isSucceeded (int resultCode) const override { return resultCode == 0; }
    juce::String getTitle() const override;
    bool isCancelable() const override { return cancelable; }

    int execute() final;

protected:
    // The exchange after a successful Device Inquiry, on the channel it found.
    virtual int run (CHBWMidi& port, int channel) = 0;

    // Sets the code's texts and returns it.
    int fail (int resultCode);
    // Sets the cancel text (the detail stays as it is) and returns 1.
    int cancelled();

    // One transaction for each of the six user-scale or user-octave slots while not cancelled,
    // with the progress after each: step (slot) returns the transaction's result. 0, or the first
    // failing code with its texts.
    template <class Step>
    int forEachTuneSlot (Step&& step);

private:
    const char* titleKey;
    const char* statusKey;
    bool cancelable;
};

class ReceiveLibraryProcess : public InstrumentCommunicationProcess
{
public:
    explicit ReceiveLibraryProcess (r58417_data::LibraryData& library);

private:
    int run (CHBWMidi& port, int channel) override;
    // The six user scales or user octaves into the library; 0, or the failing code with its texts.
    template <class Tune>
    int receiveTunes (CHBWMidi& port, int channel);

    r58417_data::LibraryData& library;
};

class WriteLibraryProcess : public InstrumentCommunicationProcess
{
public:
    explicit WriteLibraryProcess (r58417_data::LibraryData& library);

private:
    int run (CHBWMidi& port, int channel) override;
    // The library's six user scales or user octaves; 0, or the failing code with its texts.
    template <class Tune>
    int writeTunes (CHBWMidi& port, int channel);

    r58417_data::LibraryData& library;
};

class ReceiveSelectedProgramProcess : public InstrumentCommunicationProcess
{
public:
    ReceiveSelectedProgramProcess (std::vector<int>& programNumbers, r58417_data::LibraryData& library);

private:
    int run (CHBWMidi& port, int channel) override;
    std::vector<int>& programNumbers;
    r58417_data::LibraryData& library;
};

class WriteSelectedProgramProcess : public InstrumentCommunicationProcess
{
public:
    WriteSelectedProgramProcess (std::vector<int>& programNumbers, r58417_data::LibraryData& library);

private:
    int run (CHBWMidi& port, int channel) override;
    std::vector<int>& programNumbers;
    r58417_data::LibraryData& library;
};

// The exchanges of one user scale or user octave: receive it from a slot, write it into a slot, or
// send it to the instrument's edit buffer. None can be cancelled.
enum class TuneExchange
{
    receive,
    write,
    sendCurrent
};

// A receive fills the tuning, the others read it; the slot is not used by sendCurrent.
template <class Tune, TuneExchange exchange>
class TuneExchangeProcess : public InstrumentCommunicationProcess
{
public:
    TuneExchangeProcess (int slot, Tune& tune);

private:
    int run (CHBWMidi& port, int channel) override;
    int slot;
    Tune& tune;
};

// Sends a user scale or user octave to the instrument's edit buffer.
template <class Tune>
class TransmitCurrentTuneProcessOf : public TuneExchangeProcess<Tune, TuneExchange::sendCurrent>
{
public:
    explicit TransmitCurrentTuneProcessOf (Tune& tuneToSend)
        : TuneExchangeProcess<Tune, TuneExchange::sendCurrent> (0, tuneToSend)
    {
    }
};

using ReceiveTuneScaleProcess = TuneExchangeProcess<r58417_data::TuneScaleData, TuneExchange::receive>;
using TransmitTuneScaleProcess = TuneExchangeProcess<r58417_data::TuneScaleData, TuneExchange::write>;
using ReceiveTuneOctProcess = TuneExchangeProcess<r58417_data::TuneOctData, TuneExchange::receive>;
using TransmitTuneOctProcess = TuneExchangeProcess<r58417_data::TuneOctData, TuneExchange::write>;

class TransmitCurrentProgramProcess : public InstrumentCommunicationProcess
{
public:
    explicit TransmitCurrentProgramProcess (r58417_data::ProgramData& program);

private:
    int run (CHBWMidi& port, int channel) override;
    r58417_data::ProgramData& program;
};

using TransmitCurrentTuneScaleProcess = TransmitCurrentTuneProcessOf<r58417_data::TuneScaleData>;
using TransmitCurrentTuneOctProcess = TransmitCurrentTuneProcessOf<r58417_data::TuneOctData>;
} // namespace r58417_midi
