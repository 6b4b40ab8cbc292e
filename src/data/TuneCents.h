#pragma once

#include <juce_core/juce_core.h>

namespace r58417_data
{
// Conversions between the 14-bit fraction of a tuning note and the cents the editor shows.
namespace tunecents
{
constexpr int fractionUnits = 16384;

inline int getFraction (const juce::uint8* triple) noexcept
{
    return (triple[1] & 0x7F) * 128 + (triple[2] & 0x7F);
}

inline void setFraction (juce::uint8* triple, int fraction) noexcept
{
    triple[1] = static_cast<juce::uint8> ((fraction >> 7) & 0x7F);
    triple[2] = static_cast<juce::uint8> (fraction & 0x7F);
}

// The cents of a fraction to the nearest cent, halves upward: 0 to 49 on the stored note, or -50
// to 0 on the next note (fractions 8111 to 16383), which sets nextNote.
inline int centsOfFraction (int fraction, bool& nextNote) noexcept
{
    const int rounded = (fraction * 100 + 8192) >> 14;
    nextNote = rounded >= 50;
    return nextNote ? rounded - 100 : rounded;
}

// The fraction of c cents; negative cents lie below the shown note, so the stored note is the one
// below it (nextNote). -100 gives fraction 0, 100 or more the largest fraction.
inline int fractionOfCents (int cents, bool& nextNote) noexcept
{
    nextNote = cents < 0;
    const juce::int64 scaled = static_cast<juce::int64> (cents) * fractionUnits + (cents < 0 ? 1638400 : 0);
    if (scaled < 0)
        return 0;
    if (scaled + 50 > 1638399)
        return fractionUnits - 1;
    return static_cast<int> ((scaled + 50) / 100);
}

// Stores the note triples of an edit buffer into a record, each byte AND 0x7F.
template <class Record>
void copyNotesInto (Record& record, const juce::uint8* buffer, int numNotes)
{
    for (int i = 0; i < numNotes; ++i)
    {
        record.setNoteValue (buffer[3 * i], i);
        record.setFineHigh (buffer[3 * i + 1], i);
        record.setFineLow (buffer[3 * i + 2], i);
    }
}
} // namespace tunecents
} // namespace r58417_data
