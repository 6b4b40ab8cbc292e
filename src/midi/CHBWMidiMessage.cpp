/*
 * Keeps a MIDI message in a byte vector of its own and answers the status and data getters through
 * one read that gives 0 past the end.
 */
#include "midi/CHBWMidiMessage.h"

CHBWMidiMessage::CHBWMidiMessage (std::uint8_t byte)
    : bytes (1, byte)
{
}

CHBWMidiMessage::CHBWMidiMessage (const std::uint8_t* data, int length)
{
    // A null pointer or a length of zero or less leaves the message empty, so getLength() gives 0
    // and isSysEx() false.
    if (data != nullptr && length > 0)
        bytes.assign (data, data + length);
}

CHBWMidiMessage::~CHBWMidiMessage() = default;

bool CHBWMidiMessage::isSysEx() const { return ! bytes.empty() && bytes.front() == 0xF0; }

std::uint8_t CHBWMidiMessage::byteAt (int index) const
{
    return index < (int) bytes.size() ? bytes[(std::size_t) index] : 0;
}

std::uint8_t CHBWMidiMessage::getStatusByte() const { return byteAt (0); }
std::uint8_t CHBWMidiMessage::getDataByte1() const { return byteAt (1); }
std::uint8_t CHBWMidiMessage::getDataByte2() const { return byteAt (2); }

const std::uint8_t* CHBWMidiMessage::getRawData (int index) const { return bytes.data() + index; }

int CHBWMidiMessage::getLength() const { return (int) bytes.size(); }
