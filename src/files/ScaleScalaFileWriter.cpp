/*
 * Exports one user scale by giving each output file its own short-lived TextScalaFileWriter. The
 * scale text and the keyboard map are linked only by the process-wide offset that building the
 * scale text leaves behind, so write has to run before writeKeyboardMap.
 */
#include "files/ScaleScalaFileWriter.h"

#include "data/DataCenter.h"
#include "data/TuningEditorState.h"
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
    // Refused before any text is built, so the shared offset stays as it was.
    if (scale == nullptr)
        return 3;
    TextScalaFileWriter text;
    text.buildTuneScaleScala (*scale);
    return text.writeScalaFile (file);
}

int ScaleScalaFileWriter::writeKeyboardMap (const juce::File& file)
{
    // The scale member is not consulted here.
    TextScalaFileWriter text;
    text.buildTuneScaleKeyboardMap();
    return text.writeKeyboardMapFile (file);
}

int ScaleScalaFileWriter::writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile)
{
    if (const auto result = write (scalaFile); result != 0)
        return result;
    return writeKeyboardMap (keyboardMapFile);
}

const r58417_data::TuneScaleData* ScaleScalaFileWriter::getSelectedTuneScale()
{
    return &r58417_data::DataCenter::getInstance()->getLibraryData().getTuneScaleData (TuningEditorState::getSelectedTuneScaleIndex());
}
} // namespace r58417_file
