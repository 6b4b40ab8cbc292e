/*
 * Checks how the fixed-size containers of program and tuning records, the growable list of packs
 * and the singleton owning both behave under indexing, copying and resetting. An index out of
 * range does not fail: the getter returns a reference to a spare record inside the container, so
 * the tests compare addresses to tell a spare from a real entry. Since LibraryData and PresetData
 * also print a diagnostic for such an index, a StdoutCapture has to be in place before the lookup
 * and is ended with finish(). Copying, assigning and initialize() each treat spares, texts and
 * records differently, and the tests mark the objects beforehand so that each difference shows.
 */
#include "data/DataCenter.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace r58417_data;

namespace
{
// Gives every member of a library something of its own, spares included.
void makeDistinct (LibraryData& library, const juce::String& mark)
{
    // Only valid indices are visited, so the spares keep their defaults; the copy test marks them
    // itself through indices out of range.
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        library.getProgramData (n).setProgramName (mark + juce::String (n));
        library.getProgramData (n).getProgramInformation().setComment (mark + "c" + juce::String (n));
    }
    for (int n = 0; n < 6; ++n)
    {
        // Scale n gets n + 1 at note 0, which keeps scale 0 distinct from a fresh one, where that
        // note is 0. Scale 3 thus holds 4, the value the copy test looks for.
        library.getTuneScaleData (n).setNoteValue (n + 1, 0);
        library.getTuneScaleData (n).updateDigest();
        library.getTuneOctData (n).getTuneOctInformation().setProgrammer (mark + "o" + juce::String (n));
    }
    // The default of this entry is 176, so a 3 found elsewhere can only have come from this
    // library.
    library.getFavoriteData().setFavorite (0, 7, 3);
}
} // namespace

TEST (LibraryData, BadIndicesPrintTheirDiagnosticsAndYieldTheSpares)
{
    LibraryData library;
    testsupport::StdoutCapture capture;
    // The first bad lookup supplies the reference address. The later ones, below and above the
    // range, must return the very same object.
    auto& spareProgram = library.getProgramData (200);
    EXPECT_EQ (&library.getProgramData (-1), &spareProgram);
    auto& spareScale = library.getTuneScaleData (6);
    EXPECT_EQ (&library.getTuneScaleData (-3), &spareScale);
    auto& spareOctave = library.getTuneOctData (99);
    // Goes through the const getter, which has to share its spare with the non-const one and print
    // the same diagnostic.
    const LibraryData& constant = library;
    EXPECT_EQ (&constant.getTuneOctData (6), &spareOctave);
    EXPECT_EQ (capture.finish(), "Program Number Error: 200\n"
                                 "Program Number Error: -1\n"
                                 "Tune Scale Number Error: 6\n"
                                 "Tune Scale Number Error: -3\n"
                                 "Tune Oct Number Error: 99\n"
                                 "Tune Oct Number Error: 6\n");
    // 199 and 5 are the last valid indices. A getter that clamped the index instead of using a
    // spare would return these addresses and fail here.
    EXPECT_NE (&spareProgram, &library.getProgramData (199));
    EXPECT_NE (&spareScale, &library.getTuneScaleData (5));
}

TEST (LibraryData, WritingThroughABadIndexChangesOnlyTheSpare)
{
    LibraryData library;
    // Serves as the reference for the digests compared below.
    const LibraryData untouched;
    testsupport::StdoutCapture capture;
    library.getProgramData (300).setProgramName ("Spare");
    library.getTuneScaleData (7).setNoteValue (5, 0);
    // The write went through 300 and the read goes through 250, yet both reach the one spare. A
    // name that was set reads back padded to twelve characters, here five letters and seven
    // spaces.
    EXPECT_EQ (library.getProgramData (250).getProgramName(), "Spare       ");
    EXPECT_EQ (library.getTuneScaleData (-1).getNoteValue (0), 5);
    capture.finish();

    for (int n = 0; n < LibraryData::numPrograms; ++n)
        ASSERT_EQ (library.getProgramData (n).getDigest(), untouched.getProgramData (n).getDigest()) << n;
    for (int n = 0; n < 6; ++n)
        ASSERT_EQ (library.getTuneScaleData (n).getNoteValue (0), 0);
}

