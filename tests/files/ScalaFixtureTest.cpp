// Imports the real-world Scala files of the shared fixtures folder (written by nobody on this
// project) and checks each result against values computed here in double precision from the
// files' text. Skips when the folder is not there.
#include "data/DataCenter.h"
#include "data/TuningEditorState.h"
#include "files/ScalaDataImporter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

using r58417_file::ScalaDataImporter;

namespace
{
juce::File scalaFolder() { return testsupport::getSharedFixturesFolder().getChildFile ("scala"); }

// Non-comment lines of a file, each trimmed.
juce::StringArray valueLines (const juce::File& file)
{
    // Blank lines stay in the list, so an empty description still takes up its place. The "!" test
    // runs before the trim, so a line with spaces before its "!" counts as a value line.
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());
    juce::StringArray values;
    for (auto line : lines)
        if (! line.startsWith ("!"))
            values.add (line.trim());
    return values;
}

// The token ends at the first space or tab, so a remark after a value is ignored. An "x" parses as
// 0, so callers must look at unmapped to tell it from a real 0; each call overwrites the flag.
double firstToken (const juce::String& line, bool& unmapped)
{
    const auto token = line.upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("\t", false, false);
    unmapped = token.equalsIgnoreCase ("x");
    return token.getDoubleValue();
}

// Pitches in semitones above the root. Degree 0 is implied and not stored, so degree k sits at
// index k - 1 and the last entry is the interval at which the scale repeats.
struct ReferenceScale
{
    std::vector<double> pitches;
};

// A plain reading of a well-formed scale file: description, count, then one pitch per line.
ReferenceScale referenceScale (const juce::File& file)
{
    const auto lines = valueLines (file);
    ReferenceScale scale;
    const int count = lines[1].getIntValue();
    for (int i = 0; i < count; ++i)
    {
        // A slash means a ratio, a period means cents and a bare number is a ratio over 1: "3/2"
        // gives 12 x log2 (1.5) = 7.01955, "701.955" gives the same, and "2" gives 12.
        const auto token = lines[2 + i].upToFirstOccurrenceOf (" ", false, false);
        double pitch;
        if (token.contains ("/"))
            pitch = 12.0 * std::log2 (token.upToFirstOccurrenceOf ("/", false, false).getDoubleValue()
                                      / token.fromFirstOccurrenceOf ("/", false, false).getDoubleValue());
        else if (token.contains ("."))
            pitch = token.getDoubleValue() / 100.0;
        else
            pitch = 12.0 * std::log2 (token.getDoubleValue());
        scale.pitches.push_back (pitch);
    }
    return scale;
}

// The fields hold the file's own numbers. An empty entry of mapping is an "x" key, and degree is
// the formal octave, counted from 1 in the scale's pitches.
struct ReferenceMap
{
    int size, first, last, middle, reference, degree;
    double frequency;
    std::vector<std::optional<int>> mapping;
};

// Non-comment lines in order: size, first, last, middle, reference, frequency, degree, entries.
ReferenceMap referenceMap (const juce::File& file)
{
    auto lines = valueLines (file);
    // The fixed indexes below need the blank lines gone. A scale differs: there a blank line can
    // be the description.
    lines.removeEmptyStrings();
    bool unmapped = false;
    ReferenceMap map {};
    map.size = static_cast<int> (firstToken (lines[0], unmapped));
    map.first = static_cast<int> (firstToken (lines[1], unmapped));
    map.last = static_cast<int> (firstToken (lines[2], unmapped));
    map.middle = static_cast<int> (firstToken (lines[3], unmapped));
    map.reference = static_cast<int> (firstToken (lines[4], unmapped));
    map.frequency = firstToken (lines[5], unmapped);
    map.degree = static_cast<int> (firstToken (lines[6], unmapped));
    // A size of 0 leaves mapping empty; the caller then fills it in once it knows the scale's
    // length.
    for (int e = 0; e < map.size; ++e)
    {
        const auto value = firstToken (lines[7 + e], unmapped);
        map.mapping.push_back (unmapped ? std::nullopt : std::optional<int> (static_cast<int> (value)));
    }
    return map;
}

