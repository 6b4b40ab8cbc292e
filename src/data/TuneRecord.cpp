/*
 * Fills a tuning record with the identity tuning.
 */
#include "data/TuneRecord.h"

#include "data/RecordDigest.h"

namespace r58417_data
{
void initializeTuneBinary (juce::uint8* record, int numNotes)
{
    for (int i = 0; i < numNotes; ++i)
    {
        // The caller provides 3 * numNotes bytes: note 127 of a scale fills bytes 381 to 383.
        record[i * tuneBytesPerNote] = (juce::uint8) i;
        record[i * tuneBytesPerNote + 1] = 0;
        record[i * tuneBytesPerNote + 2] = 0;
    }
}

TuneInformation::~TuneInformation() = default;
} // namespace r58417_data
