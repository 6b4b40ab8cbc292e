#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"
#include "data/TuneScaleData.h"

#include <juce_core/juce_core.h>

#include <array>

namespace r58417_data
{
// The librarian's texts of a user octave; the instrument never sees them.
class TuneOctInformation
{
public:
    TuneOctInformation() = default;
    TuneOctInformation (const TuneOctInformation&) = default;
    TuneOctInformation& operator= (const TuneOctInformation&) = default;
    virtual ~TuneOctInformation();

    const juce::String& getProgrammer() const noexcept { return programmer; }
    const juce::String& getComment() const noexcept { return comment; }
    void setProgrammer (const juce::String& text) { programmer = text; }
    void setComment (const juce::String& text) { comment = text; }

private:
    juce::String programmer, comment;
};

constexpr int tuneOctNumNotes = 12;
constexpr size_t tuneOctBinarySize = tuneOctNumNotes * tuneBytesPerNote;

// Writes the identity octave: pitch class i = [i, 0, 0].
void initializeTuneOctBinary (juce::uint8* record);

// One user octave: a tuning of the 12 pitch classes, repeated over the keyboard.
class TuneOctData : public data::Data, private data::SerializableData
{
public:
    TuneOctData();
    TuneOctData (const TuneOctData&) = default;
    TuneOctData& operator= (const TuneOctData&) = default;
    ~TuneOctData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    void initialize();

    // Note i must lie in 0 to 11; the single-byte setters store v AND 0x7F and leave the
    // digest until the next whole-record change or updateDigest.
    // The semitone of pitch class i counted from C, read as a signed 7-bit number.
    int getSignedNoteValue (int i) const { const auto v = getNoteValue (i); return v >= 64 ? v - 128 : v; }
    int getNoteValue (int i) const { return record[(size_t) (i * tuneBytesPerNote)] & 0x7F; }
    int getFineHigh (int i) const { return record[(size_t) (i * tuneBytesPerNote + 1)] & 0x7F; }
    int getFineLow (int i) const { return record[(size_t) (i * tuneBytesPerNote + 2)] & 0x7F; }
    void setNoteValue (int v, int i) { record[(size_t) (i * tuneBytesPerNote)] = (juce::uint8) (v & 0x7F); }
    void setFineHigh (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 1)] = (juce::uint8) (v & 0x7F); }
    void setFineLow (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 2)] = (juce::uint8) (v & 0x7F); }

    void setTuneOctBinary (const juce::uint8* bytes);
    void setTuneOctBinaryFromMemory (const juce::MemoryBlock& block);
    void copyBinaryFrom (const TuneOctData& other);
    juce::uint8* getTuneOctBinary() noexcept { return record.data(); }
    const juce::uint8* getTuneOctBinary() const noexcept { return record.data(); }

    TuneOctInformation& getTuneOctInformation() noexcept { return information; }
    const TuneOctInformation& getTuneOctInformation() const noexcept { return information; }

    const juce::String& getDigest() const noexcept { return digest; }
    void updateDigest();

private:
    std::array<juce::uint8, tuneOctBinarySize> record;
    TuneOctInformation information;
    juce::String digest;
};
} // namespace r58417_data
