#pragma once

#include "data/Data.h"
#include "data/SerializableData.h"
#include "data/SerializedData.h"

#include <juce_core/juce_core.h>

#include <array>

namespace r58417_data
{
// The librarian's own texts of a program; the instrument never sees them.
class ProgramInformation
{
public:
    ProgramInformation() = default;
    ProgramInformation (const ProgramInformation&) = default;
    ProgramInformation& operator= (const ProgramInformation&) = default;
    virtual ~ProgramInformation();

    const juce::String& getProgrammer() const noexcept { return programmer; }
    const juce::String& getComment() const noexcept { return comment; }
    const juce::String& getPlayListID() const noexcept { return playListID; }
    const juce::String& getSearchWord() const noexcept { return searchWord; }

    void setProgrammer (const juce::String& text) { programmer = text; }
    void setComment (const juce::String& text) { comment = text; }
    void setPlayListID (const juce::String& text) { playListID = text; }
    void setSearchWord (const juce::String& text) { searchWord = text; }

private:
    juce::String programmer, comment, playListID, searchWord;
};

constexpr size_t programBinarySize = 448;
using ProgramBinary = std::array<juce::uint8, programBinarySize>;

// Copies the instrument's initial program into a record.
void initializeProgramBinary (juce::uint8* record);

// One program: the 448-byte record exactly as the instrument stores it, its texts and the MD5
// digest of the record.
class ProgramData : public data::Data, private data::SerializableData
{
public:
    static constexpr int nameOffset = 4;
    static constexpr int nameLength = 16;
    static constexpr int tuningOffset = 78;

    ProgramData();
    ProgramData (const ProgramData&) = default;
    ProgramData& operator= (const ProgramData&) = default;
    ~ProgramData() override;

    data::SerializedData serialize() const override;
    bool deserialize (const data::SerializedData& container) override;

    // Back to the initial program; the texts stay.
    void initialize();

    // Bytes 4 to 19 up to the first NUL (a byte of 0x80 or more counts as NUL).
    juce::String getProgramName() const;
    // The text's first 12 bytes padded with spaces to 12, then NUL and zeros to byte 19.
    void setProgramName (const juce::String& name);

    // Byte 78 with 255 read as 0.
    int getProgramTuningValue() const;
    // Position 0 to 34 in the micro-tuning list.
    int getProgramTuningIndex() const;
    // Stores the byte as given; callers convert a list index with tuningIndexToValue.
    void setProgramTuningValue (int value);

    void setProgramBinary (const juce::uint8* bytes);
    void setProgramBinaryFromMemory (const juce::MemoryBlock& block);
    juce::uint8* getProgramBinary() noexcept { return record.data(); }
    const juce::uint8* getProgramBinary() const noexcept { return record.data(); }

    ProgramInformation& getProgramInformation() noexcept { return information; }
    const ProgramInformation& getProgramInformation() const noexcept { return information; }

    const juce::String& getDigest() const noexcept { return digest; }
    void updateDigest();

    // The micro-tuning list: 23 built-in scales (bytes 0 to 22), then user scales 1 to 6 and
    // user octaves 1 to 6 (bytes 128 to 139).
    static constexpr int numTuningIndices = 35;
    static int tuningValueToIndex (int value);
    static int tuningIndexToValue (int index);

private:
    ProgramBinary record;
    ProgramInformation information;
    juce::String digest;
};

// The micro-tuning chosen in the program tuning dialog, as a tuning list index 0 to 34.
class ProgramTuning
{
public:
    ProgramTuning() = default;
    ProgramTuning (const ProgramTuning&) = default;
    ProgramTuning& operator= (const ProgramTuning&) = default;
    virtual ~ProgramTuning();

    int getTuningIndex() const noexcept { return tuningIndex; }
    void setTuningIndex (int index) noexcept { tuningIndex = index; }

private:
    int tuningIndex = 0;
};
} // namespace r58417_data
