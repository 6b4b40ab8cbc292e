/*
 * Checks the emulated instrument itself, since other tests rely on its answers. The codec is
 * compared with fixed byte vectors, and the identity replies are requested through the device
 * manager's port and gathered by a listener. The listener locks its list because messages may
 * arrive on another thread.
 */
#include "midi/CHBWMidi.h"
#include "midi/MidiDeviceManager.h"
#include "support/EmulatedInstrument.h"
#include "support/InstrumentTestFixture.h"

#include <gtest/gtest.h>

#include <mutex>

using testsupport::EmulatedInstrument;
using Bytes = std::vector<std::uint8_t>;

// The instrument's own codec against fixed vectors, so that it cannot share a fault with the
// system's packing.
TEST (EmulatedInstrument, CodecMatchesFixedVectors)
{
    // Each group of seven bytes is preceded by one that gathers their top bits, so 448 bytes
    // become 64 groups of eight.
    const auto packed = EmulatedInstrument::pack (Bytes (448, 0x80));
    ASSERT_EQ (packed.size(), 512u);
    for (size_t i = 0; i < packed.size(); ++i)
        ASSERT_EQ (packed[i], i % 8 == 0 ? 0x7f : 0x00) << i;

    const Bytes sample { 0x81, 0x02, 0xff, 0x7f, 0x00, 0x80, 0x40, 0x90, 0x11 };
    // In the first group bytes 0, 2 and 5 have their top bit set: 1 + 4 + 32 is 0x25. The two
    // bytes left over form a short group.
    const Bytes expected { 0x25, 0x01, 0x02, 0x7f, 0x7f, 0x00, 0x00, 0x40, 0x01, 0x10, 0x11 };
    EXPECT_EQ (EmulatedInstrument::pack (sample), expected);
    EXPECT_EQ (EmulatedInstrument::unpack (expected.data(), expected.size(), sample.size()), sample);
    // 13 full groups take 104 bytes, and the last five bytes take 6.
    EXPECT_EQ (EmulatedInstrument::pack (Bytes (96)).size(), 110u);
    // Input one byte short gives an empty result, not a partial one.
    EXPECT_TRUE (EmulatedInstrument::unpack (expected.data(), expected.size() - 1, sample.size()).empty());
}

namespace
{
class SysExCollector : public CHBWMidiListener
{
public:
    void sysExReceived (CHBWMidi&, const CHBWMidiMessage& message) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        messages.emplace_back (message.getRawData (0), message.getRawData (0) + message.getLength());
    }

    std::vector<Bytes> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::move (messages);
    }

private:
    std::mutex mutex;
    std::vector<Bytes> messages;
};
} // namespace

class EmulatedInstrumentPortTest : public testsupport::InstrumentTestFixture
{
};

TEST_F (EmulatedInstrumentPortTest, AnswersTheDeviceSearchAndTheInquiryWithItsIdentity)
{
    instrument->setDeviceId (0x14);
    instrument->setMember (0x81);
    instrument->setVersion ({ 1, 2, 3, 4 });
    auto& port = midi::MidiDeviceManager::getInstance()->getMidi();
    SysExCollector collector;
    port.addListener (&collector);

    const std::uint8_t search[] = { 0xf0, 0x42, 0x50, 0x00, 0x03, 0xf7 };
    const std::uint8_t inquiry[] = { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };
    port.sendSysEx (sizeof (search), search);
    port.sendSysEx (sizeof (inquiry), inquiry);
    // Both replies must be in before the collector is removed.
    ASSERT_TRUE (instrument->waitUntilIdle());
    port.removeListener (&collector);

    // Device ID 0x14 shows up as 04 in the first reply and whole in the second; member 0x81 is
    // sent as 01 01.
    const std::vector<Bytes> expected {
        { 0xf0, 0x42, 0x50, 0x01, 0x04, 0x03, 0x2c, 0x01, 0x01, 0x01, 1, 2, 3, 4, 0xf7 },
        { 0xf0, 0x7e, 0x14, 0x06, 0x02, 0x42, 0x2c, 0x01, 0x01, 0x01, 1, 2, 3, 4, 0xf7 },
    };
    EXPECT_EQ (collector.take(), expected);
    EXPECT_EQ (instrument->getLoggedKinds(), (std::vector<EmulatedInstrument::Request> {
                                                 EmulatedInstrument::Request::deviceSearch, EmulatedInstrument::Request::identity }));
}
