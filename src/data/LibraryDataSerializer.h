#pragma once

#include "data/SerializedData.h"

namespace r58417_data
{
class LibraryData;

// Tags of the library container; each section holds a whole container of its record.
namespace libraryContainerTags
{
constexpr const char* container = "qltnLibD";
constexpr const char* program = "qltnLibP";
constexpr const char* favorites = "qltnLibF";
constexpr const char* tuneScale = "brnvLbTS";
constexpr const char* tuneOct = "brnvLbTO";
} // namespace libraryContainerTags

class LibraryDataSerializer
{
public:
    explicit LibraryDataSerializer (const LibraryData& source) : library (source) {}
    virtual ~LibraryDataSerializer();

    data::SerializedData serialize() const;

private:
    const LibraryData& library;
};

class LibraryDataDeserializer
{
public:
    explicit LibraryDataDeserializer (LibraryData& target) : library (target) {}
    virtual ~LibraryDataDeserializer();

    // 0 on success (data::ContainerReadResult otherwise).
    int deserialize (const data::SerializedData& container);

private:
    LibraryData& library;
};
} // namespace r58417_data
