/*
 * Sends an identity request, waits for the reply and turns it into a result code and, on success,
 * the instrument's channel.
 */
#include "midi/DeviceInquiry.h"

#include "midi/CommunicationResult.h"
#include "midi/MidiDeviceManager.h"
#include "midi/SysExGenerator.h"

namespace r58417_midi
{
DeviceInquiry::DeviceInquiry (CHBWMidi& portToUse)
    : MidiCommunicationTask (portToUse, 0)
{
}

int DeviceInquiry::execute()
{
    send (SysExGenerator (channel).createIdentityRequest());
    const auto reply = waitForReply ({ AnalyzedInformation::IdentityReply }, inquiryTimeoutMilliseconds);
    if (reply.getKind() != AnalyzedInformation::IdentityReply)
        return communicationTimeout;

    // The analyser hands over the whole 15-byte reply.
    const auto* bytes = static_cast<const juce::uint8*> (reply.getData().getData());
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
    const int family = bytes[6] | (bytes[7] << 8);
    if (bytes[5] != SysExGenerator::makerId || family != midi::MidiDeviceManager::getInstance()->getFamilyId())
        return communicationTargetDevice;

    // Only the low four bits are kept, so a byte of 0x12 gives channel 2.
    deviceChannel = bytes[2] & 0x0f;
    return communicationNoError;
}
} // namespace r58417_midi
