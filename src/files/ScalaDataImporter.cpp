#include "files/ScalaDataImporter.h"

#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/TuningEditorState.h"
#include "platform/RegularFileReader.h"

#include <cmath>
#include <limits>

namespace r58417_file
{
namespace
{
constexpr float ln2 = 0.6931472f;
constexpr float log10Of2 = 0.30103f;
constexpr int endOfText = -1;

// The process-wide import state; zero until the first parse or reset.
ScalaScale parsedScale;
ScalaKeyboardMap keyboardMap;

juce::String& mapFileName()
{
    static juce::String name;
    return name;
}

bool isBlank (int c) noexcept { return c == ' ' || c == '\t'; }
bool isDigit (int c) noexcept { return c >= '0' && c <= '9'; }
bool isLineEnd (int c) noexcept { return c == '\n' || c == '\r'; }

// A decimal digit run that stops growing at INT_MAX and remembers that it overflowed.
struct DigitRun
{
    int value = 0;
    bool any = false;
    bool overflowed = false;

    void add (int c) noexcept
    {
        any = true;
        const int digit = c - '0';
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
        {
            value = std::numeric_limits<int>::max();
            overflowed = true;
        }
        else
        {
            value = value * 10 + digit;
        }
    }
};

// A decimal number in single precision: digits before the "." build the whole part, each digit
// after it adds digit x weight, the weight starting at 0.1 and shrinking tenfold.
struct DecimalNumber
{
    float value = 0.0f;
    float weight = 0.1f;

    void add (int digit, bool afterDot) noexcept
    {
        if (afterDot)
        {
            value += static_cast<float> (digit) * weight;
            weight /= 10.0f;
        }
        else
        {
            value = value * 10.0f + static_cast<float> (digit);
        }
    }
};

// Reads Scala text byte by byte: bytes with the high bit set are ignored (Latin-1 or UTF-8
// comments), and a NUL byte ends the text.
class ScalaTextReader
{
public:
    ScalaTextReader (const void* data, size_t numBytes) noexcept
        : position (static_cast<const juce::uint8*> (data)),
          end (data == nullptr ? position : position + numBytes)
    {
    }

    int next() noexcept
    {
        while (position < end)
        {
            const juce::uint8 byte = *position++;
            if (byte == 0)
            {
                position = end;
                return endOfText;
            }
            if (byte < 0x80)
                return byte;
        }
        return endOfText;
    }

