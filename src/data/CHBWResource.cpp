/*
 * Looks up localized texts in an XML document that the constructor loads from a resource bundle.
 * Loading calls readBundleResource twice, first for the size and then for the bytes, and parses
 * the result; getString afterwards searches only the parsed document. A resource that is absent or
 * cannot be parsed leaves the document null, and lookups then give an empty string.
 */
#include "data/CHBWResource.h"

#include "data/XmlLookup.h"

#include <cstring>

CHBWResource::CHBWResource() : CHBWResource (platform::ResourceBundle::getMainBundle()) {}

CHBWResource::CHBWResource (const platform::ResourceBundle& bundleToRead) : bundle (bundleToRead)
{
    document = loadXmlResource ("LocalizableStrings", "xml");
}

CHBWResource::~CHBWResource() = default;

juce::String CHBWResource::getString (const juce::String& key) const
{
    if (document == nullptr)
        return {};
    // The key is itself the tag name of a child element, and the text is in that element's Text
    // attribute.
    if (const auto* element = data::findChildWithExactTag (*document, key))
        return element->getStringAttribute ("Text");
    return {};
}

size_t CHBWResource::readBundleResource (const juce::String& name, const juce::String& type, void* buffer,
                                         size_t capacity, juce::int64* outSize) const
{
    const auto* resource = bundle.findResource (name, type);

    // Reports the full size whatever the capacity: -1 for a resource not found, 0 for an empty
    // one. With a null buffer the call serves as a size query.
    if (outSize != nullptr)
        *outSize = resource != nullptr ? static_cast<juce::int64> (resource->size) : -1;
    if (resource == nullptr || resource->size == 0 || buffer == nullptr)
        return 0;

    // A short buffer gets a truncated copy: with capacity 100 and a resource of 250 bytes, 100 are
    // copied and returned.
    const auto count = std::min (capacity, resource->size);
    std::memcpy (buffer, resource->data, count);
    return count;
}

std::unique_ptr<juce::XmlElement> CHBWResource::loadXmlResource (const juce::String& name, const juce::String& type)
{
    juce::int64 size = 0;
    readBundleResource (name, type, nullptr, 0, &size);
    if (size <= 0)
        return nullptr;

    // The buffer is kept between calls and replaced only when too small, so it can be larger than
    // the resource.
    if (readBufferCapacity < static_cast<size_t> (size))
    {
        readBuffer.free();
        readBuffer.malloc (static_cast<size_t> (size));
        readBufferCapacity = static_cast<size_t> (size);
    }

    // Only the bytes actually read are decoded, never what the buffer held before.
    const auto bytesRead = readBundleResource (name, type, readBuffer.get(), readBufferCapacity, nullptr);
    if (bytesRead == 0)
        return nullptr;

    // The byte count is passed because the buffer has no terminating zero. parseXML returns null
    // for malformed text.
    return juce::parseXML (juce::String::fromUTF8 (readBuffer.get(), static_cast<int> (bytesRead)));
}

juce::String getLocalizedText (const juce::String& key)
{
    return CHBWResource::getInstance()->getString (key);
}
