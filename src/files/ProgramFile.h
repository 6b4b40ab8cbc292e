#pragma once

#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_data
{
class ProgramData;
}

namespace r58417_file
{
// A single-program file: one program with its information.
class ProgramFileReader : public file::FileReader
{
public:
    explicit ProgramFileReader (r58417_data::ProgramData* program);
    // The first program listed; 18 when the file has none.
    int read (const juce::File& file) override;

private:
    r58417_data::ProgramData* program;
};

class ProgramFileWriter : public file::FileWriter
{
public:
    explicit ProgramFileWriter (const r58417_data::ProgramData* program);
    int write (const juce::File& file) override;

private:
    const r58417_data::ProgramData* program;
};
} // namespace r58417_file