    // Discards the rest of the line that the given character belongs to, up to and including its
    // end (LF, CR or CR LF). When the character is itself a line end, that line has ended already.
    void skipRestOfLine (int trigger) noexcept
    {
        int c = trigger;
        while (c != endOfText && ! isLineEnd (c))
            c = next();
        if (c == '\r')
        {
            const auto* saved = position;
            if (next() != '\n')
                position = saved;
        }
    }

private:
    const juce::uint8* position;
    const juce::uint8* end;
};

// A whole-number field: blanks ignored, digits build the number, any other character ends the
// line and completes the field once a digit was read. With minusAllowed a "-" anywhere before
// the field is complete makes it negative.
bool readWholeNumber (ScalaTextReader& reader, int& result, bool minusAllowed = false)
{
    DigitRun digits;
    bool negative = false;

    for (;;)
    {
        const int c = reader.next();
        if (c == endOfText)
        {
            // A last field without a line end after it still counts.
            if (! digits.any)
                return false;
            break;
        }
        if (isBlank (c))
            continue;
        if (isDigit (c))
        {
            digits.add (c);
            continue;
        }
        if (minusAllowed && c == '-')
        {
            negative = true;
            continue;
        }
        reader.skipRestOfLine (c);
        if (digits.any)
            break;
    }

    if (digits.overflowed)
        return false;
    result = negative ? -digits.value : digits.value;
    return true;
}

// Comment lines ("!" first) and then the description line.
bool skipScaleHeader (ScalaTextReader& reader)
{
    for (;;)
    {
        const int c = reader.next();
        if (c == endOfText)
            return false;
        reader.skipRestOfLine (c);
        if (c != '!')
            return true;
    }
}

enum class FieldResult
{
    complete,
    completeAtEnd, // complete, and the text has ended
    failed,
    missing // the text ended before the field had a value
};

float semitonesOfRatio (float ratio) noexcept { return 12.0f * std::log (ratio) / ln2; }

// One pitch: cents with a ".", a ratio with a "/", else a whole-number ratio. Whatever follows
// the pitch on its line is a comment.
FieldResult readPitch (ScalaTextReader& reader, float& semitones)
{
    bool negative = false, dotSeen = false, slashSeen = false, digitsSeen = false;
    DigitRun numerator, denominator;
    DecimalNumber value;
    auto result = FieldResult::complete;

    for (;;)
    {
        const int c = reader.next();
        if (c == endOfText)
        {
            if (! digitsSeen)
                return FieldResult::missing;
            result = FieldResult::completeAtEnd;
            break;
        }
        if (isBlank (c))
            continue;
        if (c == '-')
        {
            if (negative || dotSeen || slashSeen || digitsSeen)
                return FieldResult::failed;
            negative = true;
            continue;
        }
        if (isDigit (c))
        {
            digitsSeen = true;
            if (slashSeen)
            {
                denominator.add (c);
                continue;
            }
            if (! dotSeen)
                numerator.add (c);
            value.add (c - '0', dotSeen);
            continue;
        }
        if (c == '.' || c == '/')
        {
            if (dotSeen || slashSeen)
                return FieldResult::failed;
            (c == '.' ? dotSeen : slashSeen) = true;
            continue;
        }
        if (c == '!')
        {
            reader.skipRestOfLine (c);
            if (digitsSeen)
                break;
            continue;
        }
        if (digitsSeen)
        {
            reader.skipRestOfLine (c);
            break;
        }
    }

    if (numerator.overflowed || denominator.overflowed)
        return FieldResult::failed;

    float pitch;
    if (slashSeen)
    {
        if (denominator.value <= 0 || numerator.value <= 0)
            return FieldResult::failed;
        pitch = semitonesOfRatio (static_cast<float> (numerator.value) / static_cast<float> (denominator.value));
    }
    else if (dotSeen)
    {
        pitch = value.value / 100.0f;
    }
    else
    {
        if (value.value <= 0.0f)
            return FieldResult::failed;
        pitch = semitonesOfRatio (value.value);
    }

    if (! std::isfinite (pitch))
        return FieldResult::failed;
    semitones = negative ? -pitch : pitch;
    return result;
}

// The reference frequency: a whole part and an optional decimal part.
bool readFrequency (ScalaTextReader& reader, float& frequency)
{
    bool dotSeen = false, digitsSeen = false;
    DecimalNumber value;

    for (;;)
    {
        const int c = reader.next();
        if (c == endOfText)
            return false;
        if (isBlank (c))
            continue;
        if (isDigit (c))
        {
            digitsSeen = true;
            value.add (c - '0', dotSeen);
            continue;
        }
        if (c == '.')
        {
            if (dotSeen)
                return false;
            dotSeen = true;
            continue;
        }
        if (c == '!')
        {
            reader.skipRestOfLine (c);
            if (digitsSeen)
                break;
            continue;
        }
        if (digitsSeen)
            break;
    }

    frequency = value.value;
    return std::isfinite (frequency);
}

// One mapping entry: a scale degree, or "x" for a key that plays nothing.
FieldResult readMappingEntry (ScalaTextReader& reader, int& degree)
{
    DigitRun digits;
    auto result = FieldResult::complete;

    for (;;)
    {
        const int c = reader.next();
        if (c == endOfText)
        {
            if (! digits.any)
                return FieldResult::missing;
            result = FieldResult::completeAtEnd;
            break;
        }
        if (isBlank (c))
            continue;
        if (isDigit (c))
        {
            digits.add (c);
            continue;
        }
        if (c == 'x' || c == 'X')
        {
            reader.skipRestOfLine (c);
            if (! digits.any)
            {
                degree = ScalaKeyboardMap::unmappedKey;
                return FieldResult::complete;
            }
            break;
        }
        if (c == '!')
        {
            reader.skipRestOfLine (c);
            if (digits.any)
                break;
            continue;
        }
        if (digits.any)
            break;
    }

    if (digits.overflowed)
        return FieldResult::failed;
    degree = digits.value;
    return result;
}

// Division that rounds toward minus infinity, with a remainder in [0, divisor).
void floorDivide (int dividend, int divisor, int& quotient, int& remainder) noexcept
{
    quotient = dividend / divisor;
    remainder = dividend % divisor;
    if (remainder < 0)
    {
        remainder += divisor;
        --quotient;
    }
}

void storeNote (juce::uint8* notes, int index, int noteByte, int fraction) noexcept
{
    notes[3 * index] = static_cast<juce::uint8> (noteByte & 0x7F);
    notes[3 * index + 1] = static_cast<juce::uint8> ((fraction >> 7) & 0x7F);
    notes[3 * index + 2] = static_cast<juce::uint8> (fraction & 0x7F);
}

float pitchOfDegree (const ScalaScale& scale, int degree) noexcept
{
    return degree == 0 ? 0.0f : scale.pitches[static_cast<size_t> (degree - 1)];
}

// Semitones of a key that lies position steps above the scale's first note, without a map.
float valueWithoutMap (const ScalaScale& scale, int position) noexcept
{
    const int n = scale.count;
    const float period = scale.pitches[static_cast<size_t> (n - 1)];
    return static_cast<float> (position / n) * period + pitchOfDegree (scale, position % n);
}

enum class MappedKey
{
    value,
    unmapped,
    failed
};

// The linear map is a map of the scale's size whose position r plays degree r, and whose formal
// octave is the scale's period.
int patternSize (const ScalaKeyboardMap& map, const ScalaScale& scale) noexcept
{
    return map.linear ? scale.count : map.getUsedSize();
}

int formalOctave (const ScalaKeyboardMap& map, const ScalaScale& scale) noexcept
{
    return map.linear ? scale.count : map.octaveDegree;
}

// Semitones of the key at position t relative to the map's pattern (t = key - middle note + 60).
MappedKey valueThroughMap (const ScalaScale& scale, const ScalaKeyboardMap& map, int t, float& value) noexcept
{
    int q, r;
    floorDivide (t, patternSize (map, scale), q, r);
    const int degree = map.linear ? r : map.mapping[static_cast<size_t> (r)];
    if (degree == ScalaKeyboardMap::unmappedKey)
        return MappedKey::unmapped;
    const int octaveDegree = formalOctave (map, scale);
    if (degree < 0 || degree >= octaveDegree)
        return MappedKey::failed;
    const float period = scale.pitches[static_cast<size_t> (octaveDegree - 1)];
    value = static_cast<float> (q) * period + map.offset + pitchOfDegree (scale, degree);
    return std::isfinite (value) ? MappedKey::value : MappedKey::failed;
}

// Whether a loaded map is applied to the scale: a map is made for the scale size that its formal
// octave gives (another is dropped); the linear map suits any scale that has a period.
bool mapIsMadeForScale (const ScalaKeyboardMap& map, const ScalaScale& scale) noexcept
{
    return map.linear ? scale.count > 0 : map.octaveDegree == scale.count;
}

// A map can serve the scale only when its formal octave is one of the scale's degrees.
bool mapFitsScale (const ScalaKeyboardMap& map, const ScalaScale& scale) noexcept
{
    const int octaveDegree = formalOctave (map, scale);
    return mapIsMadeForScale (map, scale) && octaveDegree >= 1 && octaveDegree <= ScalaScale::maxPitches
           && patternSize (map, scale) > 0;
}

// The whole file, or the code of why it is not read: the file cannot be opened, or it is far too
// big for a Scala file (then the code of a file that cannot be parsed).
int readFileBytes (const juce::File& file, juce::MemoryBlock& bytes, int tooLargeCode)
{
    switch (platform::readRegularFile (file, ScalaDataImporter::maxFileBytes, bytes))
    {
        case platform::RegularFileRead::read:
            return readNoError;
        case platform::RegularFileRead::tooLarge:
            return tooLargeCode;
        case platform::RegularFileRead::cannotOpen:
            break;
    }
    return readErrorOpenFile;
}
} // namespace

ScalaDataImporter::ScalaDataImporter (data::Data*) {}

ScalaDataImporter::~ScalaDataImporter() = default;

int ScalaDataImporter::read (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const auto code = readFileBytes (file, bytes, readErrorFailedToImportScalaData); code != readNoError)
        return code;

