/*
 * Constructs the result objects and keeps one shared default instance, of kind None with value 0
 * and empty data, which getNoneInformation returns by reference.
 */
#include "midi/AnalyzedInformation.h"

namespace r58417_midi
{
namespace
{
const AnalyzedInformation noneInformation;
}

AnalyzedInformation::AnalyzedInformation() = default;

AnalyzedInformation::AnalyzedInformation (int kindToUse, int valueToUse, juce::MemoryBlock dataToUse)
    : kind (kindToUse), value (valueToUse), data (std::move (dataToUse))
{
}

AnalyzedInformation::~AnalyzedInformation() = default;

const AnalyzedInformation& AnalyzedInformation::getNoneInformation()
{
    return noneInformation;
}
} // namespace r58417_midi
