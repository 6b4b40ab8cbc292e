/*
 * Pins down the byte layout of the tagged container and how its reader treats damaged input. The
 * writer collects sections and finish completes the container with a top header carrying the total
 * payload size and the section count; the reader walks the same structure back. Top and section
 * headers share one 32-byte little-endian form. The tests compare finished containers with fixed
 * offsets, then cut them or overwrite header fields and expect read to fail or to follow the
 * changed field.
 */
#include "data/SerializedData.h"

#include <gtest/gtest.h>

#include <vector>

using data::SerializedData;
using data::SerializedSectionDataReader;
using data::SerializedSectionDataWriter;

namespace
{
std::vector<juce::uint8> bytesOf (const SerializedData& container)
{
    const auto* p = static_cast<const juce::uint8*> (container.getData());
    // The braces pick the iterator constructor, since pointers do not convert to juce::uint8 list
    // elements.
    return { p, p + container.getSize() };
}

juce::uint32 readU32 (const std::vector<juce::uint8>& bytes, size_t offset)
{
    // Built byte by byte, lowest first, so neither the host's byte order nor an unaligned offset
    // such as 10 matters. The bytes 0A 02 00 00 give 10 + 2 * 256 = 522. The caller must make sure
    // that offset + 3 lies inside the vector.
    return (juce::uint32) bytes[offset] | (juce::uint32) bytes[offset + 1] << 8
         | (juce::uint32) bytes[offset + 2] << 16 | (juce::uint32) bytes[offset + 3] << 24;
}

SerializedData makeTwoSectionContainer()
{
    SerializedData container;
    SerializedSectionDataWriter writer (container);
    juce::MemoryBlock big (448), small (10);
    for (size_t i = 0; i < big.getSize(); ++i)
        big[i] = (char) (i * 7);
    for (size_t i = 0; i < small.getSize(); ++i)
        small[i] = (char) (100 + i);
    // The first section takes bytes 32 to 511 and the second 512 to 553, each with its 32-byte
    // header. The offsets in the tests below depend on these sizes and this order.
    writer.addSection ("qltnPrgD", big);
    writer.addSection ("ab", small);
    writer.finish ("qltnProg");
    return container;
}

void overwriteU32 (SerializedData& container, size_t offset, juce::uint32 value)
{
    // Counterpart of readU32: it changes four bytes in place and leaves the container's size
    // alone.
    auto* p = static_cast<juce::uint8*> (container.getMemoryBlock().getData());
    for (int i = 0; i < 4; ++i)
        p[offset + (size_t) i] = (juce::uint8) (value >> (8 * i));
}
} // namespace

TEST (SerializedData, EmptyContainerIsOneHeaderOfGoldenBytes)
{
    SerializedData container;
    SerializedSectionDataWriter writer (container);
    writer.finish ("qltnFavS");

    const std::vector<juce::uint8> expected {
        'q', 'l', 't', 'n', 'F', 'a', 'v', 'S', // tag
        32, 0,                                  // header size
        0, 0, 0, 0,                             // payload size
        0, 0, 0, 0, 0, 0,                       // values 1 to 3
        0, 0, 0, 0,                             // count
        0, 0, 0, 0,                             // reserved
        0xFF, 0xFF, 0xFF, 0xFF,                 // filler
    };
    EXPECT_EQ (bytesOf (container), expected);

    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "qltnFavS");
    EXPECT_TRUE (reader.getSections().empty());
}