    ScalaScale scale;
    if (! parseScalaFile (bytes.getData(), bytes.getSize(), scale))
        return readErrorFailedToImportScalaData;
    parsedScale = scale;

    bool throughMap = false;
    if (keyboardMap.isLoaded())
    {
        if (mapIsMadeForScale (keyboardMap, parsedScale))
            throughMap = true;
        else
            resetKeyboardMap(); // made for a scale of another size
    }

    if (TuningEditorState::isTuneScaleSlotSelected())
        return throughMap ? applyToTuneScaleWithMap() : applyToTuneScale();
    return throughMap ? applyToTuneOctWithMap() : applyToTuneOct();
}

int ScalaDataImporter::applyToTuneScale() { return applyToTuneScaleThrough (nullptr); }
int ScalaDataImporter::applyToTuneScaleWithMap() { return applyToTuneScaleThrough (&keyboardMap); }
int ScalaDataImporter::applyToTuneOct() { return applyToTuneOctThrough (nullptr); }
int ScalaDataImporter::applyToTuneOctWithMap() { return applyToTuneOctThrough (&keyboardMap); }

int ScalaDataImporter::applyToTuneScaleThrough (const ScalaKeyboardMap* map)
{
    std::array<juce::uint8, scalaTuneScaleBytes> notes {};
    const int result = computeTuneScale (parsedScale, map, notes.data());
    if (result == readNoError)
        storeTuneScale (notes.data());
    return result;
}

