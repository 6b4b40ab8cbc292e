#include "ui/tuning/TuningNoteNotation.h"

namespace TuningEditor
{
namespace
{
// Two characters each, so that every text of a notation has the same width.
const char* const noteNames[12] = { "C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B " };

const juce::String noteLetters ("ABCDEFGabcdefg");

// The semitone of a note letter counted from C; -1 for any other character.
int letterValue (juce::juce_wchar c)
{
    switch (juce::CharacterFunctions::toUpperCase (c))
    {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}
} // namespace

juce::String getNoteText (double value, NoteNotation notation)
{
    const auto v = (int) value;
    if (notation == NoteNotation::octave)
    {
        const auto semitone = juce::jlimit (lowestOctaveSemitone, highestOctaveSemitone, v);
        if (semitone < 0)
            return juce::String ("-") + noteNames[semitone + 12];
        if (semitone < 12)
            return juce::String (" ") + noteNames[semitone];
        return juce::String ("+") + noteNames[semitone - 12];
    }

    const auto note = juce::jlimit (lowestScaleNote, highestScaleNote, v);
    return noteNames[note % 12] + juce::String (note / 12 - 1);
}

int getNoteValue (const juce::String& text, NoteNotation notation)
{
    bool sharp = false, minus = false, plus = false;
    int letter = -1;
    int number = 0;

    const auto trimmed = text.trimStart();
    for (auto p = trimmed.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '#')
            sharp = true;
        else if (c == '-')
            minus = minus || ! plus;
        else if (c == '+')
            plus = plus || ! minus;
        else if (notation == NoteNotation::scale && juce::CharacterFunctions::isDigit (c))
            number = juce::jmin (number * 10 + (int) (c - '0'), 1000); // far beyond the range, no overflow
        else if (letter < 0)
            letter = letterValue (c);
    }

    if (letter < 0)
        return 0;
    if (sharp && letter != 4 && letter != 11)
        ++letter;

    if (notation == NoteNotation::octave)
    {
        const auto semitone = minus ? letter - 12 : plus ? letter + 12 : letter;
        return juce::jlimit (lowestOctaveSemitone, highestOctaveSemitone, semitone);
    }

    const auto octave = minus ? -number : number;
    return juce::jlimit (lowestScaleNote, highestScaleNote, letter + (octave + 1) * 12);
}

bool isValidInputText (const juce::String& typed, bool isNoteBox, NoteNotation notation)
{
    const auto text = typed.trimStart();
    if (text.length() >= 4)
        return false;
    if (text.isEmpty())
        return true;

    if (! isNoteBox)
        return text.containsOnly ("0123456789-");

    const auto first = text.substring (0, 1);
    const auto rest = text.substring (1);
    if (notation == NoteNotation::scale)
        return first.containsOnly (noteLetters) && rest.containsOnly ("0123456789-#");

    // A sharp is taken after the first character, so that a shown text such as "+C#" can be typed
    // back as it stands.
    return first.containsOnly (noteLetters + "+-") && rest.containsOnly (noteLetters + "#");
}
} // namespace TuningEditor
