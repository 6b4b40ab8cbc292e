#pragma once

#include <cstdint>
#include <vector>

// Collects the bytes of a System Exclusive message that may span several packets. A message
// longer than maxSize is dropped: the instrument's largest message is 522 bytes, so anything that
// long is a stream gone wrong, and the buffer must not grow without bound.
class CSysExBuffer
{
public:
    static constexpr int maxSize = 64 * 1024;

    virtual ~CSysExBuffer();

    void start();                    // empty, store F0, inside a message
    void append (std::uint8_t byte); // past maxSize the message is marked as dropped
    void reset();                    // empty, outside a message

    bool isInMessage() const { return inMessage; }
    bool hasOverflowed() const { return overflowed; }
    const std::vector<std::uint8_t>& getBytes() const { return bytes; }

private:
    bool inMessage = false;
    bool overflowed = false;
    std::vector<std::uint8_t> bytes;
};
