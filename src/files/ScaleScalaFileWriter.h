#pragma once

#include "files/FileWriter.h"

namespace r58417_data
{
class TuneScaleData;
} // namespace r58417_data

namespace r58417_file
{
// Exports a user scale as a Scala scale (128 pitches) and its keyboard map. Write the ".scl"
// first: the ".kbm" takes its reference from the scale text built last.
class ScaleScalaFileWriter : public file::FileWriter
{
public:
    // The scale must outlive the writer.
    explicit ScaleScalaFileWriter (const r58417_data::TuneScaleData* scaleToExport);
    ~ScaleScalaFileWriter() override;

    // The ".scl" file; a write result code.
    int write (const juce::File& file) override;
    // The ".kbm" file; a write result code.
    int writeKeyboardMap (const juce::File& file);
    // Both files, the ".scl" first so that the ".kbm" takes its reference from this scale; the
    // first failing write code, else 0.
    int writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile);

    // The user scale of the open library that the tuning editor has chosen: what an export writes.
    static const r58417_data::TuneScaleData* getSelectedTuneScale();

private:
    const r58417_data::TuneScaleData* scale;
};
} // namespace r58417_file
