/*
 * Exports through a TextScalaFileWriter created anew for each file, which builds the text and then
 * writes it, and passes its result code on.
 */
#include "files/OctScalaFileWriter.h"

#include "data/DataCenter.h"
#include "data/TuningEditorState.h"
#include "files/TextScalaFileWriter.h"

namespace r58417_file
{
OctScalaFileWriter::OctScalaFileWriter (const r58417_data::TuneOctData* octaveToExport)
    : octave (octaveToExport)
{
}

OctScalaFileWriter::~OctScalaFileWriter() = default;

int OctScalaFileWriter::write (const juce::File& file)
{
    // Without an octave nothing is built and no file is touched.
    if (octave == nullptr)
        return 3;
    TextScalaFileWriter text;
    text.buildTuneOctScala (*octave);
    return text.writeScalaFile (file);
}

int OctScalaFileWriter::writeKeyboardMap (const juce::File& file)
{
    TextScalaFileWriter text;
    text.buildTuneOctKeyboardMap();
    return text.writeKeyboardMapFile (file);
}

int OctScalaFileWriter::writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile)
{
    // A failed scale stops the export before the map; a failed map leaves the new scale file in
    // place.
    if (const auto result = write (scalaFile); result != 0)
        return result;
    return writeKeyboardMap (keyboardMapFile);
}

const r58417_data::TuneOctData* OctScalaFileWriter::getSelectedTuneOct()
{
    // Points into the open library, not to a copy, using the index selected at the time of the
    // call.
    return &r58417_data::DataCenter::getInstance()->getLibraryData().getTuneOctData (TuningEditorState::getSelectedTuneOctIndex());
}
} // namespace r58417_file
