/*
 * Imports Scala scales and keyboard maps from text built in the tests, and checks the tuning
 * slots, edit buffers, undo history and edited flag afterwards. A map import puts its map into
 * state that all importer objects share; a later scale import applies it and writes to the slot
 * selected in TuningEditorState. The order is therefore: select a slot, load or reset the map,
 * then import the scale. The last test goes the other way round: it exports tunings with the Scala
 * writers, reads the files back and compares the notes.
 */
#include "data/ApplicationUndoManager.h"
#include "data/DataEditStatus.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/DataCenter.h"
#include "data/TuneScaleTemplates.h"
#include "data/TuningEditorState.h"
#include "files/FileResultCodes.h"
#include "files/ScalaDataImporter.h"
#include "files/TuneScalaFileWriter.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using r58417_file::ScalaDataImporter;

namespace
{
r58417_data::LibraryData& library() { return r58417_data::DataCenter::getInstance()->getLibraryData(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
bool isEdited() { return application::DataEditStatus::getInstance()->isEdited(); }

// All calls share one temporary folder, so a repeated name overwrites the earlier file. The null
// line ending keeps the text's own "\n", so that for plain ASCII the file size equals the text
// length; the size limit test counts on that.
juce::File writeFile (const juce::String& name, const juce::String& text)
{
    static const auto folder = testsupport::makeTemporaryFolder ("scala");
    auto file = folder.getChildFile (name);
    file.replaceWithText (text, false, false, nullptr);
    return file;
}

// The ".0" matters: with a period a pitch is in cents, without one it would be a ratio. The last
// line, 1200.0, is the octave at which the scale repeats.
juce::String equalTemperament()
{
    juce::String text = "! et.scl\n12-tone equal temperament\n 12\n!\n";
    for (int i = 1; i <= 12; ++i)
        text << " " << i * 100 << ".0\n";
    return text;
}

// The header lines are size 12, keys 0 to 127, middle note 60, reference key 69, then the
// frequency and the formal octave. At 440 Hz the map shifts nothing, and at 880 Hz it raises every
// note by 12 semitones.
juce::String mapText (int degree, const juce::String& entries, const juce::String& frequency = "440.0")
{
    return "! map\n12\n0\n127\n60\n69\n" + frequency + "\n" + juce::String (degree) + "\n" + entries;
}

const juce::String identityEntries = "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";

int importScale (const juce::String& text) { return ScalaDataImporter().read (writeFile ("import.scl", text)); }
// The importer remembers the file name of the map it loaded, so tests that check that name pass
// their own.
int importMap (const juce::String& text, const juce::String& name = "import.kbm")
{
    return ScalaDataImporter().readKeyboardMap (writeFile (name, text));
}

// 384 bytes are 128 notes of three bytes. Group size 0 leaves out the spaces, so each note takes
// exactly six characters and a range of keys can be cut out with substring.
juce::String scaleSlotHex (int slot) { return juce::String::toHexString (library().getTuneScaleData (slot).getTuneScaleBinary(), 384, 0); }
juce::String octSlotHex (int slot) { return juce::String::toHexString (library().getTuneOctData (slot).getTuneOctBinary(), 36, 0); }

// The edit buffer is read apart from the library slot, because an import has to update both and a
// failed one must leave both alone.
juce::String scaleBufferHex()
{
    std::array<juce::uint8, 384> bytes {};
    r58417_data::CurrentTuneScaleData::getInstance()->getEditData (bytes.data());
    return juce::String::toHexString (bytes.data(), 384, 0);
}

juce::String octBufferHex()
{
    std::array<juce::uint8, 36> bytes {};
    r58417_data::CurrentTuneOctData::getInstance()->getEditData (bytes.data());
    return juce::String::toHexString (bytes.data(), 36, 0);
}

// The note total in 1/16384 semitone.
int scaleUnits (const r58417_data::TuneScaleData& s, int i) { return s.getNoteValue (i) * 16384 + s.getFineHigh (i) * 128 + s.getFineLow (i); }
// The fraction always counts upwards from the note, also below zero: -12.5 semitones are note -13
// plus 8192 units.
int octUnits (const r58417_data::TuneOctData& o, int i) { return o.getSignedNoteValue (i) * 16384 + o.getFineHigh (i) * 128 + o.getFineLow (i); }

// A library slot and edit buffer that an import would visibly change.
void prepareTargets()
{
    TuningEditorState::setSelectedSlot (8); // user scale 3
    r58417_data::CurrentTuneScaleData::getInstance()->loadTemplate (13);
    TuningEditorState::setSelectedSlot (1); // user octave 2
    r58417_data::CurrentTuneOctData::getInstance()->loadTemplate (13);
    // This comes after the template loads so that any undo step or edited flag found later stems
    // from the import under test. The octave slot stays selected, so a test that imports a full
    // scale has to select slot 8 again.
    undoManager().clearUndoHistory();
    application::DataEditStatus::getInstance()->markSaved();
}

TEST (ScalaImport, AnImportIsOneUndoStepAndMarksTheLibraryEdited)
{
    prepareTargets();
    ScalaDataImporter::resetKeyboardMap();
    TuningEditorState::setSelectedSlot (8);
    const auto before = scaleSlotHex (2);
    // The only pitch is also the period, so key 1 lies one period up, at 7.01955 semitones: note 7
    // and a fraction of 0.01955 x 16384, rounded down to 320.
    ASSERT_EQ (importScale ("d\n1\n3/2\n"), 0);
    EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (1), 7);
    EXPECT_EQ (library().getTuneScaleData (2).getFineHigh (1) * 128 + library().getTuneScaleData (2).getFineLow (1), 320);
    EXPECT_EQ (scaleBufferHex(), scaleSlotHex (2));
    EXPECT_TRUE (isEdited());
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneScale");
    const auto imported = scaleSlotHex (2);

    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (scaleSlotHex (2), before);
    // With the history cleared beforehand, an empty undo list after one undo shows that the import
    // made a single step.
    EXPECT_FALSE (undoManager().canUndo());
    // Undoing back to the saved state clears the edited flag again, and the redo below sets it.
    EXPECT_FALSE (isEdited());
    ASSERT_TRUE (undoManager().redo());
    EXPECT_EQ (scaleSlotHex (2), imported);
    EXPECT_TRUE (isEdited());

    // An octave through a map is one step too.
    TuningEditorState::setSelectedSlot (1);
    // Reference key 69 at 880 Hz gives an offset of 12, so notes 0 and 5 of the octave become 12
    // and 17.
    ASSERT_EQ (importMap (mapText (12, identityEntries, "880.0")), 0);
    const auto octaveBefore = octSlotHex (1);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    EXPECT_EQ (library().getTuneOctData (1).getSignedNoteValue (0), 12); // an octave up
    EXPECT_EQ (library().getTuneOctData (1).getSignedNoteValue (5), 17);
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneOct");
    ASSERT_TRUE (undoManager().undo());
    EXPECT_EQ (octSlotHex (1), octaveBefore);
    // The scale step that was redone above is on top again, so the octave import added just one
    // step over it.
    EXPECT_EQ (undoManager().getUndoDescription(), "PasteTuneScale");
}

TEST (ScalaImport, EqualTemperamentThroughAMapGivesEveryKeyItself)
{
    prepareTargets();
    TuningEditorState::setSelectedSlot (8);
    // Every entry maps to its own degree and the offset is 0, so any deviation from key i giving
    // note i comes from the import's arithmetic.
    ASSERT_EQ (importMap (mapText (12, identityEntries), "identity.kbm"), 0);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMapFileName(), "identity.kbm");
    ASSERT_EQ (importScale (equalTemperament()), 0);
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (i), i);
        EXPECT_EQ (library().getTuneScaleData (2).getFineHigh (i), 0);
    }
    EXPECT_EQ (ScalaDataImporter::getKeyboardMapFileName(), "identity.kbm"); // stays for the next import
}

