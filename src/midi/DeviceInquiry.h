#pragma once

#include "midi/MidiCommunicationTask.h"

namespace r58417_midi
{
// The universal Device Inquiry: finds out whether the instrument answers and on which channel.
class DeviceInquiry : public MidiCommunicationTask
{
public:
    explicit DeviceInquiry (CHBWMidi& port);

    // 0 when the maker's instrument of our family answered, 4 when another device did, 3 when
    // nobody did.
    int execute();

    int getDeviceChannel() const noexcept { return deviceChannel; }

private:
    int deviceChannel = 0;
};
} // namespace r58417_midi
