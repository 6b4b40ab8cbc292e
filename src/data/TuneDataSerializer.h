#pragma once

#include "data/SerializedData.h"

namespace r58417_data
{
class TuneScaleData;
class TuneOctData;

// Tags of the user-scale and user-octave containers. The sections have tags of their own that fit
// the 8 tag bytes of a header, so the data and the information of a record stay apart.
namespace tuneScaleContainerTags
{
constexpr const char* container = "brnvTunS";
constexpr const char* data = "brnvTnSD";
constexpr const char* information = "brnvTnSI";
} // namespace tuneScaleContainerTags

namespace tuneOctContainerTags
{
constexpr const char* container = "brnvTunO";
constexpr const char* data = "brnvTnOD";
constexpr const char* information = "brnvTnOI";
} // namespace tuneOctContainerTags

class TuneScaleDataSerializer
{
public:
    explicit TuneScaleDataSerializer (const TuneScaleData& source) : scale (source) {}
    virtual ~TuneScaleDataSerializer();

    data::SerializedData serialize() const;

private:
    const TuneScaleData& scale;
};

class TuneScaleDataDeserializer
{
public:
    explicit TuneScaleDataDeserializer (TuneScaleData& target) : scale (target) {}
    virtual ~TuneScaleDataDeserializer();

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    TuneScaleData& scale;
};

class TuneOctDataSerializer
{
public:
    explicit TuneOctDataSerializer (const TuneOctData& source) : octave (source) {}
    virtual ~TuneOctDataSerializer();

    data::SerializedData serialize() const;

private:
    const TuneOctData& octave;
};

class TuneOctDataDeserializer
{
public:
    explicit TuneOctDataDeserializer (TuneOctData& target) : octave (target) {}
    virtual ~TuneOctDataDeserializer();

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    TuneOctData& octave;
};
} // namespace r58417_data
