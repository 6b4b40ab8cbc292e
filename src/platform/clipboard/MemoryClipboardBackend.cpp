/*
 * Keeps one typed block in process memory; a single mutex guards flag, type and bytes together, so
 * a reader on another thread never pairs one copy's type with another's bytes.
 */
#include "platform/clipboard/MemoryClipboardBackend.h"

namespace platform
{
MemoryClipboardBackend::MemoryClipboardBackend() = default;
MemoryClipboardBackend::~MemoryClipboardBackend() = default;

bool MemoryClipboardBackend::isDataAvailable (const juce::String& type)
{
    const std::lock_guard<std::mutex> lock (mutex);
    return holdsData && type.isNotEmpty() && type == heldType;
}

bool MemoryClipboardBackend::setData (const juce::String& type, const juce::MemoryBlock& data)
{
    // Exactly 131072 bytes pass and 131073 are refused; testing before the first write preserves
    // the former content.
    if (type.isEmpty() || data.getSize() > maximumDataSize)
        return false;

    const std::lock_guard<std::mutex> lock (mutex);
    holdsData = true;
    heldType = type;
    heldBytes.replaceAll (data.getData(), data.getSize()); // assigning an empty block hands memcpy a null pointer
    return true;
}

bool MemoryClipboardBackend::getData (const juce::String& type, juce::MemoryBlock& data)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (! holdsData || type.isEmpty() || type != heldType)
    {
        data.reset();
        return false;
    }
    data.replaceAll (heldBytes.getData(), heldBytes.getSize());
    return true;
}

void MemoryClipboardBackend::clear()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The flag marks emptiness because the size cannot: a stored zero-length block still counts as
    // content.
    holdsData = false;
    heldType = {};
    heldBytes.reset();
}
} // namespace platform
