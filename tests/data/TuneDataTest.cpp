/*
 * Checks the two tuning records, a scale of 128 notes and an octave of 12, which both keep three
 * bytes per note: note value, fine high and fine low. The tests write through setters or raw
 * memory and read back through getters, the raw bytes and an MD5 digest. The digest is state of
 * its own: the setters leave it as it was, so it describes edited bytes only after updateDigest().
 */
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include <gtest/gtest.h>

using r58417_data::TuneOctData;
using r58417_data::TuneScaleData;

TEST (TuneData, IdentityRecordsAndDigests)
{
    TuneScaleData scale;
    for (int i = 0; i < 128; ++i)
    {
        ASSERT_EQ (scale.getNoteValue (i), i);
        ASSERT_EQ (scale.getFineHigh (i), 0);
        ASSERT_EQ (scale.getFineLow (i), 0);
    }
    TuneOctData octave;
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ (octave.getTuneOctBinary()[i * 3], i);
    EXPECT_EQ (octave.getNoteValue (11), 11);

    // MD5 of [i, 0, 0] for i = 0..127 and 0..11, computed with an independent tool.
    EXPECT_EQ (scale.getDigest(), "69fd76b1343d173d1c5baeccc8c5e50d");
    EXPECT_EQ (octave.getDigest(), "2f3333527d6f302605fb8e45868a84b2");
}

TEST (TuneData, SingleByteSettersMaskAndLeaveDigestUntilUpdated)
{
    TuneScaleData scale;
    const auto identityDigest = scale.getDigest();

    // The value comes first and the note second. 200 is cut to seven bits, 200 & 0x7F = 72, and
    // lands in byte 5 * 3 + 1 = 16.
    scale.setFineHigh (200, 5);
    EXPECT_EQ (scale.getTuneScaleBinary()[16], 72);
    // 130 & 0x7F = 2, so the mask drops the high bit instead of clamping to 127.
    scale.setNoteValue (130, 69);
    EXPECT_EQ (scale.getNoteValue (69), 2);
    // The last byte of the record: 127 * 3 + 2 = 383.
    scale.setFineLow (0x7F, 127);
    EXPECT_EQ (scale.getTuneScaleBinary()[383], 0x7F);
    EXPECT_EQ (scale.getDigest(), identityDigest);

    scale.updateDigest();
    EXPECT_NE (scale.getDigest(), identityDigest);
    // The copy gets no updateDigest() call, so copyBinaryFrom() itself has to leave a digest that
    // fits the copied bytes.
    TuneScaleData copy;
    copy.copyBinaryFrom (scale);
    EXPECT_EQ (copy.getDigest(), scale.getDigest());

    scale.initialize();
    EXPECT_EQ (scale.getDigest(), identityDigest);
}

TEST (TuneData, OctaveSemitoneIsSignedSevenBit)
{
    struct Case
    {
        int byte, semitone;
    };
    TuneOctData octave;
    // Bytes from 0x40 up read as byte - 128: 0x7F gives 127 - 128 = -1 and 0x40 gives 64 - 128 =
    // -64. 0x3F is the highest positive value.
    for (const auto& c : { Case { 0x7F, -1 }, Case { 0x40, -64 }, Case { 0x3F, 63 }, Case { 0, 0 } })
    {
        octave.setNoteValue (c.byte, 3);
        EXPECT_EQ (octave.getSignedNoteValue (3), c.semitone) << c.byte;
    }
}

TEST (TuneData, BinaryFromShortMemoryZeroesTheRest)
{
    TuneOctData octave;
    juce::MemoryBlock block (12);
    block.fillWith (5);
    octave.setTuneOctBinaryFromMemory (block);
    EXPECT_EQ (octave.getTuneOctBinary()[11], 5);
    // In a fresh record byte 12 holds 4, the value of note 4, so a zero here shows that the tail
    // is cleared and not left at its initial content.
    for (int i = 12; i < 36; ++i)
        ASSERT_EQ (octave.getTuneOctBinary()[i], 0) << i;

    TuneScaleData scale;
    juce::MemoryBlock one (1);
    one.fillWith (9);
    scale.setTuneScaleBinaryFromMemory (one);
    EXPECT_EQ (scale.getNoteValue (0), 9);
    EXPECT_EQ (scale.getNoteValue (1), 0);
}

TEST (TuneData, AssignmentCarriesTextsAndInitializeKeepsThem)
{
    TuneScaleData fromFile;
    fromFile.getTuneScaleInformation().setProgrammer ("Bo");
    fromFile.getTuneScaleInformation().setComment ("just");
    // Moves note 0 from 0 to 1, so the digest differs from that of a fresh record and the
    // comparison after the assignment means something.
    fromFile.setNoteValue (1, 0);
    fromFile.updateDigest();

    TuneScaleData library;
    library = fromFile;
    EXPECT_EQ (library.getTuneScaleInformation().getProgrammer(), "Bo");
    EXPECT_EQ (library.getTuneScaleInformation().getComment(), "just");
    EXPECT_EQ (library.getDigest(), fromFile.getDigest());

    library.initialize();
    EXPECT_EQ (library.getNoteValue (0), 0);
    EXPECT_EQ (library.getTuneScaleInformation().getProgrammer(), "Bo");

    TuneOctData octave;
    octave.getTuneOctInformation().setComment ("c");
    const TuneOctData copy (octave);
    EXPECT_EQ (copy.getTuneOctInformation().getComment(), "c");
}
