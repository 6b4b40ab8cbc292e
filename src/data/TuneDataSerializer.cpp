/*
 * Packs a user scale or octave into a sectioned container and reads it back, with the same
 * templates for both kinds. TuneData wraps itself in a short-lived helper, which passes the
 * record, the tags of its kind and the information reader/writer to the record container
 * functions.
 */
#include "data/TuneDataSerializer.h"

#include "data/InformationXmlReaderWriter.h"
#include "data/RecordContainer.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

namespace r58417_data
{
template <class Kind>
data::SerializedData TuneDataSerializerOf<Kind>::serialize() const
{
    const auto& tags = Kind::tags;
    return data::writeRecordContainer<TuneInformationXmlReaderWriter<Kind>> (
        tune, tune.getBinary(), TuneData<Kind>::binarySize, tags.container, tags.data, tags.information);
}

template <class Kind>
int TuneDataDeserializerOf<Kind>::deserialize (const data::SerializedData& container)
{
    const auto& tags = Kind::tags;
    return data::readRecordContainer<TuneInformationXmlReaderWriter<Kind>> (
        tune, container, tags.container, tags.data, tags.information,
        [] (TuneData<Kind>& target, const juce::MemoryBlock& payload) { target.setBinaryFromMemory (payload); });
}

template <class Kind>
data::SerializedData TuneData<Kind>::serialize() const
{
    return TuneDataSerializerOf<Kind> (*this).serialize();
}

template <class Kind>
bool TuneData<Kind>::deserialize (const data::SerializedData& container)
{
    const auto result = TuneDataDeserializerOf<Kind> (*this).deserialize (container);
    // Runs whatever the result, so the digest matches the bytes even if a failed read has changed
    // them.
    this->updateDigest();
    return result == 0;
}

// The template bodies are visible only in this source file, so each kind is instantiated here for
// other sources to link against.
template class TuneDataSerializerOf<TuneScaleKind>;
template class TuneDataDeserializerOf<TuneScaleKind>;
template class TuneData<TuneScaleKind>;
template class TuneDataSerializerOf<TuneOctKind>;
template class TuneDataDeserializerOf<TuneOctKind>;
template class TuneData<TuneOctKind>;
} // namespace r58417_data
