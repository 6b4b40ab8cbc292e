#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/FileReader.h"
#include "files/FileWriter.h"

namespace r58417_file
{
// A user scale or user octave file: one record of the kind with its information, in the zip
// container of every file kind; files of the sibling instruments are read alike.
template <class Tune>
class TuneFileReaderOf : public file::FileReader
{
public:
    explicit TuneFileReaderOf (Tune* tuneToFill) : data (tuneToFill) {}
    // The first record of the kind listed; 19 (user scale) or 20 (user octave) when the file has none.
    int read (const juce::File& file) override;

private:
    Tune* data;
};

template <class Tune>
class TuneFileWriterOf : public file::FileWriter
{
public:
    explicit TuneFileWriterOf (const Tune* tuneToWrite) : data (tuneToWrite) {}
    // Without favourites: the file holds the one record.
    int write (const juce::File& file) override;

private:
    const Tune* data;
};

using TuneScaleFileReader = TuneFileReaderOf<r58417_data::TuneScaleData>;
using TuneScaleFileWriter = TuneFileWriterOf<r58417_data::TuneScaleData>;
using TuneOctFileReader = TuneFileReaderOf<r58417_data::TuneOctData>;
using TuneOctFileWriter = TuneFileWriterOf<r58417_data::TuneOctData>;
} // namespace r58417_file
