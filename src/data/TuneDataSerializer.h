#pragma once

#include "data/SerializedData.h"

namespace r58417_data
{
template <class Kind>
class TuneData;
struct TuneScaleKind;
struct TuneOctKind;

// Writes a user scale or octave into its container (the tags of its kind): the record as the data
// section, then the information document.
template <class Kind>
class TuneDataSerializerOf
{
public:
    explicit TuneDataSerializerOf (const TuneData<Kind>& source) : tune (source) {}
    virtual ~TuneDataSerializerOf() = default;

    data::SerializedData serialize() const;

private:
    const TuneData<Kind>& tune;
};

template <class Kind>
class TuneDataDeserializerOf
{
public:
    explicit TuneDataDeserializerOf (TuneData<Kind>& target) : tune (target) {}
    virtual ~TuneDataDeserializerOf() = default;

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    TuneData<Kind>& tune;
};

using TuneScaleDataSerializer = TuneDataSerializerOf<TuneScaleKind>;
using TuneScaleDataDeserializer = TuneDataDeserializerOf<TuneScaleKind>;
using TuneOctDataSerializer = TuneDataSerializerOf<TuneOctKind>;
using TuneOctDataDeserializer = TuneDataDeserializerOf<TuneOctKind>;
} // namespace r58417_data
