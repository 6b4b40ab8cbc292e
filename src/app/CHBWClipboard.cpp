/*
 * Passes each request to the back end that is current at the time of the call and holds no state,
 * so a back end exchanged between two calls takes effect at once.
 */
#include "app/CHBWClipboard.h"

#include "platform/clipboard/ClipboardBackend.h"

CHBWClipboard::CHBWClipboard() = default;
CHBWClipboard::~CHBWClipboard() = default;

bool CHBWClipboard::isDataAvailable (const juce::String& type)
{
    return platform::ClipboardBackend::getCurrent()->isDataAvailable (type);
}

bool CHBWClipboard::setData (const juce::String& type, const juce::MemoryBlock& data)
{
    return platform::ClipboardBackend::getCurrent()->setData (type, data);
}

bool CHBWClipboard::getData (const juce::String& type, juce::MemoryBlock& data)
{
    if (platform::ClipboardBackend::getCurrent()->getData (type, data))
        return true;
    // Drops old content as well as anything a failed read left in the block.
    data.reset();
    return false;
}