TEST (ScalaImport, AMapOfAnotherSizeIsDroppedAndTheScaleAppliedWithoutIt)
{
    prepareTargets();
    TuningEditorState::setSelectedSlot (8);
    // The formal octave is 7 while the scale has 12 pitches, so the map does not fit. Its 880 Hz
    // would raise everything by an octave; plain notes i at the end show that no part of it was
    // used.
    ASSERT_EQ (importMap (mapText (7, "0\nx\n1\nx\n2\n3\nx\n4\nx\n5\nx\n6\n", "880.0"), "white.kbm"), 0);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    // Dropping the map also restores the defaults: no name, size 0 and middle note 60.
    EXPECT_TRUE (ScalaDataImporter::getKeyboardMapFileName().isEmpty());
    EXPECT_EQ (ScalaDataImporter::getKeyboardMap().size, 0);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMap().middleNote, 60);
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (i), i);
}

// A map of size 0 is the linear map: every key the next scale degree, around its middle note,
// with its key range and reference. Its formal-octave field is not consulted.
TEST (ScalaImport, AMapOfSizeZeroTunesWithItsKeyRangeAndReference)
{
    prepareTargets();
    TuningEditorState::setSelectedSlot (8);
    // The values are size 0, keys 10 to 100, middle note 60, reference key 53, its frequency and a
    // formal octave of 7. That 7 would not fit the 12 pitches, yet the import must still succeed.
    ASSERT_EQ (importMap ("! linear\n0\n10\n100\n60\n53\n430.408\n7\n! Mapping.\n", "linear.kbm"), 0);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMapFileName(), "linear.kbm") << "it fits a scale of any size";

    // Key 53 sounds at 430.408 Hz, which is note 69 and 12 x log2 (430.408 / 440) semitones.
    const double offset = 69.0 - 53.0 + 12.0 * std::log2 (430.408 / 440.0);
    const auto& tuned = library().getTuneScaleData (2);
    for (int i = 0; i < 128; ++i)
    {
        // The offset is about 15.62, so key 53 gives 68.62. Key 100 reaches 115.62, which is below
        // the 127.49 ceiling, so no clamp is needed here. Keys outside the range are stored as 0.
        const int expected = (i < 10 || i > 100) ? 0 : (int) std::floor ((i + offset) * 16384.0);
        EXPECT_NEAR (scaleUnits (tuned, i), expected, 2) << "key " << i;
    }

    // With middle note 60 and the standard reference it places the degrees as no map does, also
    // for a scale that is not 12 notes to the octave; the key range still applies.
    const juce::String sevenNotes = "d\n7\n150.0\n300.0\n500.0\n700.0\n850.0\n1000.0\n1200.0\n";
    // The linear map from above must go first, or the baseline would already contain its range and
    // offset.
    ScalaDataImporter::resetKeyboardMap();
    ASSERT_EQ (importScale (sevenNotes), 0);
    const auto withoutMap = scaleSlotHex (2);
    ASSERT_EQ (importMap ("0\n0\n120\n60\n69\n440\n0\n"), 0);
    ASSERT_EQ (importScale (sevenNotes), 0);
    // Keys 0 to 120 are 121 notes of six characters. The remaining seven, 121 to 127, lie outside
    // the map's range and must be zero.
    EXPECT_EQ (scaleSlotHex (2).substring (0, 121 * 6), withoutMap.substring (0, 121 * 6));
    EXPECT_EQ (scaleSlotHex (2).substring (121 * 6), juce::String::repeatedString ("000000", 7));

    // An octave takes the pattern around the middle note and the reference as well.
    TuningEditorState::setSelectedSlot (1);
    // 452 Hz at key 69 moves every note up by about 0.47 semitones, so the whole shift sits in the
    // fraction and the note numbers stay 0 to 11.
    ASSERT_EQ (importMap ("0\n0\n127\n60\n69\n452\n0\n"), 0);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    for (int j = 0; j < 12; ++j)
        EXPECT_NEAR (octUnits (library().getTuneOctData (1), j), (int) std::floor ((j + 12.0 * std::log2 (452.0 / 440.0)) * 16384.0), 2)
            << "note " << j;
}

