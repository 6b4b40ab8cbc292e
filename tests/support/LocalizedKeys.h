#pragma once

#include <juce_core/juce_core.h>

namespace testsupport
{
// Every key the program looks up with getLocalizedText (tests/data/localized-keys.txt).
juce::StringArray readLocalizedKeys();
} // namespace testsupport
