#pragma once

#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_data
{
class PresetData;
}

namespace r58417_file
{
// A preset-pack file: the pack's information and its 200 programs.
class PresetFileReader : public file::FileReader
{
public:
    explicit PresetFileReader (r58417_data::PresetData* pack);
    // Clears the pack, then copies what the file holds; 22 when it has no preset information.
    int read (const juce::File& file) override;

private:
    r58417_data::PresetData* pack;
};

class PresetFileWriter : public file::FileWriter
{
public:
    explicit PresetFileWriter (const r58417_data::PresetData* pack);
    int write (const juce::File& file) override;

private:
    const r58417_data::PresetData* pack;
};
} // namespace r58417_file