// The total of a note in 1/16384 semitones, by the import's clamping rules.
long expectedUnits (double value, bool octave)
{
    if (octave)
        value = std::clamp (value, -12.5, 23.49);
    else
        value = std::clamp (value, 0.0, 127.49);
    // The small addend keeps a total that rounding left just under a whole unit from dropping to
    // the one below. 7.01955 semitones are 115008.3 units, so 115008.
    return std::lround (std::floor (value * 16384.0 + 1.0e-3));
}

// Gives one value in semitones per key, or per note of the octave, and nullopt where the map plays
// nothing. The scale needs at least one pitch, since i % n divides by its length.
std::vector<std::optional<double>> expectedValues (const ReferenceScale& scale, const ReferenceMap* map, bool octave)
{
    const int numNotes = octave ? 12 : 128;
    const auto n = static_cast<int> (scale.pitches.size());
    std::vector<std::optional<double>> values;
    for (int i = 0; i < numNotes; ++i)
    {
        auto degreePitch = [&] (int k) { return k == 0 ? 0.0 : scale.pitches[static_cast<size_t> (k - 1)]; };
        if (map == nullptr)
        {
            // With 31 pitches, note 40 is one full period plus degree 9.
            values.push_back (std::floor (i / static_cast<double> (n)) * scale.pitches.back() + degreePitch (i % n));
            continue;
        }
        // Only a full scale honours the key range; the 12 notes of an octave are computed whatever
        // the range is.
        if (! octave && (i < map->first || i > map->last))
        {
            values.push_back (std::nullopt);
            continue;
        }
        // A middle note of 60 leaves i unchanged. With middle note 59 and size 12, key 59 gives t
        // = 60, so q = 5 and r = 0.
        const int t = i - map->middle + 60;
        // Floor, not integer division, because t can be negative: with size 12, t = -1 must give q
        // = -1 and r = 11, a valid index. Truncation would give q = 0 and r = -1.
        const int q = static_cast<int> (std::floor (t / static_cast<double> (map->size)));
        const int r = t - q * map->size;
        const auto k = map->mapping[static_cast<size_t> (r)];
        if (! k.has_value())
        {
            values.push_back (std::nullopt);
            continue;
        }
        // Only the number of the reference key counts, not its entry in the map. Key 69 at 440 Hz
        // gives 0, at 880 Hz 12.
        const double offset = 69 - map->reference + 12.0 * std::log2 (map->frequency / 440.0);
        values.push_back (q * scale.pitches[static_cast<size_t> (map->degree - 1)] + offset + degreePitch (*k));
    }
    return values;
}

// Each note takes three bytes: the semitone, then the high and low seven bits of the fraction. An
// octave's semitone is a signed seven-bit number, so 116 reads as -12.
long actualUnits (const juce::uint8* notes, int i, bool octave)
{
    int note = notes[3 * i];
    if (octave && note >= 64)
        note -= 128;
    return note * 16384L + notes[3 * i + 1] * 128 + notes[3 * i + 2];
}

// Both tests use this table: the first checks each code, the second takes the names with code 0 as
// its input. A listed file must therefore exist under exactly this name.
const std::map<juce::String, int> expectedCodes = {
    { "12-intune.scl", 0 },
    { "12-intune-dosle.scl", 0 },
    { "12-intune-nodesc.scl", 0 },
    { "31edo.scl", 0 },
    { "6-exact.scl", 0 },
    { "ED4-17.scl", 0 },
    { "carlos-alpha.scl", 0 },
    { "marvel12.scl", 0 },
    { "31edo_meantone.kbm", 0 },
    { "empty-note69.kbm", 0 },
    { "mapping-n60-fifths.kbm", 0 },
    { "mapping-whitekeys-a440.kbm", 0 },
    // Its reference key 69 is an "x" of the map: the reference still sets the offset.
    { "mapping-whitekeys-from-59-a440.kbm", 0 },
    { "badnote.scl", 32 },
    { "missingnote.scl", 32 },
    { "blank-line.kbm", 33 },
    { "garbage-key.kbm", 33 },
};