int ScalaDataImporter::applyToTuneOctThrough (const ScalaKeyboardMap* map)
{
    std::array<juce::uint8, scalaTuneOctBytes> notes {};
    const int result = computeTuneOct (parsedScale, map, notes.data());
    if (result == readNoError)
        storeTuneOct (notes.data());
    return result;
}

// One undo step: the edit action stores the imported notes into the selected slot, sends them
// and marks the library edited.
void ScalaDataImporter::storeTuneScale (const juce::uint8* notes)
{
    auto* current = r58417_data::CurrentTuneScaleData::getInstance();
    current->setEditData (notes);
    current->storeEditDataAsOneStep();
}

void ScalaDataImporter::storeTuneOct (const juce::uint8* notes)
{
    auto* current = r58417_data::CurrentTuneOctData::getInstance();
    current->setEditData (notes);
    current->storeEditDataAsOneStep();
}

bool ScalaDataImporter::parseScalaFile (const void* data, size_t numBytes, ScalaScale& result)
{
    ScalaTextReader reader (data, numBytes);
    if (! skipScaleHeader (reader))
        return false;

    int count = 0;
    if (! readWholeNumber (reader, count))
        return false;

    ScalaScale scale;
    scale.count = juce::jmin (count, ScalaScale::maxPitches);
    for (int i = 0; i < scale.count; ++i)
    {
        float pitch = 0.0f;
        const auto read = readPitch (reader, pitch);
        if (read == FieldResult::failed || read == FieldResult::missing)
            return false;
        scale.pitches[static_cast<size_t> (i)] = pitch;
        if (read == FieldResult::completeAtEnd && i + 1 < scale.count)
            return false;
    }

    result = scale;
    return true;
}

bool ScalaDataImporter::parseKeyboardMap (const void* data, size_t numBytes, ScalaKeyboardMap& result)
{
    ScalaTextReader reader (data, numBytes);
    ScalaKeyboardMap map;
    int first = 0, last = 0, middle = 0;

    if (! readWholeNumber (reader, map.size) || ! readWholeNumber (reader, first)
        || ! readWholeNumber (reader, last) || ! readWholeNumber (reader, middle)
        || ! readWholeNumber (reader, map.referenceNote, true)
        || ! readFrequency (reader, map.referenceFrequency)
        || ! readWholeNumber (reader, map.octaveDegree))
        return false;

    // The note fields are kept in 8 bits, as the map format has always been read here.
    map.firstNote = static_cast<juce::uint8> (first & 0xFF);
    map.lastNote = static_cast<juce::uint8> (last & 0xFF);
    map.middleNote = static_cast<juce::uint8> (middle & 0xFF);

    const int entries = map.getUsedSize();
    for (int e = 0; e < entries; ++e)
    {
        int degree = 0;
        const auto read = readMappingEntry (reader, degree);
        if (read == FieldResult::failed || read == FieldResult::missing)
            return false;
        map.mapping[static_cast<size_t> (e)] = degree;
        if (read == FieldResult::completeAtEnd && e + 1 < entries)
            return false;
    }

    // Size 0 is the linear map. The reference key may be unmapped ("x"): its degree is never
    // needed, the reference note and frequency set the offset all the same.
    map.linear = map.size == 0;

    map.offset = static_cast<float> (69 - static_cast<juce::int64> (map.referenceNote))
                 + 12.0f * std::log10 (map.referenceFrequency / 440.0f) / log10Of2;
    if (! std::isfinite (map.offset))
        return false;

    result = map;
    return true;
}

