/*
 * Describes program parameters as rows of position, range and display type, and uses such rows to
 * pull values out of raw bytes and turn them into text. An id holds a table number in its low 16
 * bits and a row index in its high 16 bits. getParameterInfo finds the row for an id,
 * extractParameterValue takes both to read a number, and formatParameterValue takes the row and
 * that number. A row's displayType is an index into displayTypeTable, so the order there must
 * match the numbers used in the rows.
 */
#include "data/ParameterInfo.h"

#include "data/TuningTemplateNames.h"

#include <cstdlib>

namespace r58417_data
{
namespace
{
// Each character fills one whole byte: index 0 is at byte 4 and index 15 at byte 19. Display type
// 15 shows the value as a character.
constexpr ParameterInfo nameCharacter (const char* name, int index)
{
    return { name, "", "", 32, 125, (uint16_t) (index + 4), 1, 0, 8, 0, 15 };
}

// skip counts bits from the top of the byte. Voice Mode, with skip 5 and width 3, is the lowest
// three bits of byte 64; VCO1 Wave, with skip 0 and width 2, is the top two bits of byte 52.
constexpr ParameterInfo field (const char* name, const char* shortName, int offset, int skip, int width, int min,
                               int max, int displayType)
{
    return { name, shortName, "", (int16_t) min, (int16_t) max, (uint16_t) offset, 1, (uint8_t) skip, (uint8_t) width, 0,
             displayType };
}
} // namespace

// A row's position is the index used in ids, so moving a row changes the meaning of existing ids.
// Category is row 16, id 0x100000.
const std::array<ParameterInfo, numProgramParameters> programParameterTable = { {
    nameCharacter ("Program Name 1", 0),
    nameCharacter ("Program Name 2", 1),
    nameCharacter ("Program Name 3", 2),
    nameCharacter ("Program Name 4", 3),
    nameCharacter ("Program Name 5", 4),
    nameCharacter ("Program Name 6", 5),
    nameCharacter ("Program Name 7", 6),
    nameCharacter ("Program Name 8", 7),
    nameCharacter ("Program Name 9", 8),
    nameCharacter ("Program Name 10", 9),
    nameCharacter ("Program Name 11", 10),
    nameCharacter ("Program Name 12", 11),
    nameCharacter ("Program Name 13", 12),
    nameCharacter ("Program Name 14", 13),
    nameCharacter ("Program Name 15", 14),
    nameCharacter ("Program Name 16", 15),
    field ("Category", "Category", 96, 0, 8, 0, 8, 17),
    field ("Voice Mode", "VoiceMode", 64, 5, 3, 0, 7, 18),
    field ("Timb.B MIDI Ch", "Timb B Ch", 97, 0, 8, 0, 16, 19),
    field ("Split Key", "Split Key", 98, 0, 8, 0, 127, 20),
    field ("VCO1 Wave", "Wave", 52, 0, 2, 0, 2, 21),
    field ("VCO2 Wave", "Wave", 53, 0, 2, 0, 2, 21),
    field ("Slider Assign", "Slider", 72, 0, 8, 0, 78, 22),
    field ("Scale Set", "Scale", 38, 0, 8, 0, 139, 23),
} };

namespace
{
// v in decimal, zero-padded after its sign to the given number of characters in all.
juce::String padded (int value, int characters, bool alwaysSign)
{
    // The sign counts towards the width: 5 in three characters with alwaysSign gives "+05", and
    // -12 gives "-12". Longer numbers are not cut.
    const auto sign = value < 0 ? juce::String ("-") : (alwaysSign ? juce::String ("+") : juce::String());
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    const auto digits = juce::String (std::abs ((juce::int64) value));
    return sign + digits.paddedLeft ('0', juce::jmax (0, characters - sign.length()));
}

template <int characters>
juce::String zeroPadded (int value) { return padded (value, characters, false); }

juce::String plainDecimal (int value) { return juce::String (value); }
juce::String signedThree (int value) { return padded (value, 3, true); }
juce::String character (int value) { return juce::String::charToString ((juce::juce_wchar) value); }

juce::String midiChannel (int value)
{
    if (value == 0)
        return "Global";
    if (value >= 1 && value <= 16)
        return padded (value, 2, false);
    return {};
}

juce::String noteName (int value)
{
    static const char* const names[] = { "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B " };
    // The remainder of a negative number is negative or zero in C++; adding 12 and reducing again
    // brings it into 0 to 11, so -1 becomes 11.
    const int pitchClass = ((value % 12) + 12) % 12;
    // Taking the pitch class off first makes the division exact for negative values too. 60 gives
    // "C 4" and 127 gives "G 9".
    const int octave = (value - pitchClass) / 12 - 1;
    return juce::String (names[pitchClass]) + juce::String (octave);
}

juce::String oscillatorWave (int value)
{
    switch (value)
    {
        case 0: return "SQR";
        case 1: return "TRI";
        case 2: return "SAW";
        default: return "Invalid!";
    }
}

juce::String offOn (int value) { return value == 0 ? "Off" : "On"; }

juce::StringArray makeSliderTargets()
{
    // Every value from 0 to 78 first gets a placeholder such as "-- 05 --". The named ones then
    // replace theirs by index, which works only because those places already exist.
    juce::StringArray targets;
    for (int v = 0; v <= 78; ++v)
        targets.add ("-- " + juce::String (v).paddedLeft ('0', 2) + " --");

    const std::pair<int, const char*> named[] = {
        { 17, "VCO1 PITCH" },    { 18, "VCO1 SHAPE" },      { 21, "VCO2 PITCH" },      { 22, "VCO2 SHAPE" },
        { 25, "CROSS MOD DEPTH" }, { 26, "VCO2PITCH EG INT" }, { 29, "VCO1 LEVEL" },    { 30, "VCO2 LEVEL" },
        { 31, "NOISE LEVEL" },   { 32, "CUTOFF" },          { 33, "RESONANCE" },       { 34, "FILTER EG INT" },
        { 40, "AMP EG ATTACK" }, { 41, "AMP EG DECAY" },    { 42, "AMP EG SUSTAIN" },  { 43, "AMP EG RELEASE" },
        { 44, "EG ATTACK" },     { 45, "EG DECAY" },        { 46, "EG SUSTAIN" },      { 47, "EG RELEASE" },
        { 48, "LFO RATE" },      { 49, "LFO INT" },         { 56, "HPF CUTOFF" },      { 57, "DELAY TIME" },
        { 58, "FEEDBACK" },      { 59, "PORTAMENTO" },      { 60, "VOICEMODE DEPTH" }, { 77, "PITCH BEND" },
        { 78, "GATE TIME" },
    };
    for (const auto& [value, text] : named)
        targets.set (value, text);
    return targets;
}

juce::StringArray makeScaleSets()
{
    juce::StringArray sets;
    // The template test comes first, so more than 128 templates would hide user entries. 128 to
    // 133 become UserScale1 to UserScale6, and 134 to 139 become UserOctave1 to UserOctave6.
    for (int v = 0; v < 256; ++v)
    {
        if (v < numTuningTemplates)
            sets.add (tuningTemplateNames[v]);
        else if (v >= 128 && v <= 133)
            sets.add ("UserScale" + juce::String (v - 127));
        else if (v >= 134 && v <= 139)
            sets.add ("UserOctave" + juce::String (v - 133));
        else
            sets.add ("TUNE" + juce::String (v + 1).paddedLeft (' ', 3));
    }
    return sets;
}
} // namespace

const std::array<DisplayType, numDisplayTypes>& displayTypeTable()
{
    // The lists are static because the table keeps pointers to them. An entry has either a
    // formatting function or a list; entry 0 has neither and leads to an empty text.
    static const juce::StringArray disableEnable { "Disable", "Enable" };
    static const juce::StringArray categories { "Synth", "Lead", "Bass", "Brass", "Strings",
                                                "Piano", "Key",  "SE/Voc", "User" };
    static const juce::StringArray voiceModes { "POLY", "DUO", "UNISON", "MONO", "CHARD", "DELAY", "ARP", "SIDE CHAIN" };
    static const juce::StringArray sliderTargets = makeSliderTargets();
    static const juce::StringArray scaleSets = makeScaleSets();

    static const std::array<DisplayType, numDisplayTypes> table = { {
        {},                          // 0: empty
        { zeroPadded<2>, nullptr },  // 1
        { zeroPadded<2>, nullptr },  // 2
        { zeroPadded<3>, nullptr },  // 3
        { zeroPadded<3>, nullptr },  // 4
        { zeroPadded<5>, nullptr },  // 5
        { plainDecimal, nullptr },   // 6
        { plainDecimal, nullptr },   // 7
        { zeroPadded<2>, nullptr },  // 8
        { signedThree, nullptr },    // 9
        { signedThree, nullptr },    // 10
        { signedThree, nullptr },    // 11
        { signedThree, nullptr },    // 12
        { zeroPadded<3>, nullptr },  // 13
        { zeroPadded<3>, nullptr },  // 14: shown one higher
        { character, nullptr },      // 15
        { nullptr, &disableEnable }, // 16
        { nullptr, &categories },    // 17
        { nullptr, &voiceModes },    // 18
        { midiChannel, nullptr },    // 19
        { noteName, nullptr },       // 20
        { oscillatorWave, nullptr }, // 21
        { nullptr, &sliderTargets }, // 22
        { nullptr, &scaleSets },     // 23
        { offOn, nullptr },          // 24
    } };
    return table;
}

bool getParameterInfo (int32_t id, ParameterInfo& out)
{
    // Converted to unsigned so that the shift below fills with zeros: a negative id gives a large
    // index, not a negative one.
    const auto table = (uint32_t) id & 0xFFFFu;
    const auto index = (uint32_t) id >> 16;
    // On this path out is left as it was.
    if (table != 0 || index >= (uint32_t) numProgramParameters)
        return false;

    out = programParameterTable[index];
    return true;
}

int16_t extractParameterValue (const uint8_t* data, int32_t id, const ParameterInfo& info)
{
    const auto table = (uint32_t) id & 0xFFFFu;
    // data carries no length of its own, so the table number decides the limit: the caller must
    // supply 448 bytes for table 0 and 96 for table 1.
    int areaSize = 0;
    if (table == 0)
        areaSize = 448;
    else if (table == 1)
        areaSize = 96;
    else
        return 0;

    // Wider fields than 8 bytes do not occur; they would not fit the 64 bits gathered here.
    if (data == nullptr || info.count > 8 || (int) info.offset + (int) info.count > areaSize)
        return 0;

    // The first byte is the lowest: bytes 0x34 and 0x12 gather to 0x1234.
    uint64_t bits = 0;
    for (int i = 0; i < info.count; ++i)
        bits |= (uint64_t) data[info.offset + i] << (8 * i);

    // The number of bits below the field. For VCO1 Wave it is 8 - (0 + 2) = 6, so byte 0x80 yields
    // 2, shown as "SAW". It is negative when the field is larger than the gathered bytes.
    const int shift = info.count * 8 - (info.skip + info.width);
    if (shift < 0)
        return 0;

    const auto value = bits >> shift;
    if (info.width == 0)
        return 0;
    // Kept apart because shifting a 64-bit one by 64, as the mask below would need, is undefined.
    if (info.width >= 64)
        return (int16_t) value;

    const auto mask = ((uint64_t) 1 << info.width) - 1;
    auto field = value & mask;
    // In a signed field of width 4, binary 1110 has its top bit set; filling the bits above it
    // turns 14 into -2.
    if (info.isSigned != 0 && (field >> (info.width - 1)) != 0)
        field |= ~mask; // sign-extend from width bits
    return (int16_t) (uint16_t) (field & 0xFFFFu);
}

juce::String formatParameterValue (const ParameterInfo& info, int value)
{
    if (info.displayType < 0 || info.displayType >= numDisplayTypes)
        return {};

    // Clamping comes first, so a value out of range shows as the nearest limit: Voice Mode 9 shows
    // entry 7, "SIDE CHAIN". The step for type 14 follows it, so that a maximum of 127 can appear
    // as 128.
    auto v = juce::jmax ((int) info.min, juce::jmin ((int) info.max, value));
    if (info.displayType == 14)
        ++v;

    const auto& type = displayTypeTable()[(size_t) info.displayType];
    if (type.format != nullptr)
        return type.format (v);
    // The list starts at min, not at 0, so its first text belongs to the smallest value.
    if (type.options != nullptr)
        return (*type.options)[v - info.min]; // out of the list gives an empty text
    return {};
}
} // namespace r58417_data
