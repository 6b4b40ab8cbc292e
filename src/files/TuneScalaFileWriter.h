#pragma once

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/FileWriter.h"

namespace r58417_file
{
// Exports a user scale (128 pitches) or a user octave (12 pitches) as a Scala scale and its
// keyboard map. Write the ".scl" first: the ".kbm" takes its reference from the text of the kind
// built last.
template <class Tune>
class TuneScalaFileWriter : public file::FileWriter
{
public:
    // The tuning must outlive the writer.
    explicit TuneScalaFileWriter (const Tune* tuneToExport) : tune (tuneToExport) {}

    // The ".scl" file; a write result code.
    int write (const juce::File& file) override;
    // The ".kbm" file; a write result code.
    int writeKeyboardMap (const juce::File& file);
    // Both files, the ".scl" first so that the ".kbm" takes its reference from this tuning; the
    // first failing write code, else 0.
    int writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile);

private:
    const Tune* tune;
};

class ScaleScalaFileWriter : public TuneScalaFileWriter<r58417_data::TuneScaleData>
{
public:
    using TuneScalaFileWriter::TuneScalaFileWriter;
    // The user scale of the open library that the tuning editor has chosen: what an export writes.
    static const r58417_data::TuneScaleData* getSelectedTuneScale();
};

class OctScalaFileWriter : public TuneScalaFileWriter<r58417_data::TuneOctData>
{
public:
    using TuneScalaFileWriter::TuneScalaFileWriter;
    // The user octave of the open library that the tuning editor has chosen: what an export writes.
    static const r58417_data::TuneOctData* getSelectedTuneOct();
};
} // namespace r58417_file
