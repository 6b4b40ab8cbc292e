#include "files/ScaleScalaFileWriter.h"

#include "files/TextScalaFileWriter.h"

namespace r58417_file
{
ScaleScalaFileWriter::ScaleScalaFileWriter (const r58417_data::TuneScaleData* scaleToExport)
    : scale (scaleToExport)
{
}

ScaleScalaFileWriter::~ScaleScalaFileWriter() = default;

int ScaleScalaFileWriter::write (const juce::File& file)
{
    if (scale == nullptr)
        return 3;
    TextScalaFileWriter text;
    text.buildTuneScaleScala (*scale);
    return text.writeScalaFile (file);
}

int ScaleScalaFileWriter::writeKeyboardMap (const juce::File& file)
{
    TextScalaFileWriter text;
    text.buildTuneScaleKeyboardMap();
    return text.writeKeyboardMapFile (file);
}
} // namespace r58417_file