TEST (LibraryData, CopyTakesTheSparesAssignmentKeepsThem)
{
    LibraryData source;
    makeDistinct (source, "S");
    {
        // The inner scope ends this capture before the next one begins.
        testsupport::StdoutCapture capture;
        source.getProgramData (200).setProgramName ("SourceSpare");
        source.getTuneScaleData (6).getTuneScaleInformation().setComment ("source scale spare");
        source.getTuneOctData (6).getTuneOctInformation().setComment ("source octave spare");
        capture.finish();
    }

    // This library gets a spare name of its own before the assignment; otherwise a kept spare
    // could not be told from one that was never written.
    LibraryData assigned;
    {
        testsupport::StdoutCapture capture;
        assigned.getProgramData (200).setProgramName ("OwnSpare");
        capture.finish();
    }
    assigned = source;
    const LibraryData copied (source);

    // The cast is needed because a braced list in a range-for must have one element type, and
    // &assigned alone would be a pointer to non-const.
    for (const LibraryData* library : { (const LibraryData*) &assigned, &copied })
    {
        for (int n = 0; n < LibraryData::numPrograms; ++n)
        {
            // The comment text is compared beside the digest, so the test does not rest on the
            // digest covering it.
            ASSERT_EQ (library->getProgramData (n).getDigest(), source.getProgramData (n).getDigest());
            ASSERT_EQ (library->getProgramData (n).getProgramInformation().getComment(), "Sc" + juce::String (n));
        }
        EXPECT_EQ (library->getTuneOctData (2).getTuneOctInformation().getProgrammer(), "So2");
        EXPECT_EQ (library->getTuneScaleData (3).getNoteValue (0), 4);
        EXPECT_EQ (library->getFavoriteData().getFavorite (0, 7), 3);
    }

    testsupport::StdoutCapture capture;
    EXPECT_EQ (copied.getProgramData (200).getProgramName(), "SourceSpare ");
    EXPECT_EQ (copied.getTuneScaleData (6).getTuneScaleInformation().getComment(), "source scale spare");
    EXPECT_EQ (copied.getTuneOctData (6).getTuneOctInformation().getComment(), "source octave spare");
    // Assignment left the target's spares alone: the program spare keeps its own name, and the
    // tuning spares, never written here, still have empty comments.
    EXPECT_EQ (assigned.getProgramData (200).getProgramName(), "OwnSpare    ");
    EXPECT_EQ (assigned.getTuneScaleData (6).getTuneScaleInformation().getComment(), "");
    EXPECT_EQ (assigned.getTuneOctData (6).getTuneOctInformation().getComment(), "");
    capture.finish();
}

TEST (LibraryData, InitializeResetsRecordsAndFavouritesButKeepsTexts)
{
    LibraryData library;
    makeDistinct (library, "X");
    library.getTuneOctData (3).setNoteValue (9, 4);
    // Brings the digest in line with the changed note, so that the comparison after initialize()
    // cannot pass on a digest left over from construction.
    library.getTuneOctData (3).updateDigest();
    library.initialize();

    // A fresh FavoriteData is checked against the same list, which ties initialize() to the
    // constructor's defaults.
    const FavoriteData defaults;
    const int expectedDefaults[] = { 0, 35, 67, 95, 108, 136, 151, 176 };
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ (library.getFavoriteData().getFavorite (0, slot), expectedDefaults[slot]);
        EXPECT_EQ (defaults.getFavorite (0, slot), expectedDefaults[slot]);
    }
    EXPECT_EQ (library.getTuneOctData (3).getNoteValue (4), 4);
    EXPECT_EQ (library.getTuneOctData (3).getDigest(), TuneOctData().getDigest());
    EXPECT_EQ (library.getProgramData (17).getProgramName(), "InitProgram     ");
    // The name of program 17 went back to its initial value, but the comment set by makeDistinct
    // survives.
    EXPECT_EQ (library.getProgramData (17).getProgramInformation().getComment(), "Xc17");
    EXPECT_EQ (library.getTuneOctData (1).getTuneOctInformation().getProgrammer(), "Xo1");
}

