#pragma once

namespace data
{
// Base of every record and collection of the data model.
class Data
{
public:
    virtual ~Data();
};
} // namespace data
