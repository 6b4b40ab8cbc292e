#pragma once

namespace data
{
// Base of every record and collection of the data model.
class Data
{
public:
    Data() = default;
    Data (const Data&) = default;
    Data& operator= (const Data&) = default;
    virtual ~Data();
};
} // namespace data