int importFile (const juce::File& file)
{
    ScalaDataImporter importer;
    return file.hasFileExtension ("kbm") ? importer.readKeyboardMap (file) : importer.read (file);
}

TEST (ScalaRealWorldFiles, EachFileGivesTheCodeOfItsRules)
{
    if (! scalaFolder().isDirectory())
        GTEST_SKIP() << "no shared Scala fixtures";
    int seen = 0;
    // The walk includes subfolders. Files the table does not list are imported too, but their code
    // is not checked.
    for (const auto& entry : juce::RangedDirectoryIterator (scalaFolder(), true, "*.scl;*.kbm"))
    {
        SCOPED_TRACE (entry.getFile().getFileName());
        ScalaDataImporter::resetKeyboardMap();
        const int code = importFile (entry.getFile());
        const auto expected = expectedCodes.find (entry.getFile().getFileName());
        if (expected != expectedCodes.end())
        {
            EXPECT_EQ (code, expected->second);
            ++seen;
        }
    }
    // Without this count, a listed file absent from the folder would go unnoticed.
    EXPECT_EQ (seen, static_cast<int> (expectedCodes.size()));
}

TEST (ScalaRealWorldFiles, GoodFilesGiveTheNotesOfTheirPitches)
{
    if (! scalaFolder().isDirectory())
        GTEST_SKIP() << "no shared Scala fixtures";

    std::vector<juce::File> scales, maps;
    for (const auto& [name, code] : expectedCodes)
        if (code == 0)
            (name.endsWith (".kbm") ? maps : scales).push_back (scalaFolder().getChildFile (name));
    // The default File stands for "no map" in the loops below.
    maps.push_back ({}); // and without a map

    for (const auto& mapFile : maps)
        for (const auto& scaleFile : scales)
            for (const bool octave : { false, true })
            {
                SCOPED_TRACE (mapFile.getFileName() + " + " + scaleFile.getFileName() + (octave ? " octave" : " scale"));
                // Selection 4 is octave slot 4, and selection 8 is scale slot 2; the slots read
                // back below must match.
                TuningEditorState::setSelectedSlot (octave ? 4 : 8);
                // The map outlives the importer object, so without the reset the runs without a
                // map would use the last one loaded.
                ScalaDataImporter::resetKeyboardMap();
                const auto reference = referenceScale (scaleFile);
                std::optional<ReferenceMap> referenceKbm;
                if (mapFile != juce::File())
                {
                    // The map has to be imported before the scale, because the scale import is
                    // what applies it.
                    ASSERT_EQ (importFile (mapFile), 0);
                    referenceKbm = referenceMap (mapFile);
                    const auto n = static_cast<int> (reference.pitches.size());
                    if (referenceKbm->size == 0)
                    {
                        // The linear map: n keys, key r plays degree r, whatever its formal octave says.
                        referenceKbm->size = referenceKbm->degree = n;
                        for (int r = 0; r < n; ++r)
                            referenceKbm->mapping.push_back (r);
                    }
                    else if (referenceKbm->degree != n)
                        referenceKbm.reset(); // a map that does not fit is not applied
                }
                ASSERT_EQ (importFile (scaleFile), 0);

                auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
                const juce::uint8* notes = octave ? library.getTuneOctData (4).getTuneOctBinary()
                                                  : library.getTuneScaleData (2).getTuneScaleBinary();
                const auto values = expectedValues (reference, referenceKbm ? &*referenceKbm : nullptr, octave);
                for (int i = 0; i < static_cast<int> (values.size()); ++i)
                {
                    // A key the map leaves out is stored as all zeros, so its expected total is 0.
                    const long expected = values[static_cast<size_t> (i)].has_value()
                                              ? expectedUnits (*values[static_cast<size_t> (i)], octave)
                                              : 0;
                    // Two units are about 0.012 cents, which leaves room for small rounding
                    // differences between the two calculations.
                    EXPECT_NEAR (actualUnits (notes, i, octave), expected, 2) << "note " << i;
                }
            }
}
} // namespace
