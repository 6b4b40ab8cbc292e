/*
 * Declares short-lived helpers that turn a program into a tagged container and fill a program from
 * one.
 */
#pragma once

#include "data/SerializedData.h"

namespace r58417_data
{
class ProgramData;

// Tags of the program container.
namespace programContainerTags
{
// Writer and reader share these tags, so changing one makes containers saved earlier unreadable or
// incomplete.
constexpr const char* container = "qltnProg";
constexpr const char* data = "qltnPrgD";
constexpr const char* information = "qltnPrgI";
} // namespace programContainerTags

class ProgramDataSerializer
{
public:
    explicit ProgramDataSerializer (const ProgramData& source) : program (source) {}
    virtual ~ProgramDataSerializer();

    data::SerializedData serialize() const;

private:
    // Not owned; the program must outlive the serializer.
    const ProgramData& program;
};

class ProgramDataDeserializer
{
public:
    explicit ProgramDataDeserializer (ProgramData& target) : program (target) {}
    virtual ~ProgramDataDeserializer();

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    ProgramData& program;
};
} // namespace r58417_data
