/*
 * Checks that the application's clipboard keeps one block of bytes under a type name and hands it
 * to another clipboard object in the same process. The objects reach their storage through the
 * current platform backend, which the fixture replaces with an in-memory one for the length of a
 * test. The last test instead lets the platform choose a backend when there is no display.
 */
#include "app/CHBWClipboard.h"
#include "data/ProgramData.h"
#include "platform/clipboard/MemoryClipboardBackend.h"
#include "support/ClipboardChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testsupport::programType;

namespace
{
// Every clipboard object of the test works on one in-memory clipboard.
class CHBWClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::ClipboardBackend::setCurrent (memory); }
    void TearDown() override { platform::ClipboardBackend::setCurrent (nullptr); }

    // GoogleTest builds a new fixture for each test, so each has an in-memory clipboard of its
    // own. The pointer is kept here so that a test can also clear the storage without going
    // through the clipboard object.
    std::shared_ptr<platform::MemoryClipboardBackend> memory = std::make_shared<platform::MemoryClipboardBackend>();
};
} // namespace

TEST_F (CHBWClipboardTest, KeepsOneBlockUnderItsType)
{
    CHBWClipboard clipboard;
    testsupport::checkOneBlockUnderItsType (clipboard);
}

TEST_F (CHBWClipboardTest, AProgramCopiedByOneLocalObjectIsPastedThroughAnother)
{
    r58417_data::ProgramData copied;
    copied.setProgramName ("Warm Pad");
    copied.getProgramInformation().setProgrammer ("Someone");
    copied.getProgramInformation().setComment ("for the clipboard");
    {
        // The copying object is destroyed at the end of this block, so the paste below works only
        // if the bytes live in the backend.
        CHBWClipboard clipboard;
        ASSERT_TRUE (clipboard.setData (programType, copied.serialize().getMemoryBlock()));
    }

    CHBWClipboard clipboard;
    ASSERT_TRUE (clipboard.isDataAvailable (programType));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (clipboard.getData (programType, bytes));

    const data::SerializedData container (bytes.getData(), bytes.getSize());
    r58417_data::ProgramData pasted;
    ASSERT_TRUE (pasted.deserialize (container));
    EXPECT_EQ (pasted.getProgramName(), copied.getProgramName());
    EXPECT_EQ (juce::MemoryBlock (pasted.getProgramBinary(), r58417_data::programBinarySize),
               juce::MemoryBlock (copied.getProgramBinary(), r58417_data::programBinarySize));
    EXPECT_EQ (pasted.getProgramInformation().getProgrammer(), "Someone");
    EXPECT_EQ (pasted.getProgramInformation().getComment(), "for the clipboard");
}

TEST_F (CHBWClipboardTest, AfterAnotherProgramCopiedTextThereIsNoProgram)
{
    CHBWClipboard clipboard;
    ASSERT_TRUE (clipboard.setData (programType, testsupport::programContainerBytes ("Copied")));
    memory->clear(); // what text copied elsewhere leaves for a private type
    testsupport::expectNothingOf (clipboard, programType);
}

TEST (ClipboardBackendChoice, WithoutADisplayTheClipboardStaysInTheProcess)
{
    // No X server listens on this display number.
    setenv ("DISPLAY", ":59000", 1);
    // Setting null drops the current backend, so the next getCurrent() chooses one under the
    // changed DISPLAY and then keeps that choice.
    platform::ClipboardBackend::setCurrent (nullptr);
    const auto chosen = platform::ClipboardBackend::getCurrent();
    EXPECT_NE (dynamic_cast<platform::MemoryClipboardBackend*> (chosen.get()), nullptr);
    EXPECT_EQ (platform::ClipboardBackend::getCurrent(), chosen);

    CHBWClipboard clipboard;
    testsupport::checkOneBlockUnderItsType (clipboard);
    platform::ClipboardBackend::setCurrent (nullptr);
}
