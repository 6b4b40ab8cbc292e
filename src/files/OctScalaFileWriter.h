#pragma once

#include "files/FileWriter.h"

namespace r58417_data
{
class TuneOctData;
} // namespace r58417_data

namespace r58417_file
{
// Exports a user octave as a Scala scale (12 pitches) and its keyboard map. Write the ".scl"
// first: the ".kbm" takes its reference from the octave text built last.
class OctScalaFileWriter : public file::FileWriter
{
public:
    // The octave must outlive the writer.
    explicit OctScalaFileWriter (const r58417_data::TuneOctData* octaveToExport);
    ~OctScalaFileWriter() override;

    // The ".scl" file; a write result code.
    int write (const juce::File& file) override;
    // The ".kbm" file; a write result code.
    int writeKeyboardMap (const juce::File& file);
    // Both files, the ".scl" first so that the ".kbm" takes its reference from this octave; the
    // first failing write code, else 0.
    int writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile);

    // The user octave of the open library that the tuning editor has chosen: what an export writes.
    static const r58417_data::TuneOctData* getSelectedTuneOct();

private:
    const r58417_data::TuneOctData* octave;
};
} // namespace r58417_file
