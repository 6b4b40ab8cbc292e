#pragma once

namespace data
{
class SerializedData;

// A record that writes itself into a sectioned container and reads itself back from one.
class SerializableData
{
public:
    SerializableData() = default;
    SerializableData (const SerializableData&) = default;
    SerializableData& operator= (const SerializableData&) = default;
    virtual ~SerializableData();

    virtual SerializedData serialize() const = 0;
    // True when the container held this record's form and was read completely.
    virtual bool deserialize (const SerializedData& container) = 0;
};
} // namespace data
