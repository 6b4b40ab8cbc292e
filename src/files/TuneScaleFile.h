#pragma once

#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_data
{
class TuneScaleData;
}

namespace r58417_file
{
// A user scale file; files of the sibling instruments are read alike.
class TuneScaleFileReader : public file::FileReader
{
public:
    explicit TuneScaleFileReader (r58417_data::TuneScaleData* data);
    // The first user scale listed; 19 when the file has none.
    int read (const juce::File& file) override;

private:
    r58417_data::TuneScaleData* data;
};

class TuneScaleFileWriter : public file::FileWriter
{
public:
    explicit TuneScaleFileWriter (const r58417_data::TuneScaleData* data);
    int write (const juce::File& file) override;

private:
    const r58417_data::TuneScaleData* data;
};
} // namespace r58417_file
