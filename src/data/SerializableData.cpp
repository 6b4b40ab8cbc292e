/*
 * Defines the base's virtual destructor, run after a derived record's own.
 */
#include "data/SerializableData.h"

namespace data
{
SerializableData::~SerializableData() = default;
} // namespace data
