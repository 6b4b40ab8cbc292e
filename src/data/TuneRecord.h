#pragma once

#include "data/RecordDigest.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>

namespace r58417_data
{
// Note i of a tuning record is bytes 3i (note or semitone), 3i + 1 and 3i + 2 (high and low 7 bits
// of a fraction of a semitone in 1/16384).
constexpr int tuneBytesPerNote = 3;

// Writes the identity tuning of numNotes notes: note i = [i, 0, 0].
void initializeTuneBinary (juce::uint8* record, int numNotes);

// The librarian's texts of a user scale or octave; the instrument never sees them.
class TuneInformation
{
public:
    TuneInformation() = default;
    TuneInformation (const TuneInformation&) = default;
    TuneInformation& operator= (const TuneInformation&) = default;
    virtual ~TuneInformation();

    const juce::String& getProgrammer() const noexcept { return programmer; }
    const juce::String& getComment() const noexcept { return comment; }
    void setProgrammer (const juce::String& text) { programmer = text; }
    void setComment (const juce::String& text) { comment = text; }

private:
    juce::String programmer, comment;
};

// The note bytes and their digest that a user scale (128 notes) and a user octave (12 pitch
// classes) share. TuneData makes the whole-record operations public under one name for both
// kinds; the records add their own names for them.
template <int noteCount>
class TuneRecord
{
public:
    static constexpr int numNotes = noteCount;
    static constexpr size_t binarySize = (size_t) noteCount * tuneBytesPerNote;

    // Note i must lie in 0 to numNotes - 1; the single-byte setters store v AND 0x7F and leave the
    // digest until the next whole-record change or updateDigest.
    int getNoteValue (int i) const { return record[(size_t) (i * tuneBytesPerNote)] & 0x7F; }
    int getFineHigh (int i) const { return record[(size_t) (i * tuneBytesPerNote + 1)] & 0x7F; }
    int getFineLow (int i) const { return record[(size_t) (i * tuneBytesPerNote + 2)] & 0x7F; }
    void setNoteValue (int v, int i) { record[(size_t) (i * tuneBytesPerNote)] = (juce::uint8) (v & 0x7F); }
    void setFineHigh (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 1)] = (juce::uint8) (v & 0x7F); }
    void setFineLow (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 2)] = (juce::uint8) (v & 0x7F); }

    const juce::String& getDigest() const noexcept { return digest; }
    void updateDigest() { digest = data::computeRecordDigest (record.data(), record.size()); }

protected:
    TuneRecord() { initializeRecord(); }

    void initializeRecord()
    {
        initializeTuneBinary (record.data(), numNotes);
        updateDigest();
    }

    void setBinary (const juce::uint8* bytes)
    {
        std::memcpy (record.data(), bytes, record.size());
        updateDigest();
    }

    void setBinaryFromMemory (const juce::MemoryBlock& block)
    {
        data::copyRecordFromMemory (record.data(), record.size(), block);
        updateDigest();
    }

    void copyRecordFrom (const TuneRecord& other)
    {
        record = other.record;
        updateDigest();
    }

    std::array<juce::uint8, binarySize> record;

private:
    juce::String digest;
};
} // namespace r58417_data
