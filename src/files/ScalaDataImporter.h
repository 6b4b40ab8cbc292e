#pragma once

#include "data/Data.h"
#include "files/FileReader.h"
#include "files/FileResultCodes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

namespace r58417_file
{
// The pitches of a parsed ".scl" file, in semitones above the scale's first note. pitches[k - 1]
// is scale degree k; the last pitch is the period at which the scale repeats.
struct ScalaScale
{
    static constexpr int maxPitches = 512;

    std::array<float, maxPitches> pitches {};
    int count = 0;
};

// A parsed ".kbm" keyboard map. A size of 0 from a file is the format's linear map: every key
// plays the next scale degree, so it acts as a map of the scale's size in which position r plays
// degree r, with the file's key range, middle note and reference; its formal octave is not
// consulted. A size of 0 otherwise means that no map is loaded.
struct ScalaKeyboardMap
{
    static constexpr int maxEntries = 256;
    // Mapping value of an "x" entry: the key plays nothing of the scale.
    static constexpr int unmappedKey = -1;

    int size = 0;
    bool linear = false; // read from a file with size 0
    juce::uint8 firstNote = 0;
    juce::uint8 lastNote = 0;
    juce::uint8 middleNote = 0;
    int referenceNote = 0;
    float referenceFrequency = 0.0f;
    int octaveDegree = 0;
    std::array<int, maxEntries> mapping {};
    // Semitones added to every mapped key, from the reference note and frequency.
    float offset = 0.0f;

    // Only 256 mapping positions exist, whatever size the file gave.
    int getUsedSize() const noexcept { return juce::jmin (size, maxEntries); }
    bool isLoaded() const noexcept { return size != 0 || linear; }
};

// Number of bytes of the edit buffers the appliers fill (note triples as in the tuning records).
constexpr int scalaTuneScaleBytes = 128 * 3;
constexpr int scalaTuneOctBytes = 12 * 3;

// Imports Scala scale and keyboard-map files into the user scale or user octave being edited.
// The parsed scale and the keyboard map are process-wide, shared by every instance.
//
// An import either succeeds as a whole or changes nothing: the notes are computed into a scratch
// buffer first, and only a complete result goes into the edit buffer and the library slot, as one
// undoable edit that marks the library edited.
class ScalaDataImporter : public file::FileReader
{
public:
    // Far above any real Scala file, small enough that no file can exhaust memory.
    static constexpr juce::int64 maxFileBytes = 16 * 1024 * 1024;

    // The data object is not used: the import goes to the tuning being edited.
    explicit ScalaDataImporter (data::Data* unused = nullptr);
    ~ScalaDataImporter() override;

    // Reads a ".scl" file and applies it to the user scale or user octave selected in the tuning
    // editor, through the keyboard map when one is loaded and fits the scale (a map whose formal
    // octave is not the scale's size is dropped first): 0, 1 (missing or no regular file) or 32
    // (larger than maxFileBytes, or cannot be parsed or applied; nothing changed).
    int read (const juce::File& file) override;

    // Reads a ".kbm" file into the process-wide keyboard map: 0, 1 (missing or no regular file)
    // or 33 (larger than maxFileBytes or cannot be parsed; the previous map and its file name stay).
    int readKeyboardMap (const juce::File& file);

    static void resetKeyboardMap();
    static juce::String getKeyboardMapFileName();
    static const ScalaKeyboardMap& getKeyboardMap();
    static const ScalaScale& getParsedScale();

    // Pure parsers of the file texts; the output is written only on success.
    static bool parseScalaFile (const void* data, size_t numBytes, ScalaScale& result);
    static bool parseKeyboardMap (const void* data, size_t numBytes, ScalaKeyboardMap& result);

    // Compute the notes of a user scale (128 triples) or a user octave (12 triples) from a scale,
    // through a map when one is given. 0 on success, 32 when the scale or map cannot be applied;
    // the output is complete only on success.
    static int computeTuneScale (const ScalaScale& scale, const ScalaKeyboardMap* map,
                                 juce::uint8* notes);
    static int computeTuneOct (const ScalaScale& scale, const ScalaKeyboardMap* map,
                               juce::uint8* notes);

    // Value conversions of one key, exposed for the tests of the clamping rules.
    static void convertScaleValue (float semitones, int& note, int& fraction) noexcept;
    static void convertOctValue (float semitones, int& semitone, int& fraction) noexcept;

private:
    static int applyToTuneScale();
    static int applyToTuneScaleWithMap();
    static int applyToTuneOct();
    static int applyToTuneOctWithMap();
    static int applyToTuneScaleThrough (const ScalaKeyboardMap* map);
    static int applyToTuneOctThrough (const ScalaKeyboardMap* map);
    static void storeTuneScale (const juce::uint8* notes);
    static void storeTuneOct (const juce::uint8* notes);

    static int computeNotes (const ScalaScale& scale, const ScalaKeyboardMap* map, juce::uint8* notes, bool octave);
};
} // namespace r58417_file
