#include "support/EmulatedInstrument.h"

#include <gtest/gtest.h>

using testsupport::EmulatedInstrument;
using Bytes = std::vector<std::uint8_t>;

// The instrument's own codec against fixed vectors, so that it cannot share a fault with the
// system's packing.
TEST (EmulatedInstrument, CodecMatchesFixedVectors)
{
    const auto packed = EmulatedInstrument::pack (Bytes (448, 0x80));
    ASSERT_EQ (packed.size(), 512u);
    for (size_t i = 0; i < packed.size(); ++i)
        ASSERT_EQ (packed[i], i % 8 == 0 ? 0x7f : 0x00) << i;

    const Bytes sample { 0x81, 0x02, 0xff, 0x7f, 0x00, 0x80, 0x40, 0x90, 0x11 };
    const Bytes expected { 0x25, 0x01, 0x02, 0x7f, 0x7f, 0x00, 0x00, 0x40, 0x01, 0x10, 0x11 };
    EXPECT_EQ (EmulatedInstrument::pack (sample), expected);
    EXPECT_EQ (EmulatedInstrument::unpack (expected.data(), expected.size(), sample.size()), sample);
    EXPECT_EQ (EmulatedInstrument::pack (Bytes (96)).size(), 110u);
    EXPECT_TRUE (EmulatedInstrument::unpack (expected.data(), expected.size() - 1, sample.size()).empty());
}
