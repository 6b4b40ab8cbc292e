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
    r58417_data::LibraryData& library;
};

class WriteLibraryProcess : public InstrumentCommunicationProcess
{
public:
    explicit WriteLibraryProcess (r58417_data::LibraryData& library);

private:
    int run (CHBWMidi& port, int channel) override;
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

class ReceiveTuneScaleProcess : public InstrumentCommunicationProcess
{
public:
    ReceiveTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale);

private:
    int run (CHBWMidi& port, int channel) override;
    int slot;
    r58417_data::TuneScaleData& scale;
};

class TransmitTuneScaleProcess : public InstrumentCommunicationProcess
{
public:
    TransmitTuneScaleProcess (int slot, r58417_data::TuneScaleData& scale);

private:
    int run (CHBWMidi& port, int channel) override;
    int slot;
    r58417_data::TuneScaleData& scale;
};

class ReceiveTuneOctProcess : public InstrumentCommunicationProcess
{
public:
    ReceiveTuneOctProcess (int slot, r58417_data::TuneOctData& octave);

private:
    int run (CHBWMidi& port, int channel) override;
    int slot;
    r58417_data::TuneOctData& octave;
};

class TransmitTuneOctProcess : public InstrumentCommunicationProcess
{
public:
    TransmitTuneOctProcess (int slot, r58417_data::TuneOctData& octave);

private:
    int run (CHBWMidi& port, int channel) override;
    int slot;
    r58417_data::TuneOctData& octave;
};

class TransmitCurrentProgramProcess : public InstrumentCommunicationProcess
{
public:
    explicit TransmitCurrentProgramProcess (r58417_data::ProgramData& program);

private:
    int run (CHBWMidi& port, int channel) override;
    r58417_data::ProgramData& program;
};

class TransmitCurrentTuneScaleProcess : public InstrumentCommunicationProcess
{
public:
    explicit TransmitCurrentTuneScaleProcess (r58417_data::TuneScaleData& scale);

private:
    int run (CHBWMidi& port, int channel) override;
    r58417_data::TuneScaleData& scale;
};

class TransmitCurrentTuneOctProcess : public InstrumentCommunicationProcess
{
public:
    explicit TransmitCurrentTuneOctProcess (r58417_data::TuneOctData& octave);

private:
    int run (CHBWMidi& port, int channel) override;
    r58417_data::TuneOctData& octave;
};
} // namespace r58417_midi
