#pragma once

#include <juce_core/juce_core.h>

namespace r58417_data
{
class TuneScaleData;
class TuneOctData;
} // namespace r58417_data

namespace r58417_file
{
// Builds the Scala scale (".scl") and keyboard map (".kbm") texts of one user scale or user
// octave and writes them. The ".kbm" carries the absolute pitch of note 0 as its reference, taken
// from the ".scl" text last built for the same kind, so an export writes the ".scl" first.
// A stack object of one export; the two offsets are shared by the whole process.
class TextScalaFileWriter
{
public:
    struct FileInformation
    {
        juce::String name;
    };

    // One built text: its name (never written to a file) and its bytes, without the first line,
    // which names the file and is added when writing.
    struct DataEntry
    {
        FileInformation information;
        juce::MemoryBlock data;
    };

    void buildTuneScaleScala (const r58417_data::TuneScaleData& scale);
    void buildTuneOctScala (const r58417_data::TuneOctData& octave);
    void buildTuneScaleKeyboardMap();
    void buildTuneOctKeyboardMap();

    // Write "! <file name>" and then the built text; 0 written, 2 cannot open, 3 cannot write
    // (a file the user already had stays untouched on failure).
    int writeScalaFile (const juce::File& file) const;
    int writeKeyboardMapFile (const juce::File& file) const;

    const DataEntry& getScalaEntry() const noexcept { return scala; }
    const DataEntry& getKeyboardMapEntry() const noexcept { return keyboardMap; }

    // Pitch of note 0, in cents, of the last ".scl" text built for user scales or user octaves
    // since the program started (0 before any).
    static float getTuneScaleOffset() noexcept;
    static float getTuneOctOffset() noexcept;

    // Pitch of note i of a user scale or user octave in whole cents.
    static int getTuneScaleCents (const r58417_data::TuneScaleData& scale, int note);
    static int getTuneOctCents (const r58417_data::TuneOctData& octave, int note);

private:
    DataEntry scala, keyboardMap;
};
} // namespace r58417_file
