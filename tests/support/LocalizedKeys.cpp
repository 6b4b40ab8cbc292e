/*
 * Reads the key list from the source tree, one trimmed key per line, skipping blank lines and
 * lines starting with #.
 */
#include "support/LocalizedKeys.h"

namespace testsupport
{
juce::StringArray readLocalizedKeys()
{
    juce::StringArray lines, keys;
    lines.addLines (juce::File (TONVARIUM_SOURCE_DIR "/tests/data/localized-keys.txt").loadFileAsString());
    for (const auto& line : lines)
        if (line.trim().isNotEmpty() && ! line.startsWith ("#"))
            keys.add (line.trim());
    return keys;
}
} // namespace testsupport
