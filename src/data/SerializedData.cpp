#include "data/SerializedData.h"

namespace data
{
SerializedData::SerializedData (const void* bytes, size_t numBytes)
    : block (bytes, numBytes)
{
}

SerializedData::~SerializedData() = default;

//==============================================================================
SerializedDataHeaderWriter::SerializedDataHeaderWriter (juce::OutputStream& output)
    : stream (output)
{
}

SerializedDataHeaderWriter::~SerializedDataHeaderWriter() = default;

bool SerializedDataHeaderWriter::write()
{
    const auto headerStart = stream.getPosition();

    char tagBytes[SerializedData::tagSize] = {};
    const auto* utf8 = tag.toRawUTF8();
    for (int i = 0; i < SerializedData::tagSize && utf8[i] != 0; ++i)
        tagBytes[i] = utf8[i];
    stream.write (tagBytes, sizeof (tagBytes));

    stream.writeShort ((short) SerializedData::headerSize);
    stream.writeInt ((int) payloadSize);
    stream.writeShort ((short) value1);
    stream.writeShort ((short) value2);
    stream.writeShort ((short) value3);
    stream.writeInt ((int) count);
    stream.writeInt ((int) reserved);

    while (stream.getPosition() - headerStart < SerializedData::headerSize)
        stream.writeByte ((char) 0xFF);

    return true;
}

//==============================================================================
SerializedDataHeaderReader::SerializedDataHeaderReader (juce::InputStream& input)
    : stream (input)
{
}

SerializedDataHeaderReader::~SerializedDataHeaderReader() = default;

int SerializedDataHeaderReader::read()
{
    const auto headerStart = stream.getPosition();

    char tagBytes[SerializedData::tagSize + 1] = {};
    const auto numTagBytes = stream.read (tagBytes, SerializedData::tagSize);
    if (numTagBytes <= 0)
        return 1;
    // Up to the first NUL; each byte is one character, so bytes that are no ASCII still give a
    // valid text (which matches no tag the system writes).
    tag.clear();
    for (int i = 0; i < numTagBytes && tagBytes[i] != 0; ++i)
        tag += (juce::juce_wchar) (unsigned char) tagBytes[i];

    // JUCE's stream readers give 0 for a field cut off by the end of the data.
    headerSize = (uint16_t) stream.readShort();
    payloadSize = (uint32_t) stream.readInt();
    value1 = (uint16_t) stream.readShort();
    value2 = (uint16_t) stream.readShort();
    value3 = (uint16_t) stream.readShort();
    count = (uint32_t) stream.readInt();
    reserved = (uint32_t) stream.readInt();

    stream.setPosition (headerStart + headerSize);
    return 0;
}

//==============================================================================
SerializedSectionDataWriter::SerializedSectionDataWriter (SerializedData& target)
    : stream (target.getMemoryBlock(), true)
{
    start = stream.getPosition();
    for (int i = 0; i < SerializedData::headerSize; ++i)
        stream.writeByte ((char) 0xFF);
    stream.flush();
}

SerializedSectionDataWriter::~SerializedSectionDataWriter() = default;

void SerializedSectionDataWriter::addSection (const juce::String& sectionTag, const juce::MemoryBlock& payload,
                                              uint16_t value1, uint16_t value2, uint16_t value3)
{
    addSection (sectionTag, payload.getData(), payload.getSize(), value1, value2, value3);
}

void SerializedSectionDataWriter::addSection (const juce::String& sectionTag, const void* payload, size_t numBytes,
                                              uint16_t value1, uint16_t value2, uint16_t value3)
{
    SerializedDataHeaderWriter header (stream);
    header.setTag (sectionTag);
    header.setPayloadSize ((uint32_t) numBytes);
    header.setValue1 (value1);
    header.setValue2 (value2);
    header.setValue3 (value3);
    header.setCount (1);
    header.write();

    if (numBytes > 0)
        stream.write (payload, numBytes);
    stream.flush();

    ++sectionCount;
    payloadTotal += (uint64_t) SerializedData::headerSize + numBytes;
}

void SerializedSectionDataWriter::finish (const juce::String& containerTag, uint16_t value1, uint16_t value2, uint16_t value3)
{
    const auto end = stream.getPosition();
    stream.setPosition (start);

    SerializedDataHeaderWriter header (stream);
    header.setTag (containerTag);
    header.setPayloadSize ((uint32_t) payloadTotal);
    header.setValue1 (value1);
    header.setValue2 (value2);
    header.setValue3 (value3);
    header.setCount (sectionCount);
    header.write();

    stream.setPosition (end);
    stream.flush();
}

//==============================================================================
SerializedSectionDataReader::SerializedSectionDataReader (const SerializedData& source)
    : stream (source.getData(), source.getSize(), false)
{
}

SerializedSectionDataReader::~SerializedSectionDataReader() = default;

bool SerializedSectionDataReader::hasWholeHeaderAt (juce::int64 position) const
{
    return position + SerializedData::headerSize <= (juce::int64) stream.getDataSize();
}

bool SerializedSectionDataReader::read()
{
    const auto containerStart = stream.getPosition();

    // A header cut short would read its missing fields as 0 and could pass for an empty
    // container, so a truncated top header is refused outright.
    if (! hasWholeHeaderAt (containerStart))
        return false;

    SerializedDataHeaderReader header (stream);
    if (header.read() != 0)
        return false;

    tag = header.getTag();
    value1 = header.getValue1();
    value2 = header.getValue2();
    value3 = header.getValue3();

    // The top header states how many bytes follow it; when they are not all there, the
    // container was cut off (or lies), whatever its sections would say.
    const auto containerEnd = containerStart + SerializedData::headerSize + (juce::int64) header.getPayloadSize();
    if (containerEnd > (juce::int64) stream.getDataSize())
        return false;

    // The count comes from the data: every section needs at least a header's worth of bytes,
    // so a lying count ends at the first missing header instead of driving a long loop.
    for (uint32_t i = 0; i < header.getCount(); ++i)
        if (! readSection())
            return false;

    stream.setPosition (containerEnd);
    return true;
}

bool SerializedSectionDataReader::readSection()
{
    const auto sectionStart = stream.getPosition();
    if (! hasWholeHeaderAt (sectionStart))
        return false;

    SerializedDataHeaderReader header (stream);
    if (header.read() != 0)
        return false;

    const auto payloadStart = stream.getPosition();
    const auto payloadSize = (juce::int64) header.getPayloadSize();

    // Checked against the bytes present before anything of the stated size is allocated.
    if (payloadSize > (juce::int64) stream.getDataSize() - payloadStart)
        return false;

    Section section;
    section.tag = header.getTag();
    section.value1 = header.getValue1();
    section.value2 = header.getValue2();
    section.value3 = header.getValue3();
    section.payload.append (static_cast<const char*> (stream.getData()) + payloadStart, (size_t) payloadSize);
    sections.push_back (std::move (section));

    stream.setPosition (sectionStart + SerializedData::headerSize + payloadSize);
    return true;
}
} // namespace data
