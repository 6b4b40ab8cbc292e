#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace r58417_data
{
// Where one program parameter sits in a data area and how its value is shown.
struct ParameterInfo
{
    const char* name = "";
    const char* shortName = "";
    const char* unit = "";
    int16_t min = 0, max = 0;
    uint16_t offset = 0; // first byte of the field
    uint8_t count = 0;   // bytes the field spans, the first one lowest
    uint8_t skip = 0;    // bits above the field inside those bytes
    uint8_t width = 0;   // bits of the field
    int8_t isSigned = 0; // two's-complement field
    int32_t displayType = 0;
};

// A parameter ID: the table in the low 16 bits (0 = the program record, the only table with
// descriptors; 1 = the instrument's global data) and the descriptor's index in the high 16 bits.
constexpr int32_t makeParameterId (int table, int index) { return (int32_t) (((uint32_t) index << 16) | (uint32_t) table); }

constexpr int numProgramParameters = 24;
extern const std::array<ParameterInfo, numProgramParameters> programParameterTable;

// Index in the program table of the parameters the program list shows.
enum ProgramParameterIndex
{
    programParameterCategory = 16,
    programParameterVoiceMode = 17,
    programParameterTimbreBChannel = 18,
    programParameterSplitKey = 19,
    programParameterVco1Wave = 20,
    programParameterVco2Wave = 21,
    programParameterSliderAssign = 22,
    programParameterScaleSet = 23
};

// How a display type shows a value: a formatter, an option list (entry value - min), or neither.
struct DisplayType
{
    juce::String (*format) (int value) = nullptr;
    const juce::StringArray* options = nullptr;
};
constexpr int numDisplayTypes = 25;
const std::array<DisplayType, numDisplayTypes>& displayTypeTable();

// Copies the descriptor of the ID into out; false when the table is not 0 or the index is not 0 to 23.
bool getParameterInfo (int32_t id, ParameterInfo& out);

// The field's value in the data area of the ID's table (448 bytes for table 0, 96 for table 1);
// 0 when the table has no area or the field does not fit it.
int16_t extractParameterValue (const uint8_t* data, int32_t id, const ParameterInfo& info);

// The value clamped to the descriptor's range, as its display type shows it.
juce::String formatParameterValue (const ParameterInfo& info, int value);
} // namespace r58417_data
