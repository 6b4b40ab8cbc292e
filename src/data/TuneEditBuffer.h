#pragma once

#include "data/TuneCents.h"
#include "data/TuneRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>

namespace r58417_data
{
// The note triples of the user scale or octave being edited: one buffer for each note count, shared
// by every instance, and per instance each note's flag. The flag says that the stored note byte is
// one below the note shown: the pitch is shown as the next note with negative cents. getCent and
// setCent set it; the editor reads the cents of a note before its note and sets the cents before
// the note.
//
// A note index outside 0 .. numNotes - 1 (the tuning editor's last page asks for keys above 127)
// reads as 0 and stores nothing.
template <int numNotes>
class TuneEditBuffer
{
public:
    static constexpr size_t binarySize = TuneRecord<numNotes>::binarySize;

    // The stored note byte of note i, AND 0x7F.
    int getNoteValue (int i) const noexcept { return isNote (i) ? bytes[noteOffset (i)] & 0x7F : 0; }

    void setNoteValue (int v, int i) noexcept
    {
        if (isNote (i))
            bytes[noteOffset (i)] = (juce::uint8) (v & 0x7F);
    }

    bool isShownAsNextNote (int i) const noexcept { return isNote (i) && flags[(size_t) i]; }

    int getCent (int i)
    {
        if (! isNote (i))
            return 0;
        bool nextNote = false;
        const int cents = tunecents::centsOfFraction (tunecents::getFraction (&bytes[noteOffset (i)]), nextNote);
        flags[(size_t) i] = nextNote;
        return cents;
    }

    void setCent (int c, int i)
    {
        if (! isNote (i))
            return;
        bool nextNote = false;
        const int fraction = tunecents::fractionOfCents (c, nextNote);
        flags[(size_t) i] = nextNote;
        tunecents::setFraction (&bytes[noteOffset (i)], fraction);
    }

    // The 14-bit fraction of note i.
    void setFineValue (int f, int i) noexcept
    {
        if (isNote (i))
            tunecents::setFraction (&bytes[noteOffset (i)], f);
    }

    // A stored record into the buffer, each byte AND 0x7F.
    void loadRecord (const juce::uint8* record) noexcept
    {
        for (size_t b = 0; b < binarySize; ++b)
            bytes[b] = record[b] & 0x7F;
    }

    void copyTo (juce::uint8* destination) const noexcept { std::memcpy (destination, bytes.data(), binarySize); }
    void copyFrom (const juce::uint8* source) noexcept { std::memcpy (bytes.data(), source, binarySize); }

    juce::uint8* data() noexcept { return bytes.data(); }
    const juce::uint8* data() const noexcept { return bytes.data(); }

private:
    static constexpr bool isNote (int i) noexcept { return i >= 0 && i < numNotes; }
    static size_t noteOffset (int i) noexcept { return (size_t) (i * tuneBytesPerNote); }

    static inline std::array<juce::uint8, binarySize> bytes {};
    std::array<bool, (size_t) numNotes> flags {};
};
} // namespace r58417_data