void ScalaDataImporter::convertScaleValue (float semitones, int& note, int& fraction) noexcept
{
    float v = semitones;
    if (v < 0.0f)
        v = 0.0f;
    if (v >= 127.5f)
        v = 127.49f;
    note = static_cast<int> (v);
    fraction = static_cast<int> ((v - static_cast<float> (note)) * 16384.0f);
}

void ScalaDataImporter::convertOctValue (float semitones, int& semitone, int& fraction) noexcept
{
    float v = semitones;
    if (v < -12.5f)
        v = -12.5f;
    if (v >= 23.5f)
        v = 23.49f;
    const int whole = static_cast<int> (v);
    const int part = static_cast<int> ((v - static_cast<float> (whole)) * 16384.0f);
    // A negative value is the semitone below it plus a positive fraction.
    if (v < 0.0f && part != 0)
    {
        semitone = whole - 1;
        fraction = part + 16384;
    }
    else
    {
        semitone = whole;
        fraction = part;
    }
}

int ScalaDataImporter::computeTuneScale (const ScalaScale& scale, const ScalaKeyboardMap* map, juce::uint8* notes)
{
    return computeNotes (scale, map, notes, false);
}

int ScalaDataImporter::computeTuneOct (const ScalaScale& scale, const ScalaKeyboardMap* map, juce::uint8* notes)
{
    return computeNotes (scale, map, notes, true);
}

int ScalaDataImporter::computeNotes (const ScalaScale& scale, const ScalaKeyboardMap* map, juce::uint8* notes,
                                     bool octave)
{
    if (map != nullptr && ! mapFitsScale (*map, scale))
        return readErrorFailedToImportScalaData;

    const int numNotes = octave ? 12 : 128;
    for (int i = 0; i < numNotes; ++i)
    {
        float value = 0.0f;
        if (map != nullptr)
        {
            // The map's key range applies to a user scale only; an octave takes the pattern
            // around the middle note.
            if (! octave && (i < map->firstNote || i > map->lastNote))
            {
                storeNote (notes, i, 0, 0);
                continue;
            }
            const auto mapped = valueThroughMap (scale, *map, i - map->middleNote + 60, value);
            if (mapped == MappedKey::failed)
                return readErrorFailedToImportScalaData;
            if (mapped == MappedKey::unmapped)
            {
                storeNote (notes, i, 0, 0);
                continue;
            }
        }
        else if (scale.count > 0)
        {
            value = valueWithoutMap (scale, i);
        }

        if (! std::isfinite (value))
            return readErrorFailedToImportScalaData;
        int note, fraction;
        if (octave)
            convertOctValue (value, note, fraction);
        else
            convertScaleValue (value, note, fraction);
        storeNote (notes, i, note, fraction);
    }
    return readNoError;
}

int ScalaDataImporter::readKeyboardMap (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (const auto code = readFileBytes (file, bytes, readErrorFailedToImportMapData); code != readNoError)
        return code;

    ScalaKeyboardMap map;
    if (! parseKeyboardMap (bytes.getData(), bytes.getSize(), map))
        return readErrorFailedToImportMapData;

    keyboardMap = map;
    mapFileName() = file.getFileName();
    return readNoError;
}

void ScalaDataImporter::resetKeyboardMap()
{
    ScalaKeyboardMap map;
    map.size = 0;
    map.firstNote = 0;
    map.lastNote = 127;
    map.middleNote = 60;
    map.referenceNote = 69;
    map.referenceFrequency = 440.0f;
    map.octaveDegree = 12;
    for (int i = 0; i < 128; ++i)
        map.mapping[static_cast<size_t> (i)] = i;
    map.offset = 0.0f;
    keyboardMap = map;
    mapFileName() = {};
}

juce::String ScalaDataImporter::getKeyboardMapFileName() { return mapFileName(); }

const ScalaKeyboardMap& ScalaDataImporter::getKeyboardMap() { return keyboardMap; }

const ScalaScale& ScalaDataImporter::getParsedScale() { return parsedScale; }
} // namespace r58417_file
