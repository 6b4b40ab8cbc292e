#pragma once

#include "data/Singleton.h"

#include <juce_core/juce_core.h>

// The system clipboard as the edit commands use it: Copy and Cut put a program's container bytes
// on it under the type "r58417_ProgramData", Paste takes them back, also in another instance of
// the program. Each command makes a local object and lets it go; the object keeps nothing itself,
// the content lives on the clipboard of the installed back end (platform::ClipboardBackend).
//
// Message thread. A read may wait for another program's answer, for at most the back end's time
// limit.
class CHBWClipboard : public Singleton<CHBWClipboard>
{
public:
    CHBWClipboard();
    ~CHBWClipboard() override;

    // True when the clipboard offers data of the type; text copied by another program offers none.
    bool isDataAvailable (const juce::String& type);

    // Replaces the clipboard's content with the bytes, offered under the type only; false when
    // the clipboard refused them (the former content then stays).
    bool setData (const juce::String& type, const juce::MemoryBlock& data);

    // Replaces the block's content with the bytes stored under the type and returns true (a
    // zero-length block comes back as one). Without data of the type, or when the program that
    // holds it does not hand it over in time, the block is left empty and the result is false.
    bool getData (const juce::String& type, juce::MemoryBlock& data);

private:
    JUCE_DECLARE_NON_COPYABLE (CHBWClipboard)
};
