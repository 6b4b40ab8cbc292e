/*
 * Exports tuning records as Scala scale and keyboard map files and checks what reaches the disk.
 * The tests fill a record, write its files into a temporary folder and read them back. The texts
 * are compared with literal expectations, with a small separate reader, and with the project's
 * importer in a round trip. Pitches are written relative to note 0, whose own pitch travels as an
 * offset comment and in the map's reference. The numeric locale belongs to the whole process, so
 * the test that changes it also restores it.
 */
#include "data/DataCenter.h"
#include "data/TuneOctData.h"
#include "data/TuningEditorState.h"
#include "data/TuneScaleData.h"
#include "files/ScalaDataImporter.h"
#include "files/TextScalaFileWriter.h"
#include "files/TuneScalaFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using r58417_data::TuneOctData;
using r58417_data::TuneScaleData;
using r58417_file::OctScalaFileWriter;
using r58417_file::ScaleScalaFileWriter;

// Loads raw bytes, so line ends stay as written. A file that is not there gives an empty string,
// which then fails the comparison.
std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block.toString().toStdString();
}

std::string joinLines (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The expected map, without line ends. The size serves as map size, as formal octave and as the
// number of mapping lines. Reference, frequency and mapping values start with a space while the
// other numbers do not, and the byte comparison depends on that.
std::vector<std::string> keyboardMapLines (const std::string& fileName, int size, const std::string& reference,
                                           const std::string& frequency)
{
    std::vector<std::string> lines { "! " + fileName,
                                     "! Export brennavox Librarian File",
                                     "! Size of map:",
                                     std::to_string (size),
                                     "! First MIDI note number to retune:",
                                     "0",
                                     "! Last MIDI note number to retune:",
                                     "127",
                                     "! Middle note where scale degree 0 is mapped to:",
                                     "60",
                                     "! Reference note for which frequency is given:",
                                     " " + reference,
                                     "! Frequency to tune the above note to (floating point e,g 440.0):",
                                     " " + frequency,
                                     "! Scale degree to consider as formal octave:",
                                     std::to_string (size),
                                     "! Mapping." };
    for (int i = 0; i < size; ++i)
        lines.push_back (" " + std::to_string (i));
    return lines;
}

struct ExportedPair
{
    std::string scala, keyboardMap;
    int scalaResult = -1, keyboardMapResult = -1;
};

// The base name matters because each file names itself in its first line. The writer gets the
// record's address, so the record must outlive both calls; a temporary argument does, as it lives
// until the whole call expression ends.
template <typename Writer, typename Record>
ExportedPair exportPair (const Record& record, const juce::String& baseName = "a")
{
    const auto folder = testsupport::makeTemporaryFolder ("scala");
    const auto scl = folder.getChildFile (baseName + ".scl");
    const auto kbm = folder.getChildFile (baseName + ".kbm");
    Writer writer (&record);
    ExportedPair pair;
    // The scale goes first because building its text sets the offset that belongs to the map's
    // reference.
    pair.scalaResult = writer.write (scl);
    pair.keyboardMapResult = writer.writeKeyboardMap (kbm);
    pair.scala = readBytes (scl);
    pair.keyboardMap = readBytes (kbm);
    return pair;
}

// Keeps the process's LC_NUMERIC and puts it back, whatever the test did.
class ScopedNumericLocale
{
public:
    // Passing nullptr asks for the locale without changing it. The name is copied because a later
    // setlocale call may overwrite the returned buffer.
    ScopedNumericLocale() : saved (std::setlocale (LC_NUMERIC, nullptr)) {}
    ~ScopedNumericLocale()
    {
        // Runs on a skip or a failed ASSERT too. The reader below uses strtod, which takes its
        // decimal mark from LC_NUMERIC and would stop at the dot if a comma locale stayed in
        // force.
        std::setlocale (LC_NUMERIC, saved.c_str());
        if (setLocalePath)
            unsetenv ("LOCPATH");
    }

    // Switches LC_NUMERIC to a locale whose decimal mark is a comma: an installed one, or one
    // compiled with localedef into a private folder. False when none can be had.
    bool switchToCommaLocale()
    {
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8" })
            if (tryLocale (name))
                return true;

        const auto folder = testsupport::makeTemporaryFolder ("locales");
        juce::ChildProcess localedef;
        const auto target = folder.getChildFile ("de_DE.UTF-8").getFullPathName();
        if (! localedef.start (juce::StringArray { "localedef", "-c", "-i", "de_DE", "-f", "UTF-8", target }))
            return false;
        // Reading the output waits for localedef to finish, so the check for the folder must come
        // after it. The folder decides, not the exit code, since -c lets localedef write its
        // output despite warnings.
        localedef.readAllProcessOutput();
        if (! folder.getChildFile ("de_DE.UTF-8").exists())
            return false;
        // LOCPATH names the parent folder, in which the locale is looked up by its name, and must
        // be set before that name is tried.
        setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        setLocalePath = true;
        return tryLocale ("de_DE.UTF-8");
    }

private:
    static bool tryLocale (const char* name)
    {
        // setlocale must run first, as localeconv describes the locale in force. An accepted name
        // with another decimal mark leaves LC_NUMERIC changed until the next successful try or the
        // destructor.
        return std::setlocale (LC_NUMERIC, name) != nullptr && std::string (std::localeconv()->decimal_point) == ",";
    }

    std::string saved;
    bool setLocalePath = false;
};

// First in the suite, so in the default order no other test here has exported an octave yet.
TEST (ScalaExport, KeyboardMapBeforeAnyScaleHasTheNeutralReference)
{
    // Building a scale's text sets only the scale offset: the octave map still starts neutral.
    TuneScaleData shifted;
    // The value comes first, then the note index. In the scale's own map this pitch would move the
    // reference to 67.
    shifted.setNoteValue (2, 0);
    r58417_file::TextScalaFileWriter text;
    text.buildTuneScaleScala (shifted);

    TuneOctData octave;
    const auto folder = testsupport::makeTemporaryFolder ("scala");
    EXPECT_EQ (OctScalaFileWriter (&octave).writeKeyboardMap (folder.getChildFile ("o.kbm")), 0);
    EXPECT_EQ (readBytes (folder.getChildFile ("o.kbm")),
               joinLines (keyboardMapLines ("o.kbm", 12, "69", "440.000000")));
}

TEST (ScalaExport, IdentityOctaveIsWrittenByteForByte)
{
    const auto pair = exportPair<OctScalaFileWriter> (TuneOctData());
    EXPECT_EQ (pair.scalaResult, 0);
    EXPECT_EQ (pair.keyboardMapResult, 0);
    // Twelve notes give twelve pitch lines: notes 1 to 11 relative to note 0, then 1200 as the
    // period. Note 0 has no line of its own; its pitch is the offset at the end.
    EXPECT_EQ (pair.scala,
               "! a.scl\r\n!\r\n Export brennavox Librarian File\r\n12\r\n!\r\n"
               " 100.000000\r\n 200.000000\r\n 300.000000\r\n 400.000000\r\n 500.000000\r\n 600.000000\r\n"
               " 700.000000\r\n 800.000000\r\n 900.000000\r\n 1000.000000\r\n 1100.000000\r\n"
               " 1200.000000\r\n! Offset:0.000000\r\n");
    EXPECT_EQ (pair.keyboardMap, joinLines (keyboardMapLines ("a.kbm", 12, "69", "440.000000")));
}

TEST (ScalaExport, IdentityScaleIsWrittenByteForByte)
{
    const auto pair = exportPair<ScaleScalaFileWriter> (TuneScaleData(), "identity");
    EXPECT_EQ (pair.scalaResult, 0);
    EXPECT_EQ (pair.keyboardMapResult, 0);

    std::vector<std::string> lines { "! identity.scl", "!", " Export brennavox Librarian File", "128", "!" };
    // The last line, 12800, is the period; the 127 before it are notes 1 to 127.
    for (int i = 1; i <= 128; ++i)
        lines.push_back (" " + std::to_string (i * 100) + ".000000");
    lines.push_back ("! Offset:0.000000");
    EXPECT_EQ (pair.scala, joinLines (lines));
    EXPECT_EQ (pair.keyboardMap, joinLines (keyboardMapLines ("identity.kbm", 128, "69", "440.000000")));
}

// The first note's pitch becomes the offset comment and the map's reference note and frequency.
TEST (ScalaExport, FirstNoteGivesOffsetAndReference)
{
    struct Case
    {
        const char* what;
        bool octave;
        int note, fineHigh, fineLow;
        const char* offsetLine;
        const char* reference;
        const char* frequency;
    };
    // The offset's whole semitones, cut toward zero, move the reference key the opposite way from
    // 69, and the rest goes into the frequency. A high fine byte of 64 is 64 * 128 / 16384, half a
    // semitone. So 250 cents gives key 69 - 2 = 67 and 440 * 2^(50/1200) = 452.892975. In an
    // octave 0x7E is -2, and with the half that makes -1.5 semitones: key 70, with -50 cents left
    // for 427.474060.
    const Case cases[] = {
        { "scale note 0 two semitones up", false, 2, 0, 0, "! Offset:200.000000", "67", "440.000000" },
        { "scale note 0 half a semitone up", false, 0, 64, 0, "! Offset:50.000000", "69", "452.892975" },
        { "scale note 0 two and a half semitones up", false, 2, 64, 0, "! Offset:250.000000", "67", "452.892975" },
        { "octave note 0 half a semitone down", true, 0x7F, 64, 0, "! Offset:-50.000000", "69", "427.474060" },
        { "octave note 0 one and a half semitones down", true, 0x7E, 64, 0, "! Offset:-150.000000", "70", "427.474060" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ExportedPair pair;
        if (c.octave)
        {
            TuneOctData octave;
            octave.setNoteValue (c.note, 0);
            octave.setFineHigh (c.fineHigh, 0);
            octave.setFineLow (c.fineLow, 0);
            pair = exportPair<OctScalaFileWriter> (octave);
        }
        else
        {
            TuneScaleData scale;
            scale.setNoteValue (c.note, 0);
            scale.setFineHigh (c.fineHigh, 0);
            scale.setFineLow (c.fineLow, 0);
            pair = exportPair<ScaleScalaFileWriter> (scale);
        }
        // The final CR LF starts at size - 2. Searching back from size - 3 skips it and finds the
        // one before the last line; + 2 steps past that.
        const auto lastLine = pair.scala.substr (pair.scala.rfind ("\r\n", pair.scala.size() - 3) + 2);
        EXPECT_EQ (lastLine, std::string (c.offsetLine) + "\r\n");
        const auto size = c.octave ? 12 : 128;
        EXPECT_EQ (pair.keyboardMap, joinLines (keyboardMapLines ("a.kbm", size, c.reference, c.frequency)));
    }
}

// Both write calls answer 0 for a written file, 1 for a target that cannot be replaced and 2 for
// one that cannot be opened.
TEST (ScalaExport, WriteCodes)
{
    const auto folder = testsupport::makeTemporaryFolder ("codes");
    TuneScaleData scale;
    ScaleScalaFileWriter writer (&scale);

    // A folder where the file should go cannot be replaced; it stays a folder.
    const auto folderInTheWay = folder.getChildFile ("taken.scl");
    ASSERT_TRUE (folderInTheWay.createDirectory());
    EXPECT_EQ (writer.write (folderInTheWay), 1);
    EXPECT_EQ (writer.writeKeyboardMap (folderInTheWay), 1);
    EXPECT_TRUE (folderInTheWay.isDirectory());

    // No folder to write into: nothing can be opened.
    const auto nowhere = folder.getChildFile ("missing").getChildFile ("a.scl");
    EXPECT_EQ (writer.write (nowhere), 2);
    EXPECT_EQ (writer.writeKeyboardMap (nowhere.withFileExtension ("kbm")), 2);
    EXPECT_FALSE (nowhere.getParentDirectory().exists());

    // An existing file is replaced.
    const auto existing = folder.getChildFile ("old.scl");
    ASSERT_TRUE (existing.replaceWithText ("old"));
    EXPECT_EQ (writer.write (existing), 0);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ (readBytes (existing).rfind ("! old.scl\r\n", 0), 0u);
}

TEST (ScalaExport, NumbersKeepTheirDotUnderACommaLocale)
{
    TuneOctData octave;
    octave.setNoteValue (0x7F, 0);
    octave.setFineHigh (64, 0);
    octave.setFineHigh (37, 5);
    // Exported before the switch, as the baseline for the texts written under the comma locale.
    const auto expected = exportPair<OctScalaFileWriter> (octave);

    ScopedNumericLocale locale;
    if (! locale.switchToCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma can be had on this machine";
    // Proves that the switch reaches printf-style output; otherwise the comparison below could
    // pass with nothing changed.
    char probe[16];
    std::snprintf (probe, sizeof (probe), "%0.1f", 1.5);
    ASSERT_STREQ (probe, "1,5");

    const auto underComma = exportPair<OctScalaFileWriter> (octave);
    EXPECT_EQ (underComma.scala, expected.scala);
    EXPECT_EQ (underComma.keyboardMap, expected.keyboardMap);
    EXPECT_NE (expected.keyboardMap.find ("427.474060"), std::string::npos);
}

// A reader written from the published Scala file format, independent of the project's importer:
// "!" lines are comments, the first other line is the description, the next the note count, then
// one pitch per line (first token): cents when it holds a ".", otherwise a ratio or an integer.
struct ParsedScale
{
    std::string description;
    std::vector<double> cents;
    std::vector<std::string> comments;
};

// Splits the text into lines, then walks them in stages: 0 waits for the description, 1 for the
// count, 2 takes pitches. Comment lines are collected without moving the stage on. The result is
// empty when the last line has no line end or the pitches do not match the count.
std::optional<ParsedScale> parseScl (const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text)
    {
        if (c == '\n')
        {
            if (! line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back (line);
            line.clear();
        }
        else
            line += c;
    }
    if (! line.empty())
        return std::nullopt; // every line of an export ends with CR LF

    ParsedScale parsed;
    int stage = 0;
    // -1 equals no size, so a text without a count line fails the final comparison.
    long count = -1;
    for (const auto& l : lines)
    {
        if (! l.empty() && l[0] == '!')
        {
            parsed.comments.push_back (l);
            continue;
        }
        if (stage == 0)
        {
            parsed.description = l;
            stage = 1;
            continue;
        }
        std::istringstream tokens (l);
        std::string token;
        tokens >> token;
        if (stage == 1)
        {
            count = std::strtol (token.c_str(), nullptr, 10);
            stage = 2;
            continue;
        }
        if ((long) parsed.cents.size() == count)
            return std::nullopt; // more pitches than announced
        if (token.find ('.') != std::string::npos)
            parsed.cents.push_back (std::strtod (token.c_str(), nullptr));
        else
        {
            // Without a slash the position is npos, so substr takes the whole token and the
            // denominator is 1. 3/2 gives about 701.955 cents, a plain 2 gives 1200.
            const auto slash = token.find ('/');
            const double num = std::strtod (token.substr (0, slash).c_str(), nullptr);
            const double den = slash == std::string::npos ? 1.0 : std::strtod (token.substr (slash + 1).c_str(), nullptr);
            parsed.cents.push_back (1200.0 * std::log2 (num / den));
        }
    }
    if ((long) parsed.cents.size() != count)
        return std::nullopt;
    return parsed;
}

// Pitch of a note in cents from its three bytes, rounded to whole cents.
double centsOfNote (int semitone, int fineHigh, int fineLow)
{
    // The fine bytes form a 14-bit fraction of a 100-cent semitone. 37 and 0 give 28.90625,
    // rounded to 29; 127 and 127 round up to 100, a full semitone.
    return semitone * 100.0 + std::floor ((fineHigh * 128 + fineLow) * 100.0 / 16384.0 + 0.5);
}

double offsetOf (const ParsedScale& parsed)
{
    const std::string prefix = "! Offset:";
    for (const auto& comment : parsed.comments)
        if (comment.rfind (prefix, 0) == 0)
            return std::strtod (comment.c_str() + prefix.size(), nullptr);
    ADD_FAILURE() << "no offset comment";
    return 0.0;
}

TEST (ScalaExport, IndependentReaderGetsTheRecordsCents)
{
    juce::Random random (58417);
    TuneScaleData scale;
    for (int i = 0; i < 128; ++i)
    {
        scale.setNoteValue (random.nextInt (128), i);
        scale.setFineHigh (random.nextInt (128), i);
        scale.setFineLow (random.nextInt (128), i);
    }
    TuneOctData octave;
    for (int i = 0; i < 12; ++i)
    {
        octave.setNoteValue (random.nextInt (128), i);
        octave.setFineHigh (random.nextInt (128), i);
        octave.setFineLow (random.nextInt (128), i);
    }

    // An ASSERT leaves only this lambda, so the octave is still checked when the scale fails.
    const auto check = [] (const std::string& text, const std::vector<double>& recordCents)
    {
        const auto size = recordCents.size();
        const auto parsed = parseScl (text);
        ASSERT_TRUE (parsed.has_value());
        EXPECT_EQ (parsed->description, " Export brennavox Librarian File");
        ASSERT_EQ (parsed->cents.size(), size);
        const auto offset = offsetOf (*parsed);
        EXPECT_DOUBLE_EQ (offset, recordCents[0]);
        // Line i - 1 holds note i relative to note 0. Both sides are whole cents, which a double
        // holds exactly, so adding the offset back brings no rounding error.
        for (size_t i = 1; i < size; ++i)
            EXPECT_DOUBLE_EQ (offset + parsed->cents[i - 1], recordCents[i]) << "note " << i;
        // The last line is the period, 12800 or 1200, whatever the notes are.
        EXPECT_DOUBLE_EQ (parsed->cents.back(), (double) size * 100.0);
    };

    std::vector<double> scaleCents, octaveCents;
    for (int i = 0; i < 128; ++i)
        scaleCents.push_back (centsOfNote (scale.getNoteValue (i), scale.getFineHigh (i), scale.getFineLow (i)));
    for (int i = 0; i < 12; ++i)
    {
        const int note = octave.getNoteValue (i);
        // An octave's note byte is signed in seven bits: 127 counts as -1, while in a scale it
        // stays 127.
        octaveCents.push_back (centsOfNote (note >= 64 ? note - 128 : note, octave.getFineHigh (i), octave.getFineLow (i)));
    }
    check (exportPair<ScaleScalaFileWriter> (scale).scala, scaleCents);
    check (exportPair<OctScalaFileWriter> (octave).scala, octaveCents);
}

// Importing the exported ".kbm" and then the ".scl" gives every note back to within one cent.
TEST (ScalaExport, ImportingTheExportedPairRestoresTheNotes)
{
    using r58417_file::ScalaDataImporter;
    juce::Random random (1205);
    // Computes the notes from both parsed texts and compares them with the record's bytes. The
    // octave flag picks the compute call and whether the semitone byte is signed.
    const auto roundTrip = [] (const ExportedPair& pair, const juce::uint8* original, int noteCount, bool octave)
    {
        r58417_file::ScalaKeyboardMap map;
        r58417_file::ScalaScale scale;
        ASSERT_TRUE (ScalaDataImporter::parseKeyboardMap (pair.keyboardMap.data(), pair.keyboardMap.size(), map));
        ASSERT_TRUE (ScalaDataImporter::parseScalaFile (pair.scala.data(), pair.scala.size(), scale));
        std::vector<juce::uint8> notes ((size_t) noteCount * 3);
        ASSERT_EQ (octave ? ScalaDataImporter::computeTuneOct (scale, &map, notes.data())
                          : ScalaDataImporter::computeTuneScale (scale, &map, notes.data()),
                   0);
        const auto semitones = [octave] (const juce::uint8* note)
        {
            const int n = octave && note[0] >= 64 ? note[0] - 128 : note[0];
            // One number per pitch, because bytes may differ for nearly equal pitches: note 5 with
            // fraction 16383 is exported as 600 cents and comes back as note 6 with fraction 0.
            return n + ((note[1] << 7) | note[2]) / 16384.0;
        };
        for (int i = 0; i < noteCount; ++i)
            EXPECT_NEAR (semitones (notes.data() + 3 * i), semitones (original + 3 * i), 0.01) << "note " << i;
    };

    for (int attempt = 0; attempt < 4; ++attempt)
    {
        SCOPED_TRACE (attempt);
        // Within the range a user scale (0 to 127.49) and a user octave (-12.5 to 23.49) can hold.
        TuneScaleData scale;
        for (int i = 0; i < 128; ++i)
        {
            // 0 to 126, so a rounded pitch reaches 127.00 at most, below the clamp at 127.49.
            scale.setNoteValue (random.nextInt (127), i);
            scale.setFineHigh (random.nextInt (128), i);
            scale.setFineLow (random.nextInt (128), i);
        }
        TuneOctData octave;
        for (int i = 0; i < 12; ++i)
        {
            // Gives -12 to 22, stored in seven bits, so -12 becomes 116. With its fraction the
            // pitch stays between -12 and 23, inside the clamps.
            octave.setNoteValue ((random.nextInt (35) - 12) & 0x7F, i);
            octave.setFineHigh (random.nextInt (128), i);
            octave.setFineLow (random.nextInt (128), i);
        }
        roundTrip (exportPair<ScaleScalaFileWriter> (scale), scale.getTuneScaleBinary(), 128, false);
        roundTrip (exportPair<OctScalaFileWriter> (octave), octave.getTuneOctBinary(), 12, true);
    }
}

TEST (ScalaExport, PairOfTheTuningChosenInTheEditor)
{
    auto& library = r58417_data::DataCenter::getInstance()->getLibraryData();
    // The two records get offsets of 200 and -50 cents, so the exported text shows which one was
    // taken.
    library.getTuneScaleData (2).setNoteValue (2, 0);
    library.getTuneOctData (3).setNoteValue (0x7F, 0);
    library.getTuneOctData (3).setFineHigh (64, 0);
    const auto folder = testsupport::makeTemporaryFolder ("chosen");
    const auto scl = folder.getChildFile ("t.scl"), kbm = folder.getChildFile ("t.kbm");

    // The slot must be set before the selected record is asked for. Slot 8 leads to scale record
    // 2, counted from 0, and slot 3 below to octave record 3.
    TuningEditorState::setSelectedSlot (8); // user scale 3
    ASSERT_EQ (ScaleScalaFileWriter (ScaleScalaFileWriter::getSelectedTuneScale()).writeScalaAndKeyboardMap (scl, kbm), 0);
    EXPECT_NE (readBytes (scl).find ("! Offset:200.000000\r\n"), std::string::npos);
    EXPECT_NE (readBytes (kbm).find ("\r\n 67\r\n"), std::string::npos);

    TuningEditorState::setSelectedSlot (3); // user octave 4
    ASSERT_EQ (OctScalaFileWriter (OctScalaFileWriter::getSelectedTuneOct()).writeScalaAndKeyboardMap (scl, kbm), 0);
    EXPECT_NE (readBytes (scl).find ("! Offset:-50.000000\r\n"), std::string::npos);
    EXPECT_NE (readBytes (kbm).find ("\r\n 427.474060\r\n"), std::string::npos);

    // A scale file that cannot be written stops the export before the map.
    const auto blocked = folder.getChildFile ("blocked.scl");
    ASSERT_TRUE (blocked.createDirectory());
    // The combined call passes on the scale's code 1 and returns before a map file is made.
    EXPECT_EQ (OctScalaFileWriter (OctScalaFileWriter::getSelectedTuneOct()).writeScalaAndKeyboardMap (blocked, folder.getChildFile ("blocked.kbm")), 1);
    EXPECT_FALSE (folder.getChildFile ("blocked.kbm").exists());
}
} // namespace
