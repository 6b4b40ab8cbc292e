/*
 * Constructs and destroys the library and preset packs it owns.
 */
#include "data/DataCenter.h"

namespace r58417_data
{
DataCenter::DataCenter() = default;
DataCenter::~DataCenter() = default;
} // namespace r58417_data