// Real maps leave the reference key unmapped when the reference is no key they play (a white-key
// map whose A sits on a black-key position): the reference still sets the offset.
TEST (ScalaImport, AnUnmappedReferenceKeyStillSetsTheOffset)
{
    prepareTargets();
    TuningEditorState::setSelectedSlot (8);
    // With middle note 59, key 59 takes entry 0, key 60 the "x" of entry 1, key 61 degree 2 and
    // key 69 the "x" of entry 10. The 880 Hz add 12 semitones, so key 59 gives 60 + 12 = 72 and
    // key 61 gives 74.
    ASSERT_EQ (importMap ("12\n0\n127\n59\n69\n880\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n"), 0);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    const auto& tuned = library().getTuneScaleData (2);
    EXPECT_EQ (scaleUnits (tuned, 59), 72 * 16384) << "degree 0, an octave up for 880 Hz";
    EXPECT_EQ (scaleUnits (tuned, 61), 74 * 16384);
    EXPECT_EQ (scaleUnits (tuned, 60), 0) << "an x key plays nothing of the scale";
    EXPECT_EQ (scaleUnits (tuned, 69), 0) << "nor does the unmapped reference key";
}

TEST (ScalaImport, AFailedImportChangesNothing)
{
    prepareTargets();
    const auto scaleBefore = scaleSlotHex (2), octBefore = octSlotHex (1);
    const auto scaleBufferBefore = scaleBufferHex(), octBufferBefore = octBufferHex();
    // Checks both the scale and the octave target whichever slot is selected, so a failed import
    // that wrote to the wrong one would also be caught.
    auto unchanged = [&] {
        EXPECT_EQ (scaleSlotHex (2), scaleBefore);
        EXPECT_EQ (octSlotHex (1), octBefore);
        EXPECT_EQ (scaleBufferHex(), scaleBufferBefore);
        EXPECT_EQ (octBufferHex(), octBufferBefore);
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_FALSE (isEdited());
    };

    // A degree not below the formal octave, found only at key 71 of the scale.
    ASSERT_EQ (importMap (mapText (12, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n12\n")), 0);
    for (const int slot : { 8, 1 })
    {
        TuningEditorState::setSelectedSlot (slot);
        EXPECT_EQ (importScale (equalTemperament()), 32);
        unchanged();
    }

    // Scales that cannot be parsed, a missing file.
    ScalaDataImporter::resetKeyboardMap();
    TuningEditorState::setSelectedSlot (8);
    ASSERT_EQ (importScale ("d\n2\n100.0\n"), 32);
    const int countBefore = ScalaDataImporter::getParsedScale().count;
    // The text declares three pitches and fails on "1.5.0". The parsed scale is shared by all
    // importers, so the failed parse must not replace it.
    EXPECT_EQ (importScale ("d\n3\n1.5.0\n2\n2\n"), 32);
    EXPECT_EQ (ScalaDataImporter::getParsedScale().count, countBefore);
    EXPECT_EQ (ScalaDataImporter().read (juce::File ("/nonexistent/x.scl")), 1);
    EXPECT_EQ (ScalaDataImporter().readKeyboardMap (juce::File ("/nonexistent/x.kbm")), 1);
    // The file is written only to get hold of its parent folder; a directory gives the same code
    // as a missing file.
    EXPECT_EQ (ScalaDataImporter().read (writeFile ("folder", {}).getParentDirectory()), 1);
    unchanged();
}

// A named pipe once hung the import, a device or a huge sparse file ran the program out of
// memory: only regular files up to the importer's limit are read, and anything else changes nothing.
TEST (ScalaImport, OnlyRegularFilesOfASaneSizeAreRead)
{
    prepareTargets();
    // Loaded so that each case below can show that a refused file, scale or map, leaves the
    // current map in place.
    ASSERT_EQ (importMap (mapText (12, identityEntries), "kept.kbm"), 0);
    TuningEditorState::setSelectedSlot (8);
    const auto scaleBefore = scaleSlotHex (2), octBefore = octSlotHex (1), bufferBefore = scaleBufferHex();

    const auto folder = testsupport::makeTemporaryFolder ("scala-hostile");
    const auto pipe = folder.getChildFile ("pipe.scl");
    ASSERT_TRUE (testsupport::makeNamedPipe (pipe));
    const auto sparse = folder.getChildFile ("sparse.scl");
    // The cast has to come before the shift, because 40 << 30 does not fit in an int.
    ASSERT_TRUE (testsupport::makeSparseFile (sparse, (juce::int64) 40 << 30));
    const auto limit = ScalaDataImporter::maxFileBytes;
    // Good files, but for a comment that takes them one byte past the limit.
    const auto padding = "!" + juce::String::repeatedString ("x", (int) limit) + "\n";
    const auto bigScale = writeFile ("big.scl", equalTemperament() + padding);
    const auto bigMap = writeFile ("big.kbm", mapText (12, identityEntries) + padding);
    // Makes sure the padding really takes the file over the limit; otherwise the two "past the
    // limit" cases would test nothing.
    ASSERT_GT (bigScale.getSize(), limit);

    struct Case { const char* what; juce::File file; bool isMap; int code; };
    // What is not a regular file gives the open error for scales and maps alike. A regular file
    // that is too large gives the import error of its own kind, so there the two codes differ.
    const Case cases[] = {
        { "named pipe as a scale", pipe, false, r58417_file::readErrorOpenFile },
        { "named pipe as a map", pipe, true, r58417_file::readErrorOpenFile },
        { "device as a scale", juce::File ("/dev/zero"), false, r58417_file::readErrorOpenFile },
        { "device as a map", juce::File ("/dev/zero"), true, r58417_file::readErrorOpenFile },
        { "40 GiB sparse scale", sparse, false, r58417_file::readErrorFailedToImportScalaData },
        { "40 GiB sparse map", sparse, true, r58417_file::readErrorFailedToImportMapData },
        { "scale past the limit", bigScale, false, r58417_file::readErrorFailedToImportScalaData },
        { "map past the limit", bigMap, true, r58417_file::readErrorFailedToImportMapData },
    };

    // Opening a named pipe for reading normally blocks until a writer opens it, so the guard has
    // to exist before the first case runs. After the loop, wasNeeded tells whether an import got
    // stuck.
    const testsupport::PipeWriterOfLastResort guard (pipe);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScalaDataImporter importer;
        EXPECT_EQ (c.isMap ? importer.readKeyboardMap (c.file) : importer.read (c.file), c.code);
        EXPECT_EQ (scaleSlotHex (2), scaleBefore);
        EXPECT_EQ (octSlotHex (1), octBefore);
        EXPECT_EQ (scaleBufferHex(), bufferBefore);
        EXPECT_FALSE (undoManager().canUndo());
        EXPECT_FALSE (isEdited());
        EXPECT_EQ (ScalaDataImporter::getKeyboardMapFileName(), "kept.kbm");
        EXPECT_EQ (ScalaDataImporter::getKeyboardMap().size, 12);
    }
    EXPECT_FALSE (guard.wasNeeded()) << "an import waited for a writer of the named pipe";

    // A file just at the limit is still read.
    const auto atLimit = equalTemperament() + "!" + juce::String::repeatedString ("x", (int) limit - equalTemperament().length() - 2) + "\n";
    // The padding subtracts the scale text, the "!" and the line break, so the file is exactly
    // maxFileBytes long.
    EXPECT_EQ (importScale (atLimit), 0);
}

TEST (ScalaImport, AFailedMapParseKeepsThePreviousMapAndItsName)
{
    // At 880 Hz the offset is not 0, so a failed parse that fell back to the default map would
    // show in the offset as well as in the name.
    ASSERT_EQ (importMap (mapText (12, identityEntries, "880.0"), "good.kbm"), 0);
    const auto offset = ScalaDataImporter::getKeyboardMap().offset;
    // The first text ends after three header values; the second has a full header but only 3 of
    // its 12 entries. Both must fail before anything of the stored map is replaced.
    EXPECT_EQ (importMap ("! broken\n12\n0\n127\n", "bad.kbm"), 33);
    EXPECT_EQ (importMap (mapText (12, "0\n1\n2\n"), "short.kbm"), 33);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMapFileName(), "good.kbm");
    EXPECT_EQ (ScalaDataImporter::getKeyboardMap().size, 12);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMap().offset, offset);
    EXPECT_EQ (ScalaDataImporter::getKeyboardMap().octaveDegree, 12);
}

