#pragma once

#include "data/SerializedData.h"

namespace r58417_file
{
// One 32-byte little-endian header of the older editor's all-data file. The file's headers have
// the same form as the sectioned container's (tag, header size, payload size, three unused 16-bit
// fields, count, an unused 32-bit field), so they are read the same way: read() takes the header at
// the stream's position, moves the stream to that position plus the header size, and fails (1)
// only when not a single tag byte could be read; fields beyond the end of the file read as 0.
class GlimmerdeskFileHeaderReaderWriter : public data::SerializedDataHeaderReader
{
public:
    using data::SerializedDataHeaderReader::SerializedDataHeaderReader;
};
} // namespace r58417_file
