/*
 * Binds the program type to the shared container code: it supplies the record's address and size,
 * the XML reader and writer for the texts and the three tags, and leaves the layout to the
 * templates.
 */
#include "data/ProgramDataSerializer.h"

#include "data/InformationXmlReaderWriter.h"
#include "data/ProgramData.h"
#include "data/RecordContainer.h"

namespace r58417_data
{
ProgramDataSerializer::~ProgramDataSerializer() = default;
ProgramDataDeserializer::~ProgramDataDeserializer() = default;

data::SerializedData ProgramDataSerializer::serialize() const
{
    return data::writeRecordContainer<ProgramInformationXmlReaderWriter> (
        program, program.getProgramBinary(), programBinarySize, programContainerTags::container,
        programContainerTags::data, programContainerTags::information);
}

// The payload goes through the program's own setter, which also renews the digest.
int ProgramDataDeserializer::deserialize (const data::SerializedData& container)
{
    return data::readRecordContainer<ProgramInformationXmlReaderWriter> (
        program, container, programContainerTags::container, programContainerTags::data,
        programContainerTags::information,
        [] (ProgramData& target, const juce::MemoryBlock& payload) { target.setProgramBinaryFromMemory (payload); });
}
} // namespace r58417_data