TEST (ScalaImport, HostileInputsFailOrClampWithoutHarm)
{
    TuningEditorState::setSelectedSlot (8);
    ScalaDataImporter::resetKeyboardMap();
    // 400 digits exceed the range of a double. The first line tries them as a ratio, the next as
    // cents.
    EXPECT_EQ (importScale ("d\n1\n" + juce::String::repeatedString ("9", 400) + "\n"), 32);
    EXPECT_EQ (importScale ("d\n1\n" + juce::String::repeatedString ("9", 400) + ".0\n"), 32);
    // A zero on either side of the ratio has no usable logarithm, so both forms are refused.
    EXPECT_EQ (importScale ("d\n1\n0/5\n"), 32);
    EXPECT_EQ (importScale ("d\n1\n5/0\n"), 32);
    // This ratio is about 372 semitones per step, a valid pitch far out of range: the import
    // succeeds and key 127 is clamped to 127. The large negative pitch further down is clamped to
    // 0 in the same way.
    EXPECT_EQ (importScale ("d\n1\n2147483647/1\n"), 0);
    EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (127), 127);
    EXPECT_EQ (importScale ("d\n1\n-99999999.9\n"), 0);
    EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (127), 0);
    EXPECT_EQ (importMap (mapText (12, identityEntries, juce::String::repeatedString ("9", 60))), 33);

    // A middle note of 100 puts the low keys in negative repetitions of the map.
    ASSERT_EQ (importMap ("12\n0\n127\n100\n69\n440\n12\n" + identityEntries), 0);
    ASSERT_EQ (importScale (equalTemperament()), 0);
    // Key i gives note i - 40 here. Key 39 would be -1 and is clamped to 0, and key 50 gives 10.
    // Division that truncated instead of flooring would pick the wrong entry for key 39.
    EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (39), 0);
    EXPECT_EQ (library().getTuneScaleData (2).getNoteValue (50), 10);

    // A formal octave of 0 with an empty scale: there is no period to repeat.
    ASSERT_EQ (importMap ("12\n0\n127\n60\n69\n440\n0\n" + identityEntries), 0);
    EXPECT_EQ (importScale ("d\n0\n"), 32);
    // Repeats the check with an octave slot selected, since the empty scale must be refused for
    // both kinds of target.
    TuningEditorState::setSelectedSlot (0);
    EXPECT_EQ (importScale ("d\n0\n"), 32);
}

