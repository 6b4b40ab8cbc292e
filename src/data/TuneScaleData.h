#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <array>

namespace r58417_data
{
// The librarian's texts of a user scale; the instrument never sees them.
class TuneScaleInformation
{
public:
    TuneScaleInformation() = default;
    TuneScaleInformation (const TuneScaleInformation&) = default;
    TuneScaleInformation& operator= (const TuneScaleInformation&) = default;
    virtual ~TuneScaleInformation();

    const juce::String& getProgrammer() const noexcept { return programmer; }
    const juce::String& getComment() const noexcept { return comment; }
    void setProgrammer (const juce::String& text) { programmer = text; }
    void setComment (const juce::String& text) { comment = text; }

private:
    juce::String programmer, comment;
};

// Note i of a tuning record is bytes 3i (note or semitone), 3i + 1 and 3i + 2 (high and low 7 bits
// of a fraction of a semitone in 1/16384).
constexpr int tuneBytesPerNote = 3;
constexpr int tuneScaleNumNotes = 128;
constexpr size_t tuneScaleBinarySize = tuneScaleNumNotes * tuneBytesPerNote;

// Writes the identity scale: note i = [i, 0, 0].
void initializeTuneScaleBinary (juce::uint8* record);

// One user scale: a tuning of all 128 MIDI notes.
class TuneScaleData : public data::Data, private data::SerializableData
{
public:
    TuneScaleData();
    TuneScaleData (const TuneScaleData&) = default;
    TuneScaleData& operator= (const TuneScaleData&) = default;
    ~TuneScaleData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    void initialize();

    // Note i must lie in 0 to 127; the single-byte setters store v AND 0x7F and leave the
    // digest until the next whole-record change or updateDigest.
    int getNoteValue (int i) const { return record[(size_t) (i * tuneBytesPerNote)] & 0x7F; }
    int getFineHigh (int i) const { return record[(size_t) (i * tuneBytesPerNote + 1)] & 0x7F; }
    int getFineLow (int i) const { return record[(size_t) (i * tuneBytesPerNote + 2)] & 0x7F; }
    void setNoteValue (int v, int i) { record[(size_t) (i * tuneBytesPerNote)] = (juce::uint8) (v & 0x7F); }
    void setFineHigh (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 1)] = (juce::uint8) (v & 0x7F); }
    void setFineLow (int v, int i) { record[(size_t) (i * tuneBytesPerNote + 2)] = (juce::uint8) (v & 0x7F); }

    void setTuneScaleBinary (const juce::uint8* bytes);
    void setTuneScaleBinaryFromMemory (const juce::MemoryBlock& block);
    void copyBinaryFrom (const TuneScaleData& other);
    juce::uint8* getTuneScaleBinary() noexcept { return record.data(); }
    const juce::uint8* getTuneScaleBinary() const noexcept { return record.data(); }

    TuneScaleInformation& getTuneScaleInformation() noexcept { return information; }
    const TuneScaleInformation& getTuneScaleInformation() const noexcept { return information; }

    const juce::String& getDigest() const noexcept { return digest; }
    void updateDigest();

private:
    std::array<juce::uint8, tuneScaleBinarySize> record;
    TuneScaleInformation information;
    juce::String digest;
};
} // namespace r58417_data
