#pragma once

#include <juce_core/juce_core.h>

namespace r58417_data
{
class PresetInformation;
}

namespace r58417_application
{
// The file operations behind the file dialogs, the command line, dropped files and start-up. Each
// runs one reader or writer on the given file, applies what was read to the open library and
// returns the reader's or writer's result code (0 success; FileResultCodes.h). A failed read
// changes nothing; a failed save leaves the current file and the edited flag as they were.
// No dialogs: the callers show the alerts. Message thread; a short-lived local object.
class FileAccessProcessor
{
public:
    virtual ~FileAccessProcessor() = default;

    // The file becomes the open library and its file; unedited, with an empty undo history.
    int loadLibrary (const juce::File& file);
    // On success the file becomes the library's file and the library counts as saved.
    int saveLibrary (const juce::File& file);

    // Loads replace the record at the index as one undoable step; saves write the library's record.
    int loadProgram (const juce::File& file, int programIndex);
    int saveProgram (const juce::File& file, int programIndex);
    int loadTuneScale (const juce::File& file, int scaleIndex);
    int loadTuneOct (const juce::File& file, int octaveIndex);
    int saveTuneScale (const juce::File& file, int scaleIndex);
    int saveTuneOct (const juce::File& file, int octaveIndex);

    // Scala imports go to the user scale or octave chosen in the tuning editor, whichever name is
    // used; the keyboard map stays loaded for the next scale import.
    int importScalaScaleFile (const juce::File& file);
    int importScalaOctFile (const juce::File& file);
    int importScalaScaleMapFile (const juce::File& file);
    int importScalaOctMapFile (const juce::File& file);

    // Scala exports: write the ".scl" first, then the ".kbm", which takes its reference from it.
    int exportScalaScaleFile (const juce::File& file, int scaleIndex);
    int exportScalaScaleMapFile (const juce::File& file, int scaleIndex);
    int exportScalaOctFile (const juce::File& file, int octaveIndex);
    int exportScalaOctMapFile (const juce::File& file, int octaveIndex);

    // Installs the pack into the store (31 when it cannot be), then reads the installed packs again.
    int importPreset (const juce::File& file);
    int importPresetFile (const juce::File& file);

    // Reads every installed pack into the preset library again. A pack that cannot be read is left
    // out and the others are read all the same; the observers are told in any case. The code of
    // the first pack that could not be read, else 0.
    int reloadPresets();

    // The 200 library programs as a preset pack with that description, without their Programmer
    // and Comment texts.
    int savePreset (const juce::File& file, const r58417_data::PresetInformation& information);

    // The older editor's all-data file: its programs and favourites become the open library
    // (the user scales and octaves their initial ones), untitled, unedited, with an empty undo history.
    int importGlimmerdeskFile (const juce::File& file);
};
} // namespace r58417_application