// One cent in 1/16384 semitone, the accuracy an export and import keep.
constexpr int oneCent = 164;

// Writes a scale and its map from slot 4, reads both back into the same slot and compares note by
// note. Selection 10 is that slot, so the two must be changed together.
void expectScaleRoundTrip (const r58417_data::TuneScaleData& original, const juce::String& what)
{
    SCOPED_TRACE (what);
    TuningEditorState::setSelectedSlot (10); // user scale 5
    library().getTuneScaleData (4) = original;
    const auto folder = testsupport::makeTemporaryFolder ("roundtrip");
    r58417_file::ScaleScalaFileWriter writer (&library().getTuneScaleData (4));
    ASSERT_EQ (writer.write (folder.getChildFile ("s.scl")), 0);
    ASSERT_EQ (writer.writeKeyboardMap (folder.getChildFile ("s.kbm")), 0);

    // Clears the slot between export and import, so the notes compared afterwards come from the
    // files.
    library().getTuneScaleData (4).initialize();
    ScalaDataImporter importer;
    // The map goes first: the scale import applies whatever map is loaded at that moment, and
    // without its own map the scale would be placed on the wrong keys.
    ASSERT_EQ (importer.readKeyboardMap (folder.getChildFile ("s.kbm")), 0);
    ASSERT_EQ (importer.read (folder.getChildFile ("s.scl")), 0);
    const int highest = 127 * 16384 + 8028; // 127.49, the top of what an import stores
    // A note above 127.49, such as 127 with a fraction of 16000, comes back as 127.49, so the
    // original is capped before the comparison.
    for (int i = 0; i < 128; ++i)
        ASSERT_NEAR (scaleUnits (library().getTuneScaleData (4), i), std::min (scaleUnits (original, i), highest), oneCent) << "note " << i;
}

