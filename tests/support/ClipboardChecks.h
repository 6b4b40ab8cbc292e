#pragma once

// What every clipboard gives a single process, checked the same way on each back end and on
// CHBWClipboard: any class with isDataAvailable, setData and getData of the platform back ends.

#include "platform/clipboard/ClipboardBackend.h"
#include "support/ContainerFixtures.h"

#include <gtest/gtest.h>

namespace testsupport
{
inline const juce::String programType { "r58417_ProgramData" };

// A block that is not empty, so that a read that leaves it alone shows.
inline juce::MemoryBlock staleBlock() { return juce::MemoryBlock ("stale", 5); }

// Byte blocks compared as hex: JUCE's MemoryBlock comparison hands memcmp a null pointer when empty,
// and a difference reads better.
inline juce::String hexOf (const juce::MemoryBlock& bytes)
{
    return juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
}

template <class Clipboard>
void expectHolds (Clipboard& clipboard, const juce::String& type, const juce::MemoryBlock& expected)
{
    EXPECT_TRUE (clipboard.isDataAvailable (type));
    auto fetched = staleBlock();
    EXPECT_TRUE (clipboard.getData (type, fetched));
    EXPECT_EQ (hexOf (fetched), hexOf (expected));
}

template <class Clipboard>
void expectNothingOf (Clipboard& clipboard, const juce::String& type)
{
    EXPECT_FALSE (clipboard.isDataAvailable (type));
    auto fetched = staleBlock();
    EXPECT_FALSE (clipboard.getData (type, fetched));
    EXPECT_EQ (fetched.getSize(), 0u);
}

template <class Clipboard>
void checkOneBlockUnderItsType (Clipboard& clipboard)
{
    const auto first = programContainerBytes ("First");
    const auto second = programContainerBytes ("Second");
    const juce::MemoryBlock empty;
    juce::MemoryBlock largest (platform::ClipboardBackend::maximumDataSize);
    for (size_t i = 0; i < largest.getSize(); ++i)
        largest[i] = (char) (i * 7);

    {
        SCOPED_TRACE ("a program's container bytes, offered under their type only");
        ASSERT_TRUE (clipboard.setData (programType, first));
        expectHolds (clipboard, programType, first);
        expectNothingOf (clipboard, "r58417_Other");
        expectNothingOf (clipboard, "");
    }
    {
        SCOPED_TRACE ("a second copy replaces the first");
        ASSERT_TRUE (clipboard.setData (programType, second));
        expectHolds (clipboard, programType, second);
    }
    {
        SCOPED_TRACE ("another type replaces the program: one block is held");
        ASSERT_TRUE (clipboard.setData ("r58417_Other", first));
        expectHolds (clipboard, "r58417_Other", first);
        expectNothingOf (clipboard, programType);
    }
    {
        SCOPED_TRACE ("a zero-length block round-trips");
        ASSERT_TRUE (clipboard.setData (programType, empty));
        expectHolds (clipboard, programType, empty);
    }
    {
        SCOPED_TRACE ("the largest block is carried; a larger one or no type is refused and the content stays");
        ASSERT_TRUE (clipboard.setData (programType, largest));
        expectHolds (clipboard, programType, largest);
        ASSERT_TRUE (clipboard.setData (programType, first));
        juce::MemoryBlock tooLarge (platform::ClipboardBackend::maximumDataSize + 1);
        EXPECT_FALSE (clipboard.setData (programType, tooLarge));
        EXPECT_FALSE (clipboard.setData ("", second));
        expectHolds (clipboard, programType, first);
    }
}
} // namespace testsupport
