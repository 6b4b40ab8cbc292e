#include "data/TuneDataSerializer.h"

#include "data/InformationXmlReaderWriter.h"
#include "data/RecordContainer.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

namespace r58417_data
{
TuneScaleDataSerializer::~TuneScaleDataSerializer() = default;
TuneScaleDataDeserializer::~TuneScaleDataDeserializer() = default;
TuneOctDataSerializer::~TuneOctDataSerializer() = default;
TuneOctDataDeserializer::~TuneOctDataDeserializer() = default;

data::SerializedData TuneScaleDataSerializer::serialize() const
{
    return data::writeRecordContainer<TuneScaleInformationXmlReaderWriter> (
        scale, scale.getTuneScaleBinary(), tuneScaleBinarySize, tuneScaleContainerTags::container,
        tuneScaleContainerTags::data, tuneScaleContainerTags::information);
}

int TuneScaleDataDeserializer::deserialize (const data::SerializedData& container)
{
    return data::readRecordContainer<TuneScaleInformationXmlReaderWriter> (
        scale, container, tuneScaleContainerTags::container, tuneScaleContainerTags::data,
        tuneScaleContainerTags::information,
        [] (TuneScaleData& target, const juce::MemoryBlock& payload) { target.setTuneScaleBinaryFromMemory (payload); });
}

data::SerializedData TuneOctDataSerializer::serialize() const
{
    return data::writeRecordContainer<TuneOctInformationXmlReaderWriter> (
        octave, octave.getTuneOctBinary(), tuneOctBinarySize, tuneOctContainerTags::container,
        tuneOctContainerTags::data, tuneOctContainerTags::information);
}

int TuneOctDataDeserializer::deserialize (const data::SerializedData& container)
{
    return data::readRecordContainer<TuneOctInformationXmlReaderWriter> (
        octave, container, tuneOctContainerTags::container, tuneOctContainerTags::data,
        tuneOctContainerTags::information,
        [] (TuneOctData& target, const juce::MemoryBlock& payload) { target.setTuneOctBinaryFromMemory (payload); });
}
} // namespace r58417_data
