#pragma once

#include <juce_core/juce_core.h>

namespace r58417_midi
{
// What one received System Exclusive message turned out to be: its kind, the program number or
// slot it names, and its decoded payload.
class AnalyzedInformation
{
public:
    enum Kind
    {
        Broken = 0,
        None = 1,
        IdentityReply = 3,
        CurrentProgramDataDumpRequest = 4,
        CurrentProgramDataDump = 5,
        ProgramDataDumpRequest = 6,
        ProgramDataDump = 7,
        GlobalDataDumpRequest = 8,
        GlobalDataDump = 9,
        TuneScaleDataDumpRequest = 10,
        TuneScaleDataDump = 11,
        TuneOctDataDumpRequest = 12,
        TuneOctDataDump = 13,
        Function26 = 15,
        Ack = 16,
        Nak = 17
    };

    AnalyzedInformation();
    AnalyzedInformation (int kind, int value = 0, juce::MemoryBlock data = {});
    AnalyzedInformation (const AnalyzedInformation&) = default;
    AnalyzedInformation (AnalyzedInformation&&) noexcept = default;
    AnalyzedInformation& operator= (const AnalyzedInformation&) = default;
    AnalyzedInformation& operator= (AnalyzedInformation&&) noexcept = default;
    virtual ~AnalyzedInformation();

    int getKind() const noexcept { return kind; }
    int getValue() const noexcept { return value; }
    const juce::MemoryBlock& getData() const noexcept { return data; }

    // The one result for anything not recognised, and for a wait that ran out of time.
    static const AnalyzedInformation& getNoneInformation();

private:
    int kind = None;
    int value = 0;
    juce::MemoryBlock data;
};
} // namespace r58417_midi