TEST (SerializedData, TwoSectionContainerLayoutAndReadBack)
{
    const auto container = makeTwoSectionContainer();
    const auto bytes = bytesOf (container);

    ASSERT_EQ (bytes.size(), 554u);
    // 522 is both sections with their headers, 32 + 448 + 32 + 10. The top header's own 32 bytes
    // are not counted, which is why the container has 554.
    EXPECT_EQ (readU32 (bytes, 10), 522u); // top payload
    EXPECT_EQ (readU32 (bytes, 20), 2u);   // top count

    // First section header right after the top header, payload follows it directly.
    EXPECT_EQ (std::string (bytes.begin() + 32, bytes.begin() + 40), "qltnPrgD");
    EXPECT_EQ (readU32 (bytes, 32 + 10), 448u);
    // A section header carries a count of 1, whereas the top header carries the number of
    // sections.
    EXPECT_EQ (readU32 (bytes, 32 + 20), 1u);
    EXPECT_EQ (readU32 (bytes, 32 + 28), 0xFFFFFFFFu);
    // The payload starts at 64, after two headers, and its byte 1 is 1 * 7.
    EXPECT_EQ (bytes[64 + 1], 7);

    // A two-character tag is stored with six NUL bytes.
    const size_t second = 32 + 32 + 448;
    const std::vector<juce::uint8> tag (bytes.begin() + (long) second, bytes.begin() + (long) second + 8);
    EXPECT_EQ (tag, (std::vector<juce::uint8> { 'a', 'b', 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (readU32 (bytes, second + 10), 10u);

    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "qltnProg");
    ASSERT_EQ (reader.getSections().size(), 2u);
    EXPECT_EQ (reader.getSections()[0].tag, "qltnPrgD");
    EXPECT_EQ (reader.getSections()[0].payload.getSize(), 448u);
    EXPECT_EQ (reader.getSections()[1].tag, "ab");
    EXPECT_EQ ((juce::uint8) reader.getSections()[1].payload[9], 109);
}

TEST (SerializedData, LongTagKeepsItsFirstEightCharactersAndValuesRoundTrip)
{
    SerializedData container;
    SerializedSectionDataWriter writer (container);
    // Nine characters, one more than the field holds, so the final D is lost. 65535 is the largest
    // number that fits the two bytes of a value.
    writer.addSection ("brnvTunSD", juce::MemoryBlock (3, true), 1, 2, 65535);
    writer.finish ("brnvLibTSX", 7, 8, 9);

    const auto bytes = bytesOf (container);
    EXPECT_EQ (std::string (bytes.begin() + 32, bytes.begin() + 40), "brnvTunS");

    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "brnvLibT");
    EXPECT_EQ (reader.getValue1(), 7);
    EXPECT_EQ (reader.getValue3(), 9);
    ASSERT_EQ (reader.getSections().size(), 1u);
    EXPECT_EQ (reader.getSections()[0].tag, "brnvTunS");
    EXPECT_EQ (reader.getSections()[0].value1, 1);
    EXPECT_EQ (reader.getSections()[0].value2, 2);
    EXPECT_EQ (reader.getSections()[0].value3, 65535);
}

TEST (SerializedData, WriterAppendsAfterExistingBytes)
{
    const char prefix[] = "abc";
    SerializedData container (prefix, 3);
    SerializedSectionDataWriter writer (container);
    writer.addSection ("x", juce::MemoryBlock (5, true));
    writer.finish ("top");

    const auto bytes = bytesOf (container);
    ASSERT_EQ (bytes.size(), 3u + 32 + 32 + 5);
    EXPECT_EQ (bytes[0], 'a');
    EXPECT_EQ (bytes[3], 't');
    // The size counts from the end of the top header: 32 + 5 = 37. The three bytes that were there
    // before are not included.
    EXPECT_EQ (readU32 (bytes, 3 + 10), 37u);
}

TEST (SerializedData, EveryTruncationFailsToRead)
{
    const auto container = makeTwoSectionContainer();
    // Runs from 0 to 553 bytes. The full length is left out, because that container reads
    // successfully.
    for (size_t length = 0; length < container.getSize(); ++length)
    {
        const SerializedData cut (container.getData(), length);
        SerializedSectionDataReader reader (cut);
        EXPECT_FALSE (reader.read()) << "length " << length;
    }
}

TEST (SerializedData, EveryTruncationOfContainerWithEmptySectionsFails)
{
    // Empty payloads leave nothing after a section header whose missing fields would read as 0.
    SerializedData container;
    SerializedSectionDataWriter writer (container);
    writer.addSection ("a", juce::MemoryBlock());
    writer.addSection ("b", juce::MemoryBlock());
    writer.finish ("top");

    // Three headers make 96 bytes. At length 92 only the filler of the last header is missing, and
    // even that has to fail.
    for (size_t length = 0; length < container.getSize(); ++length)
    {
        const SerializedData cut (container.getData(), length);
        SerializedSectionDataReader reader (cut);
        EXPECT_FALSE (reader.read()) << "length " << length;
    }
}

TEST (SerializedData, LyingHeadersFailFastWithoutLargeAllocation)
{
    struct Case
    {
        const char* name;
        // Where the false number is written, counted from the start of the container.
        size_t offset;
        juce::uint32 value;
    };
    // Sizes near the 32-bit limit also test the reader's arithmetic: 32 + 0xFFFFFFFF would wrap to
    // 31 in 32 bits and seem to fit. A count of 3 asks for a header at byte 554, where the data
    // ends. The last row claims 11 bytes where 10 are left.
    const Case cases[] = {
        { "huge top payload", 10, 0xFFFFFFF0u },
        { "huge top count", 20, 0xFFFFFFFFu },
        { "top count one more", 20, 3 },
        { "huge section payload", 32 + 10, 0xFFFFFFFFu },
        { "section payload one byte too long", 32 + 32 + 448 + 10, 11 },
    };

    for (const auto& c : cases)
    {
        // A fresh container for each row, so that a failure comes from that one changed field.
        auto container = makeTwoSectionContainer();
        overwriteU32 (container, c.offset, c.value);
        SerializedSectionDataReader reader (container);
        EXPECT_FALSE (reader.read()) << c.name;
    }
}

TEST (SerializedData, SmallerCountLeavesLaterBytesUnread)
{
    auto container = makeTwoSectionContainer();
    // The top payload size still says 522, so bytes beyond the counted sections are no error.
    overwriteU32 (container, 20, 1);
    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getSections().size(), 1u);
}

TEST (SerializedData, HeaderSizeMovesPayloadStartButNotNextHeader)
{
    // Two sections of 6 and 2 bytes; the first header is then made to claim 36 header bytes and a
    // 2-byte payload: that payload starts 4 bytes later, and the next header is looked for at
    // 32 + 2 bytes after the first header's start.
    SerializedData container;
    {
        SerializedSectionDataWriter writer (container);
        const char payload[] = { 1, 2, 3, 4, 5, 6 };
        writer.addSection ("a", payload, sizeof (payload));
        writer.finish ("top");
    }
    auto* p = static_cast<juce::uint8*> (container.getMemoryBlock().getData());
    // Only the low bytes need changing, since the upper bytes of these small little-endian numbers
    // are already 0.
    p[32 + 8] = 36;
    p[32 + 10] = 2;

    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    ASSERT_EQ (reader.getSections().size(), 1u);
    // The payload is now read from 32 + 36 = 68 instead of 64, which skips 1 to 4 and leaves 5 and
    // 6.
    EXPECT_EQ (reader.getSections()[0].payload, juce::MemoryBlock ("\x05\x06", 2));

    // Count 2: the second header would start at byte 66, where only 4 bytes remain.
    p[20] = 2;
    SerializedSectionDataReader second (container);
    EXPECT_FALSE (second.read());
}
