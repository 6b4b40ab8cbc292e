#pragma once

#include "platform/clipboard/ClipboardBackend.h"

#include <mutex>

namespace platform
{
// A clipboard inside the process, for runs without a display and for unit tests: the same
// answers as the system clipboard gives to a single instance, nothing shared with other programs.
class MemoryClipboardBackend final : public ClipboardBackend
{
public:
    MemoryClipboardBackend();
    ~MemoryClipboardBackend() override;

    bool isDataAvailable (const juce::String& type) override;
    bool setData (const juce::String& type, const juce::MemoryBlock& data) override;
    bool getData (const juce::String& type, juce::MemoryBlock& data) override;

    // Another program took the clipboard (with text, say): nothing of any private type is left.
    void clear();

private:
    std::mutex mutex;
    bool holdsData = false;
    juce::String heldType;
    juce::MemoryBlock heldBytes;

    JUCE_DECLARE_NON_COPYABLE (MemoryClipboardBackend)
};
} // namespace platform
