/*
 * Gathers message bytes from start() on and gives up the whole message once it would outgrow
 * maxSize.
 */
#include "midi/CSysExBuffer.h"

CSysExBuffer::~CSysExBuffer() = default;

void CSysExBuffer::start()
{
    reset();
    bytes.push_back (0xF0);
    inMessage = true;
}

void CSysExBuffer::append (std::uint8_t byte)
{
    if (overflowed)
        return;
    if ((int) bytes.size() >= maxSize)
    {
        overflowed = true;
        // Swapping with an empty vector releases the storage, which clear() would keep.
        std::vector<std::uint8_t>().swap (bytes);
        return;
    }
    bytes.push_back (byte);
}

void CSysExBuffer::reset()
{
    inMessage = false;
    overflowed = false;
    bytes.clear();
}
