/*
 * Searches an element's direct children in document order for an exact, case-sensitive tag; the
 * const overload casts const away only to share that loop.
 */
#include "data/XmlLookup.h"

namespace data
{
juce::XmlElement* findChildWithExactTag (juce::XmlElement& parent, juce::StringRef tagName)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName() == tagName)
            return child;
    return nullptr;
}

const juce::XmlElement* findChildWithExactTag (const juce::XmlElement& parent, juce::StringRef tagName)
{
    return findChildWithExactTag (const_cast<juce::XmlElement&> (parent), tagName);
}
} // namespace data
