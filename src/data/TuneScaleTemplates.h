#pragma once

#include "data/TuneScaleData.h"

#include <juce_core/juce_core.h>

namespace r58417_data
{
// The 23 built-in scales that micro-tuning bytes 0 to 22 name, as user-scale records.
constexpr int numTuneScaleTemplates = 23;

// The 384 record bytes of a template; a number outside 0 to 22 gives template 0.
const juce::uint8* getTuneScaleTemplate (int number) noexcept;

// The name shown for a template, as written; a number outside 0 to 22 gives template 0's.
const char* getTuneScaleTemplateName (int number) noexcept;
} // namespace r58417_data
