#include "files/OctScalaFileWriter.h"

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
} // namespace r58417_file
