#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace data
{
// The bytes of one sectioned container: a 32-byte top header followed by tagged sections, each a
// 32-byte header and its payload. Every number is little-endian.
class SerializedData
{
public:
    SerializedData() = default;
    SerializedData (const void* bytes, size_t numBytes);
    SerializedData (const SerializedData&) = default;
    SerializedData (SerializedData&&) = default;
    SerializedData& operator= (const SerializedData&) = default;
    SerializedData& operator= (SerializedData&&) = default;
    virtual ~SerializedData();

    const void* getData() const noexcept { return block.getData(); }
    size_t getSize() const noexcept { return block.getSize(); }

    juce::MemoryBlock& getMemoryBlock() noexcept { return block; }
    const juce::MemoryBlock& getMemoryBlock() const noexcept { return block; }

    static constexpr int headerSize = 32;
    static constexpr int tagSize = 8;

private:
    juce::MemoryBlock block;
};

// Writes one 32-byte header at the stream's position.
class SerializedDataHeaderWriter
{
public:
    explicit SerializedDataHeaderWriter (juce::OutputStream& output);
    virtual ~SerializedDataHeaderWriter();

    void setTag (const juce::String& newTag) { tag = newTag; }
    void setPayloadSize (uint32_t size) { payloadSize = size; }
    void setValue1 (uint16_t value) { value1 = value; }
    void setValue2 (uint16_t value) { value2 = value; }
    void setValue3 (uint16_t value) { value3 = value; }
    void setCount (uint32_t newCount) { count = newCount; }
    void setReserved (uint32_t value) { reserved = value; }

    // Tag (first 8 bytes, NUL-padded), header size 32, payload size, values 1 to 3, count,
    // reserved, then FF filler up to 32 bytes. Always true.
    bool write();

private:
    juce::OutputStream& stream;
    juce::String tag;
    uint32_t payloadSize = 0;
    uint16_t value1 = 0, value2 = 0, value3 = 0;
    uint32_t count = 0;
    uint32_t reserved = 0;
};

// Reads one header at the stream's position and then moves the stream to the header's start plus
// its header size. Fields beyond the end of the data read as 0.
class SerializedDataHeaderReader
{
public:
    explicit SerializedDataHeaderReader (juce::InputStream& input);
    virtual ~SerializedDataHeaderReader();

    // 1 when not a single tag byte could be read, else 0.
    int read();

    const juce::String& getTag() const noexcept { return tag; }
    uint16_t getHeaderSize() const noexcept { return headerSize; }
    uint32_t getPayloadSize() const noexcept { return payloadSize; }
    uint16_t getValue1() const noexcept { return value1; }
    uint16_t getValue2() const noexcept { return value2; }
    uint16_t getValue3() const noexcept { return value3; }
    uint32_t getCount() const noexcept { return count; }
    uint32_t getReserved() const noexcept { return reserved; }

private:
    juce::InputStream& stream;
    juce::String tag;
    uint16_t headerSize = 0;
    uint32_t payloadSize = 0;
    uint16_t value1 = 0, value2 = 0, value3 = 0;
    uint32_t count = 0;
    uint32_t reserved = 0;
};

// Appends a container to a SerializedData: a placeholder top header, the sections, and on
// finish the real top header. A container is complete only after finish.
class SerializedSectionDataWriter
{
public:
    explicit SerializedSectionDataWriter (SerializedData& target);
    virtual ~SerializedSectionDataWriter();

    void addSection (const juce::String& tag, const juce::MemoryBlock& payload,
                     uint16_t value1 = 0, uint16_t value2 = 0, uint16_t value3 = 0);
    void addSection (const juce::String& tag, const void* payload, size_t numBytes,
                     uint16_t value1 = 0, uint16_t value2 = 0, uint16_t value3 = 0);
    void finish (const juce::String& tag, uint16_t value1 = 0, uint16_t value2 = 0, uint16_t value3 = 0);

private:
    juce::MemoryOutputStream stream;
    juce::int64 start = 0;
    uint32_t sectionCount = 0;
    uint64_t payloadTotal = 0;
};

// Parses a container without copying its bytes; the payloads are copied into the section list.
class SerializedSectionDataReader
{
public:
    struct Section
    {
        juce::String tag;
        int value1 = 0, value2 = 0, value3 = 0;
        juce::MemoryBlock payload;
    };

    explicit SerializedSectionDataReader (const SerializedData& source);
    virtual ~SerializedSectionDataReader();

    // The top header and all the sections it counts; false at the first failure (the sections
    // read before stay listed).
    bool read();
    // One section at the current position.
    bool readSection();

    const juce::String& getTag() const noexcept { return tag; }
    int getValue1() const noexcept { return value1; }
    int getValue2() const noexcept { return value2; }
    int getValue3() const noexcept { return value3; }
    const std::vector<Section>& getSections() const noexcept { return sections; }

private:
    bool hasWholeHeaderAt (juce::int64 position) const;

    juce::MemoryInputStream stream;
    juce::String tag;
    int value1 = 0, value2 = 0, value3 = 0;
    std::vector<Section> sections;
};
} // namespace data
