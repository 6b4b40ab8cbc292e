/*
 * Turns a tuning into Scala text in two steps, build and then write. Building a scale text
 * converts the notes to whole cents, keeps the text in the object and stores the pitch of note 0
 * in a process-wide offset for its kind. Building a keyboard map reads that offset back and turns
 * it into a reference note and frequency. Writing puts a line with the file's name in front of the
 * stored text and passes both to SafeFileWriter.
 */
#include "files/TextScalaFileWriter.h"

#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "platform/SafeFileWriter.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace r58417_file
{
namespace
{
const char* const lineEnd = "\r\n";

// Atomic makes each load and store whole, but does not tie a scale text to its keyboard map: a map
// uses whatever value was stored last for its kind.
std::atomic<float> tuneScaleOffset { 0.0f };
std::atomic<float> tuneOctOffset { 0.0f };

// "%0.6f" of the value, always with a dot: printf would follow the user's LC_NUMERIC and write
// a comma under many locales, which no Scala reader accepts.
std::string formatSixDecimals (double value)
{
    // Room for a sign, 56 integer digits, the dot and six decimals. to_chars reports an error
    // rather than overrun the buffer, and adds no terminating zero, hence the end taken from
    // result.ptr.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000"; // only for values far beyond any pitch or frequency written here
    return std::string (buffer, result.ptr);
}

int centsOf (int semitone, int fineHigh, int fineLow)
{
    // Two 7-bit parts make a 14-bit fraction of a semitone. Adding 8192, half of 16384, before the
    // shift rounds to the nearest cent: high 64 and low 0 give 8192, then (819200 + 8192) >> 14 =
    // 50, so semitone 60 becomes 6050. The top fraction, 16383, rounds up to a full 100.
    const int fraction = (fineHigh << 7) | fineLow;
    return semitone * 100 + ((fraction * 100 + 8192) >> 14);
}

std::string buildScalaText (const int* cents, int noteCount)
{
    std::string text;
    text += "!";
    text += lineEnd;
    text += " Export brennavox Librarian File";
    text += lineEnd;
    text += std::to_string (noteCount);
    text += lineEnd;
    text += "!";
    text += lineEnd;
    // Scala leaves degree 0 implicit, so the list starts at note 1, with pitches relative to note
    // 0.
    for (int i = 1; i < noteCount; ++i)
    {
        text += " " + formatSixDecimals ((double) (float) (cents[i] - cents[0]));
        text += lineEnd;
    }
    // The closing pitch is the interval of repetition and brings the list up to the announced
    // count: 12 notes give 11 differences and then 1200.000000.
    text += " " + formatSixDecimals (noteCount * 100.0);
    text += lineEnd;
    // Scala readers skip lines that start with an exclamation mark, so this value does not shift
    // the scale.
    text += "! Offset:" + formatSixDecimals ((double) (float) cents[0]);
    text += lineEnd;
    return text;
}

std::string buildKeyboardMapText (int mapSize, float offsetCents)
{
    const float semitones = offsetCents / 100.0f;
    // Whole semitones move the reference note, the remainder its frequency. 250 cents give a shift
    // of 2, note 67 and 440 * 2^(0.5/12), about 452.89 Hz; -50 cents give a shift of 0, note 69
    // and about 427.47 Hz.
    const int referenceShift = (int) semitones; // toward zero
    const float frequency = 440.0f * std::pow (2.0f, (semitones - (float) referenceShift) / 12.0f);

    std::string text;
    const auto line = [&text] (const std::string& content) { text += content + lineEnd; };
    line ("! Export brennavox Librarian File");
    line ("! Size of map:");
    line (std::to_string (mapSize));
    line ("! First MIDI note number to retune:");
    line ("0");
    line ("! Last MIDI note number to retune:");
    line ("127");
    line ("! Middle note where scale degree 0 is mapped to:");
    line ("60");
    line ("! Reference note for which frequency is given:");
    line (" " + std::to_string (69 - referenceShift));
    line ("! Frequency to tune the above note to (floating point e,g 440.0):");
    line (" " + formatSixDecimals ((double) frequency));
    line ("! Scale degree to consider as formal octave:");
    line (std::to_string (mapSize));
    line ("! Mapping.");
    for (int i = 0; i < mapSize; ++i)
        line (" " + std::to_string (i));
    return text;
}

void setEntry (TextScalaFileWriter::DataEntry& entry, const char* name, const std::string& text)
{
    entry.information.name = name;
    entry.data.replaceAll (text.data(), text.size());
}

// The ".scl" text of a user scale or octave; its note 0 becomes the offset of its kind.
template <class Tune>
void buildScalaEntry (TextScalaFileWriter::DataEntry& entry, const Tune& tune, int (*centsOfNote) (const Tune&, int),
                      const char* name, std::atomic<float>& offsetOfKind)
{
    int cents[Tune::numNotes];
    for (int i = 0; i < Tune::numNotes; ++i)
        cents[i] = centsOfNote (tune, i);
    setEntry (entry, name, buildScalaText (cents, Tune::numNotes));
    // Set when the text is built, not when it is written, so a failed write still leaves the new
    // offset.
    offsetOfKind = (float) cents[0];
}

int writeWithNameLine (const juce::File& file, const juce::MemoryBlock& text)
{
    const auto nameLine = ("! " + file.getFileName() + lineEnd).toStdString();
    juce::MemoryBlock block;
    block.append (nameLine.data(), nameLine.size());
    block.append (text.getData(), text.getSize());
    // append returns no result, so the total size shows whether all bytes arrived; this is checked
    // before the target file is touched.
    if (block.getSize() != nameLine.size() + text.getSize())
        return platform::SafeFileWriter::cannotWriteData;
    return platform::SafeFileWriter::write (file, block);
}
} // namespace

int TextScalaFileWriter::getTuneScaleCents (const r58417_data::TuneScaleData& scale, int note)
{
    return centsOf (scale.getNoteValue (note), scale.getFineHigh (note), scale.getFineLow (note));
}

// The note value is read as signed, so a pitch can lie below zero: -1 with a fraction of one half
// gives -100 + 50 = -50 cents.
int TextScalaFileWriter::getTuneOctCents (const r58417_data::TuneOctData& octave, int note)
{
    return centsOf (octave.getSignedNoteValue (note), octave.getFineHigh (note), octave.getFineLow (note));
}

void TextScalaFileWriter::buildTuneScaleScala (const r58417_data::TuneScaleData& scale)
{
    buildScalaEntry (scala, scale, &getTuneScaleCents, "TuneScaleScala", tuneScaleOffset);
}

void TextScalaFileWriter::buildTuneOctScala (const r58417_data::TuneOctData& octave)
{
    buildScalaEntry (scala, octave, &getTuneOctCents, "TuneOctScala", tuneOctOffset);
}

void TextScalaFileWriter::buildTuneScaleKeyboardMap()
{
    setEntry (keyboardMap, "TuneScaleKeyboardMap", buildKeyboardMapText (r58417_data::tuneScaleNumNotes, tuneScaleOffset));
}

void TextScalaFileWriter::buildTuneOctKeyboardMap()
{
    setEntry (keyboardMap, "TuneOctKeyboardMap", buildKeyboardMapText (r58417_data::tuneOctNumNotes, tuneOctOffset));
}

int TextScalaFileWriter::writeScalaFile (const juce::File& file) const
{
    return writeWithNameLine (file, scala.data);
}

int TextScalaFileWriter::writeKeyboardMapFile (const juce::File& file) const
{
    return writeWithNameLine (file, keyboardMap.data);
}

float TextScalaFileWriter::getTuneScaleOffset() noexcept
{
    return tuneScaleOffset;
}

float TextScalaFileWriter::getTuneOctOffset() noexcept
{
    return tuneOctOffset;
}
} // namespace r58417_file
