/*
 * Checks that the in-memory clipboard starts with nothing, keeps one block under its type and
 * gives nothing after clear().
 */
#include "platform/clipboard/MemoryClipboardBackend.h"
#include "support/ClipboardChecks.h"

#include <gtest/gtest.h>

TEST (MemoryClipboardBackend, KeepsOneBlockUnderItsType)
{
    platform::MemoryClipboardBackend clipboard;
    testsupport::expectNothingOf (clipboard, testsupport::programType);
    testsupport::checkOneBlockUnderItsType (clipboard);
}

TEST (MemoryClipboardBackend, TakenByAnotherProgramItHoldsNothing)
{
    platform::MemoryClipboardBackend clipboard;
    // Asserted first, since an empty clipboard after clear() proves nothing unless a block was
    // held.
    ASSERT_TRUE (clipboard.setData (testsupport::programType, testsupport::programContainerBytes ("Held")));
    clipboard.clear();
    testsupport::expectNothingOf (clipboard, testsupport::programType);
}
