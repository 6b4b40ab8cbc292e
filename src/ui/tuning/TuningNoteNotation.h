#pragma once

#include <juce_core/juce_core.h>

// The texts of the tuning editor's value boxes, apart from the boxes: a user scale's note box shows
// the note it plays as a name and an octave number ("C 4" for note 60, "C -1" for note 0), a user
// octave's note box the semitone a key plays counted from C as a sign and a name ("-B " for -1,
// " C " for 0, "+C#" for 13). Cents boxes show plain numbers.
namespace TuningEditor
{
enum class NoteNotation
{
    scale = 0,  // note name and octave number, notes 0 to 127
    octave = 1  // sign and note name, semitones -12 to 23
};

constexpr int lowestScaleNote = 0, highestScaleNote = 127;
constexpr int lowestOctaveSemitone = -12, highestOctaveSemitone = 23;

// The shown text of a note (value truncated, then limited to the notation's range).
juce::String getNoteText (double value, NoteNotation notation);

// The note a text names, limited to the notation's range; 0 when it holds no note letter. Leading
// blanks are skipped, case does not matter, the first of "+" and "-" counts, and "#" raises every
// letter but E and B.
int getNoteValue (const juce::String& text, NoteNotation notation);

// Whether a typed text may be applied to a box (leading blanks removed first): at most three
// characters; a cents box takes digits and "-", a scale note box a letter followed by digits, "-"
// and "#", an octave note box an optional sign, a letter and "#". An empty text passes (it changes
// nothing).
bool isValidInputText (const juce::String& text, bool isNoteBox, NoteNotation notation);
} // namespace TuningEditor
