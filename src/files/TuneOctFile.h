#pragma once

#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_data
{
class TuneOctData;
}

namespace r58417_file
{
// A user octave file; files of the sibling instruments are read alike.
class TuneOctFileReader : public file::FileReader
{
public:
    explicit TuneOctFileReader (r58417_data::TuneOctData* data);
    // The first user octave listed; 20 when the file has none.
    int read (const juce::File& file) override;

private:
    r58417_data::TuneOctData* data;
};

class TuneOctFileWriter : public file::FileWriter
{
public:
    explicit TuneOctFileWriter (const r58417_data::TuneOctData* data);
    int write (const juce::File& file) override;

private:
    const r58417_data::TuneOctData* data;
};
} // namespace r58417_file
