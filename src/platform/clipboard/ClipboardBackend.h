#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

namespace platform
{
// The system clipboard as the program uses it: one block of bytes under a private type name, the
// only type the clipboard then offers. The application uses the X11 back end (the CLIPBOARD
// selection of the display the windows are on); headless runs and unit tests use
// MemoryClipboardBackend, which keeps the block inside the process.
//
// Every back end:
// - answers from any thread, one call at a time in the order the calls arrive;
// - never waits longer than its time limit on another program;
// - refuses blocks larger than maximumDataSize and an empty type name, and then leaves the former
//   content as it was.
class ClipboardBackend
{
public:
    // A program's container is about a kilobyte. The limit keeps every answer to one property
    // change of one X request (the core protocol carries 256 KiB), so no incremental transfer is
    // needed, and it bounds what is read from another program.
    static constexpr size_t maximumDataSize = 128 * 1024;

    virtual ~ClipboardBackend();

    // True when the clipboard offers data of the type now.
    virtual bool isDataAvailable (const juce::String& type) = 0;

    // Replaces the clipboard's content with the bytes under the type; false when refused.
    virtual bool setData (const juce::String& type, const juce::MemoryBlock& data) = 0;

    // Replaces the block's content with the bytes stored under the type (a zero-length block is
    // content like any other) and returns true. Without data of the type, or when its owner does
    // not hand it over in time, the block is left empty and the result is false.
    virtual bool getData (const juce::String& type, juce::MemoryBlock& data) = 0;

    // The back end the clipboard objects use. When nobody installed one, the first call opens the
    // X11 back end on the display the program's windows use, or the memory back end when no
    // display can be opened.
    static std::shared_ptr<ClipboardBackend> getCurrent();
    // Installs a back end (tests install the memory back end); nullptr goes back to the choice above.
    static void setCurrent (std::shared_ptr<ClipboardBackend> backend);
};
} // namespace platform
