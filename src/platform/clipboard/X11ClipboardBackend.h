#pragma once

#include "platform/clipboard/ClipboardBackend.h"

#include <memory>

namespace platform
{
// The CLIPBOARD selection of an X display, the clipboard that Cut, Copy and Paste of every
// desktop program use.
//
// The back end has an X connection of its own (the framework's windows use another one) and a
// hidden window that owns the selection after setData and keeps the bytes. Its own thread serves
// the connection: it waits on the connection and a wake-up pipe, answers other programs' requests
// for the type, for TARGETS (the type, TARGETS and TIMESTAMP) and for TIMESTAMP, and refuses every
// other target, so text-only programs find nothing to paste. The message thread only hands
// requests over and waits for their answers, so it is never what keeps another program waiting.
//
// Reading asks the current owner for the type and waits at most the time limit for the answer: a
// silent or vanished owner gives a failure, not a hang. While this back end owns the selection it
// answers from memory, and while the framework's own window owns it (text copied in this program)
// nothing of the type is there. Another program taking the selection ends the ownership and frees
// the bytes. Without a clipboard manager the content goes when this program quits, as with every
// X program.
class X11ClipboardBackend final : public ClipboardBackend
{
public:
    // Long enough for a busy owner, short enough that Paste freezes only briefly on a silent one.
    static constexpr int defaultTimeLimitMilliseconds = 1000;

    // Connects to the display named by DISPLAY (":0.0" when unset, as the framework does for its
    // windows); nullptr when no display can be opened.
    static std::unique_ptr<X11ClipboardBackend> open (int timeLimitMilliseconds = defaultTimeLimitMilliseconds);

    ~X11ClipboardBackend() override;

    bool isDataAvailable (const juce::String& type) override;
    bool setData (const juce::String& type, const juce::MemoryBlock& data) override;
    bool getData (const juce::String& type, juce::MemoryBlock& data) override;

    // True while this back end's window owns the selection.
    bool ownsClipboard();

private:
    class Connection;

    explicit X11ClipboardBackend (std::unique_ptr<Connection> openedConnection);

    std::unique_ptr<Connection> connection;

    JUCE_DECLARE_NON_COPYABLE (X11ClipboardBackend)
};
} // namespace platform
