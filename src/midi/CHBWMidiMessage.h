#pragma once

#include <cstdint>
#include <vector>

// One MIDI message as bytes: a short message, a lone real-time byte or a whole System Exclusive
// message F0 ... F7. Copying copies the bytes.
class CHBWMidiMessage
{
public:
    explicit CHBWMidiMessage (std::uint8_t byte);
    CHBWMidiMessage (const std::uint8_t* bytes, int length);
    CHBWMidiMessage (const CHBWMidiMessage&) = default;
    CHBWMidiMessage& operator= (const CHBWMidiMessage&) = default;
    virtual ~CHBWMidiMessage();

    bool isSysEx() const;
    std::uint8_t getStatusByte() const; // 0 for an empty message
    std::uint8_t getDataByte1() const;  // 0 when absent
    std::uint8_t getDataByte2() const;  // 0 when absent
    const std::uint8_t* getRawData (int index = 0) const;
    int getLength() const;

private:
    std::uint8_t byteAt (int index) const;

    std::vector<std::uint8_t> bytes;
};
