#include "files/FileWriter.h"

namespace file
{
FileWriter::~FileWriter() = default;
} // namespace file
