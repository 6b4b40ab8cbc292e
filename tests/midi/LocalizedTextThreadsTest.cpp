// Exchanges with the instrument look their titles and messages up on worker threads; here under
// ThreadSanitizer too.
#include "data/CHBWResource.h"
#include "support/LocalizedKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST (LocalizedTexts, EightThreadsLookUpAtOnce)
{
    const auto keys = testsupport::readLocalizedKeys();
    ASSERT_FALSE (keys.isEmpty());
    auto& resource = *CHBWResource::getInstance(); // created on the message thread, as start-up does
    std::vector<juce::String> expected;
    for (const auto& key : keys)
        expected.push_back (resource.getString (key));

    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back ([&] {
            for (int round = 0; round < 20; ++round)
                for (int i = 0; i < keys.size(); ++i)
                    if (getLocalizedText (keys[i]) != expected[static_cast<size_t> (i)])
                        ++mismatches;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ (mismatches.load(), 0);
}
