/*
 * Exports a user scale or a user octave as Scala text through one template, with overloaded
 * helpers that choose the TextScalaFileWriter calls for the kind. Each file gets its own text
 * object; a keyboard map is linked to its scale by the offset kept per kind, so the scale text
 * must be built first.
 */
#include "files/TuneScalaFileWriter.h"

#include "data/DataCenter.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "data/TuningEditorState.h"
#include "files/FileResultCodes.h"
#include "files/TextScalaFileWriter.h"

namespace r58417_file
{
namespace
{
void buildScala (TextScalaFileWriter& text, const r58417_data::TuneScaleData& scale) { text.buildTuneScaleScala (scale); }
void buildScala (TextScalaFileWriter& text, const r58417_data::TuneOctData& octave) { text.buildTuneOctScala (octave); }
// Takes a pointer because only its type matters: a null tuning selects the overload just as well
// and is not dereferenced.
void buildKeyboardMap (TextScalaFileWriter& text, const r58417_data::TuneScaleData*) { text.buildTuneScaleKeyboardMap(); }
void buildKeyboardMap (TextScalaFileWriter& text, const r58417_data::TuneOctData*) { text.buildTuneOctKeyboardMap(); }

r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
} // namespace

template <class Tune>
int TuneScalaFileWriter<Tune>::write (const juce::File& file)
{
    if (tune == nullptr)
        return writeErrorWriteData;
    TextScalaFileWriter text;
    buildScala (text, *tune);
    return text.writeScalaFile (file);
}

template <class Tune>
int TuneScalaFileWriter<Tune>::writeKeyboardMap (const juce::File& file)
{
    TextScalaFileWriter text;
    buildKeyboardMap (text, tune);
    return text.writeKeyboardMapFile (file);
}

template <class Tune>
int TuneScalaFileWriter<Tune>::writeScalaAndKeyboardMap (const juce::File& scalaFile, const juce::File& keyboardMapFile)
{
    // Stopping here keeps a keyboard map from being written when its scale file failed.
    if (const auto result = write (scalaFile); result != writeNoError)
        return result;
    return writeKeyboardMap (keyboardMapFile);
}

template class TuneScalaFileWriter<r58417_data::TuneScaleData>;
template class TuneScalaFileWriter<r58417_data::TuneOctData>;

const r58417_data::TuneScaleData* ScaleScalaFileWriter::getSelectedTuneScale()
{
    // No copy is made: the pointer refers to the object the library returned, which has to stay in
    // place until the export is done.
    return &library().getTuneScaleData (TuningEditorState::getSelectedTuneScaleIndex());
}

const r58417_data::TuneOctData* OctScalaFileWriter::getSelectedTuneOct()
{
    return &library().getTuneOctData (TuningEditorState::getSelectedTuneOctIndex());
}
} // namespace r58417_file
