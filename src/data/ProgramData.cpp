/*
 * Keeps a program as its raw 448 bytes and reads or writes the name and tuning in place, with no
 * decoded copy. The ProgramData methods here that change the record end by computing the digest
 * again, so the two stay in step. A caller that writes through the pointer from getProgramBinary
 * has to call updateDigest itself.
 */
#include "data/ProgramData.h"

#include "data/ProgramDataSerializer.h"
#include "data/RecordDigest.h"

#include <algorithm>
#include <cstring>

namespace r58417_data
{
ProgramInformation::~ProgramInformation() = default;
ProgramTuning::~ProgramTuning() = default;

// The record must have room for all 448 bytes: 100 come from the table and the remaining 348
// become zero.
void initializeProgramBinary (juce::uint8* record)
{
    static const juce::uint8 head[] = {
        'P', 'R', 'O', 'G',
        'I', 'n', 'i', 't', 'P', 'r', 'o', 'g', 'r', 'a', 'm', ' ', ' ', ' ', ' ', ' ',
        0x80, 0x00, 0x80, 0x00, 0x00, 0x80, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80,
        0xFF, 0x00, 0x00, 0x80, 0x00, 0x00, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x40, 0xFF, 0x80,
        0x90, 0x90, 0x30, 0x30, 0xC0, 0x30, 0x00, 0x20, 0x3D, 0x00, 0x30, 0xFC, 0xC8, 0x0F, 0x22, 0xFF,
        0xFF, 0xE5, 0x00, 0x66, 0x4D, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        'S', 'E', 'Q', 'D',
    };
    static_assert (sizeof (head) == 100, "the initial program's head runs to byte 99");

    std::memcpy (record, head, sizeof (head));
    std::fill (record + sizeof (head), record + programBinarySize, (juce::uint8) 0);
}

ProgramData::ProgramData()
{
    initializeProgramBinary (record.data());
    updateDigest();
}

ProgramData::~ProgramData() = default;

data::SerializedData ProgramData::serialize() const
{
    return ProgramDataSerializer (*this).serialize();
}

bool ProgramData::deserialize (const data::SerializedData& container)
{
    const auto result = ProgramDataDeserializer (*this).deserialize (container);
    // Runs whatever the result, so the digest matches the record even if a failed read has changed
    // it.
    updateDigest();
    return result == 0;
}

void ProgramData::initialize()
{
    initializeProgramBinary (record.data());
    updateDigest();
}

juce::String ProgramData::getProgramName() const
{
    const auto* name = record.data() + nameOffset;
    int length = 0;
    // The length limit matters because a name can fill the field with no NUL: the initial one
    // takes all 16 bytes, trailing spaces included. Stopping at 0x80 keeps the text plain ASCII,
    // which this juce::String constructor expects.
    while (length < nameLength && name[length] != 0 && name[length] < 0x80)
        ++length;
    return juce::String (reinterpret_cast<const char*> (name), (size_t) length);
}

void ProgramData::setProgramName (const juce::String& name)
{
    // As "%-12.12s" would: the first 12 bytes of the text, space-padded, then NUL.
    const auto* text = name.toRawUTF8();
    auto* target = record.data() + nameOffset;
    // The limit of 12 counts UTF-8 bytes, not characters; "Pad" becomes three letters, nine spaces
    // and four zeros.
    int i = 0;
    for (; i < 12 && text[i] != 0; ++i)
        target[i] = (juce::uint8) text[i];
    for (; i < 12; ++i)
        target[i] = ' ';
    for (; i < nameLength; ++i)
        target[i] = 0;
    updateDigest();
}

int ProgramData::getProgramTuningValue() const
{
    const int value = record[tuningOffset];
    return value == 255 ? 0 : value;
}

int ProgramData::getProgramTuningIndex() const
{
    return tuningValueToIndex (record[tuningOffset]);
}

void ProgramData::setProgramTuningValue (int value)
{
    record[tuningOffset] = (juce::uint8) value;
    updateDigest();
}

int ProgramData::tuningValueToIndex (int value)
{
    if (value >= 0 && value <= 22)
        return value;
    // These bytes follow directly after the 23 built-in scales in the list: 128 - 105 = 23 and 139
    // - 105 = 34.
    if (value >= 128 && value <= 139)
        return value - 105;
    return 0; // 255 and every value without a meaning play equal temperament
}

// Inverse of tuningValueToIndex for 0 to 34; the index is not checked.
int ProgramData::tuningIndexToValue (int index)
{
    return index <= 22 ? index : index + 105;
}

void ProgramData::setProgramBinary (const juce::uint8* bytes)
{
    std::memcpy (record.data(), bytes, programBinarySize);
    updateDigest();
}

void ProgramData::setProgramBinaryFromMemory (const juce::MemoryBlock& block)
{
    data::copyRecordFromMemory (record.data(), programBinarySize, block);
    updateDigest();
}

void ProgramData::updateDigest()
{
    // Covers the record alone, so a changed comment or programmer leaves the digest as it was.
    digest = data::computeRecordDigest (record.data(), record.size());
}
} // namespace r58417_data
