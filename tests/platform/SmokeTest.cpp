/*
 * Checks the test harness itself: home and configuration paths lie in a private folder, running
 * the message loop carries out posted calls, and printed text can be captured.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>

TEST (TestHarness, EachProcessHasAPrivateHome)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    EXPECT_TRUE (home.getFileName().startsWith ("tonvarium-test-"));
    EXPECT_EQ (juce::String (std::getenv ("XDG_CONFIG_HOME")), home.getChildFile (".config").getFullPathName());
}

TEST (TestHarness, WaitsForAnAsynchronousCall)
{
    std::atomic<bool> called { false };
    // Only queues the call; it runs once the next line runs the message loop.
    juce::MessageManager::callAsync ([&] { called = true; });
    EXPECT_TRUE (testsupport::runMessageLoopUntil ([&] { return called.load(); }));
}

TEST (TestHarness, CapturesStandardOutput)
{
    testsupport::StdoutCapture capture;
    std::printf ("Program Number Error: %d\n", 200);
    EXPECT_EQ (capture.finish(), "Program Number Error: 200\n");
}
