#pragma once

#include <juce_core/juce_core.h>

namespace data
{
// The first direct child whose tag is exactly the given name, or nullptr. The framework's own child
// lookup ignores letter case; stored keys and tags are compared exactly.
const juce::XmlElement* findChildWithExactTag (const juce::XmlElement& parent, juce::StringRef tagName);
juce::XmlElement* findChildWithExactTag (juce::XmlElement& parent, juce::StringRef tagName);
} // namespace data