void expectOctRoundTrip (const r58417_data::TuneOctData& original, const juce::String& what)
{
    SCOPED_TRACE (what);
    TuningEditorState::setSelectedSlot (5); // user octave 6
    library().getTuneOctData (5) = original;
    const auto folder = testsupport::makeTemporaryFolder ("roundtrip");
    r58417_file::OctScalaFileWriter writer (&library().getTuneOctData (5));
    ASSERT_EQ (writer.write (folder.getChildFile ("o.scl")), 0);
    ASSERT_EQ (writer.writeKeyboardMap (folder.getChildFile ("o.kbm")), 0);

    library().getTuneOctData (5).initialize();
    ScalaDataImporter importer;
    ASSERT_EQ (importer.readKeyboardMap (folder.getChildFile ("o.kbm")), 0);
    ASSERT_EQ (importer.read (folder.getChildFile ("o.scl")), 0);
    // -13 x 16384 + 8192 is -204800, which is -12.5 semitones: a negative value is stored as the
    // next lower note plus a positive fraction.
    const int lowest = -13 * 16384 + 8192, highest = 23 * 16384 + 8028; // -12.5 to 23.49
    for (int i = 0; i < 12; ++i)
        ASSERT_NEAR (octUnits (library().getTuneOctData (5), i), std::clamp (octUnits (original, i), lowest, highest), oneCent)
            << "note " << i;
}