TEST (PresetData, DefaultsDiagnosticsAndCopies)
{
    PresetData pack;
    EXPECT_EQ (pack.getPresetInformation().getNumOfProg(), 200);
    EXPECT_EQ (pack.getPresetInformation().getVersion(), 0);
    EXPECT_EQ (pack.getProgramData (199).getProgramName(), "InitProgram     ");

    {
        testsupport::StdoutCapture capture;
        auto& spare = pack.getProgramData (200);
        // Marks the spare so that the copy made further down can show whether it was carried over.
        spare.setProgramName ("PackSpare");
        EXPECT_EQ (capture.finish(), "Preset Program Number Error: 200\n");
    }

    pack.getPresetInformation().setAuthor ("Author & Co");
    pack.getProgramData (5).setProgramName ("Five");
    const PresetData copy (pack);
    EXPECT_EQ (copy.getPresetInformation().getAuthor(), "Author & Co");
    for (int n = 0; n < PresetData::numPrograms; ++n)
        ASSERT_EQ (copy.getProgramData (n).getDigest(), pack.getProgramData (n).getDigest());
    testsupport::StdoutCapture capture;
    // Unlike a copied LibraryData, a copied PresetData does not take the source's spare, which is
    // named PackSpare by now.
    EXPECT_EQ (copy.getProgramData (-1).getProgramName(), "InitProgram     "); // a fresh spare
    capture.finish();

    // Both values are moved off their defaults, 0 and 200, to give initialize() something to
    // reset.
    pack.getPresetInformation().setVersion (3);
    pack.getPresetInformation().setNumOfProg (12);
    pack.getProgramData (5).getProgramInformation().setProgrammer ("P");
    pack.initialize();
    EXPECT_EQ (pack.getProgramData (5).getProgramName(), "InitProgram     ");
    // Texts of the single programs outlast initialize(), while the pack's own author, count and
    // version do not.
    EXPECT_EQ (pack.getProgramData (5).getProgramInformation().getProgrammer(), "P");
    EXPECT_EQ (pack.getPresetInformation().getAuthor(), "");
    EXPECT_EQ (pack.getPresetInformation().getNumOfProg(), 200);
    EXPECT_EQ (pack.getPresetInformation().getVersion(), 0);
}

TEST (PresetLibrary, BadIndexYieldsTheSparePackSilently)
{
    PresetLibrary library;
    testsupport::StdoutCapture capture;
    EXPECT_EQ (library.size(), 0);
    // The list is empty, so even index 0 is out of range.
    const auto& spare = library.getPresetData (0);
    EXPECT_EQ (&library.getPresetData (-1), &spare);
    EXPECT_EQ (spare.getPresetInformation().getName(), "");
    EXPECT_EQ (spare.getProgramData (0).getProgramName(), "InitProgram     ");

    PresetData pack;
    pack.getPresetInformation().setName ("First");
    library.addPresetData (pack);
    // Renaming the same object after adding it must not alter the first entry, so this also shows
    // that addPresetData stores a copy.
    pack.getPresetInformation().setName ("Second");
    library.addPresetData (pack);
    ASSERT_EQ (library.size(), 2);
    EXPECT_EQ (library.getPresetData (0).getPresetInformation().getName(), "First");
    EXPECT_EQ (library.getPresetData (1).getPresetInformation().getName(), "Second");
    // Index 2 is one past the end now, and the spare is still the object handed out while the list
    // was empty.
    EXPECT_EQ (&library.getPresetData (2), &spare);
    EXPECT_EQ (capture.finish(), "");

    library.clear();
    EXPECT_EQ (library.size(), 0);
}

TEST (DataCenter, OwnsAnInitialLibraryAndNoPacksAndIsCreatedAfresh)
{
    // Needs a start without an instance: one left over from earlier would fail here.
    EXPECT_FALSE (DataCenter::hasInstance());
    auto* root = DataCenter::getInstance();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (DataCenter::getInstance(), root);
    EXPECT_EQ (root->getPresetLibrary().size(), 0);
    EXPECT_EQ (root->getLibraryData().getProgramData (0).getProgramName(), "InitProgram     ");

    root->getLibraryData().getProgramData (0).setProgramName ("Changed");
    // Deleting the object also clears the singleton's pointer, so the next getInstance() builds a
    // new library without the changed name. The root pointer must not be used after this.
    delete root;
    EXPECT_FALSE (DataCenter::hasInstance());
    EXPECT_EQ (DataCenter::getInstance()->getLibraryData().getProgramData (0).getProgramName(), "InitProgram     ");
}
