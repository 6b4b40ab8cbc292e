#pragma once

#include "data/Singleton.h"
#include "platform/ResourceBundle.h"

#include <juce_events/juce_events.h>

#include <memory>

// The localized texts of the interface: the resource "LocalizableStrings" of type "xml", one child
// of the root per key with the text in its attribute "Text". Read once when constructed and never
// changed afterwards, so worker threads may look texts up at the same time as the message thread.
// Start-up creates it before any worker thread exists.
class CHBWResource : public Singleton<CHBWResource>,
                     public juce::DeletedAtShutdown
{
public:
    // Reads from the program's embedded resources, in the user's language.
    CHBWResource();
    // Reads from the given resources (tests); their bytes must outlive the object.
    explicit CHBWResource (const platform::ResourceBundle& bundle);
    ~CHBWResource() override;

    // The "Text" of the first element whose tag is exactly the key; empty when there is no
    // document, no such element or no such attribute.
    juce::String getString (const juce::String& key) const;

    // Reads a resource and parses it as a whole XML document; nullptr when it is missing, empty or
    // not XML.
    std::unique_ptr<juce::XmlElement> loadXmlResource (const juce::String& name, const juce::String& type);

    // Copies at most min(capacity, size) bytes of the resource into the buffer (nothing without a
    // buffer) and returns how many were copied; its size goes to outSize, -1 when it is missing.
    size_t readBundleResource (const juce::String& name, const juce::String& type, void* buffer,
                               size_t capacity, juce::int64* outSize) const;

private:
    const platform::ResourceBundle bundle;
    juce::HeapBlock<char> readBuffer;
    size_t readBufferCapacity = 0;
    std::unique_ptr<juce::XmlElement> document;

    JUCE_DECLARE_NON_COPYABLE (CHBWResource)
};

// The localized text of a key: the text of CHBWResource's instance; empty for a key it lacks.
juce::String getLocalizedText (const juce::String& key);