TEST (ScalaImport, ExportThenImportGivesEveryNoteBackWithinOneCent)
{
    expectScaleRoundTrip (r58417_data::TuneScaleData(), "identity scale");
    expectOctRoundTrip (r58417_data::TuneOctData(), "identity octave");

    for (int t = 0; t < 23; ++t)
    {
        r58417_data::TuneScaleData scale;
        scale.setTuneScaleBinary (r58417_data::getTuneScaleTemplate (t));
        expectScaleRoundTrip (scale, "template " + juce::String (t));
        TuningEditorState::setSelectedSlot (5);
        r58417_data::CurrentTuneOctData::getInstance()->loadTemplate (t);
        expectOctRoundTrip (library().getTuneOctData (5), "octave template " + juce::String (t));
    }

    // The fixed seed gives the same tunings on each run, so a failure can be found again by its
    // round number.
    juce::Random random (1234);
    for (int round = 0; round < 10; ++round)
    {
        r58417_data::TuneScaleData scale;
        for (int i = 0; i < 128; ++i)
        {
            scale.setNoteValue (random.nextInt (128), i);
            // The fraction has 14 bits, 0 to 16383, and the shift takes the upper seven: 5000
            // gives 39.
            const int fraction = random.nextInt (16384);
            scale.setFineHigh (fraction >> 7, i);
            scale.setFineLow (fraction, i);
        }
        scale.updateDigest();
        expectScaleRoundTrip (scale, "random scale " + juce::String (round));

        r58417_data::TuneOctData octave;
        for (int i = 0; i < 12; ++i)
        {
            // Gives notes -12 to 23. Together with the fraction, some values pass 23.49 and
            // exercise the upper clamp; none goes below -12, so the lower clamp is not reached
            // here.
            octave.setNoteValue (random.nextInt (36) - 12, i);
            const int fraction = random.nextInt (16384);
            octave.setFineHigh (fraction >> 7, i);
            octave.setFineLow (fraction, i);
        }
        octave.updateDigest();
        expectOctRoundTrip (octave, "random octave " + juce::String (round));
    }
}
} // namespace
