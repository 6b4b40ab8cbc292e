/*
 * Saves libraries, programs, packs and tunings to zip archives and reads them back, comparing
 * record by record. Writers and readers take a pointer to the data and return a code, 0 for
 * success, so the tests check that code before they look at the content. The helpers fill each
 * slot with values derived from its number, which makes a swapped or skipped record visible. The
 * last test hands the archives to external tools, so that a mistake shared by writer and reader
 * cannot hide.
 */
#include "ExternalTools.h"
#include "FileSizeLimit.h"
#include "data/LibraryData.h"
#include "data/PresetData.h"
#include "files/LibraryFile.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/PresetFile.h"
#include "files/ProgramFile.h"
#include "files/TuneFile.h"
#include "files/ZipLibraryFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace r58417_file;

namespace
{
// Builds a program that depends only on n, so a test can call it again for the expected value
// instead of keeping a copy.
r58417_data::ProgramData makeProgram (int n)
{
    r58417_data::ProgramData program;
    program.setProgramName ("Sound " + juce::String (n));
    // The remainder keeps the value within 0 to 22 for any non-negative n; program 57 gets 57 - 2
    // * 23 = 11.
    program.setProgramTuningValue (n % 23);
    program.getProgramInformation().setProgrammer ("Programmer " + juce::String (n));
    // The two escaped bytes are one non-ASCII letter in UTF-8, so every round trip also covers the
    // encoding of texts.
    program.getProgramInformation().setComment (juce::String (juce::CharPointer_UTF8 ("Kommentar \xc3\xbc ")) + juce::String (n));
    return program;
}

// Fills all 200 programs, the first eight favorites and the six tunings of both kinds with content
// that differs from slot to slot.
r58417_data::LibraryData makeLibrary()
{
    r58417_data::LibraryData library;
    for (int i = 0; i < 200; ++i)
        library.getProgramData (i) = makeProgram (i);
    // The favorites run backwards, 199 down to 192, so they cannot be mistaken for a default that
    // counts up from 0.
    for (int s = 0; s < 8; ++s)
        library.getFavoriteData().setFavorite (0, s, 199 - s);
    for (int i = 0; i < 6; ++i)
    {
        auto& scale = library.getTuneScaleData (i);
        scale.setFineHigh (i + 1, 60);
        // The setter leaves the digest as it was. Without this call the record would carry the
        // digest of its former bytes, and the digest comparisons after loading would not match the
        // data.
        scale.updateDigest();
        scale.getTuneScaleInformation().setProgrammer ("Scale " + juce::String (i));
        auto& octave = library.getTuneOctData (i);
        octave.setFineLow (i + 1, 3);
        octave.updateDigest();
        octave.getTuneOctInformation().setComment ("Octave " + juce::String (i));
    }
    return library;
}

// Compares the raw bytes, both texts and the digest, because the texts are kept outside the binary
// and a match of the bytes says nothing about them.
void expectSameProgram (const r58417_data::ProgramData& a, const r58417_data::ProgramData& b)
{
    EXPECT_EQ (std::memcmp (a.getProgramBinary(), b.getProgramBinary(), r58417_data::programBinarySize), 0);
    EXPECT_EQ (a.getProgramInformation().getProgrammer(), b.getProgramInformation().getProgrammer());
    EXPECT_EQ (a.getProgramInformation().getComment(), b.getProgramInformation().getComment());
    EXPECT_EQ (a.getDigest(), b.getDigest());
}

// Takes the whole file into memory so that a later comparison covers every byte, archive headers
// included.
juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

TEST (FileKinds, LibraryRoundTripsEveryRecord)
{
    const auto library = makeLibrary();
    const auto file = testsupport::makeTemporaryFolder ("library").getChildFile ("song.qltnlib");
    ASSERT_EQ (LibraryFileWriter (&library).write (file), 0);

    r58417_data::LibraryData loaded;
    // Puts a name in the target that the file does not contain, so slot 0 matches only if the
    // reader really replaced it.
    loaded.getProgramData (0).setProgramName ("overwritten");
    ASSERT_EQ (LibraryFileReader (&loaded).read (file), 0);

    for (int i = 0; i < 200; ++i)
        expectSameProgram (loaded.getProgramData (i), library.getProgramData (i));
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ (loaded.getFavoriteData().getFavorite (0, s), 199 - s);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (std::memcmp (loaded.getTuneScaleData (i).getTuneScaleBinary(), library.getTuneScaleData (i).getTuneScaleBinary(), r58417_data::tuneScaleBinarySize), 0);
        EXPECT_EQ (loaded.getTuneScaleData (i).getTuneScaleInformation().getProgrammer(), "Scale " + juce::String (i));
        EXPECT_EQ (std::memcmp (loaded.getTuneOctData (i).getTuneOctBinary(), library.getTuneOctData (i).getTuneOctBinary(), r58417_data::tuneOctBinarySize), 0);
        EXPECT_EQ (loaded.getTuneOctData (i).getTuneOctInformation().getComment(), "Octave " + juce::String (i));
    }

    MemoryBasedZipUncompressor zip (file);
    // 200 programs, 6 scales and 6 octaves take a binary and an information entry each, (200 + 6 +
    // 6) * 2 = 424. The favorites and the file information add one each.
    EXPECT_EQ (zip.getNumEntries(), 426);
}

// Uses the zip writer directly, because the writers for each file kind would not produce archives
// with too many or too few items.
TEST (FileKinds, ReadersCopyTheFirstItemsIntoFreshSlots)
{
    const auto folder = testsupport::makeTemporaryFolder ("reader-rules");

    // 150 programs and 8 scales: slots 0 to 149 filled, the rest initial; the first 6 scales.
    ZipLibraryFileWriter writer;
    writer.addFavoriteData (r58417_data::FavoriteData());
    for (int i = 0; i < 150; ++i)
        writer.addProgramData (makeProgram (i));
    for (int i = 0; i < 8; ++i)
    {
        r58417_data::TuneScaleData scale;
        scale.getTuneScaleInformation().setComment ("scale " + juce::String (i));
        writer.addTuneScaleData (scale);
    }
    ASSERT_EQ (writer.writeToFile (folder.getChildFile ("150.qltnlib")), 0);

    // The target starts with all slots filled, so an initial program in slot 150 shows that the
    // reader resets what the file does not supply.
    auto library = makeLibrary();
    ASSERT_EQ (LibraryFileReader (&library).read (folder.getChildFile ("150.qltnlib")), 0);
    EXPECT_EQ (library.getProgramData (149).getProgramName(), makeProgram (149).getProgramName());
    // The name is padded with spaces to 16 characters, and the comparison includes them.
    EXPECT_EQ (library.getProgramData (150).getProgramName(), "InitProgram     ");
    // Scale 5 is the last that fits; the two further scales in the file are ignored without an
    // error.
    EXPECT_EQ (library.getTuneScaleData (5).getTuneScaleInformation().getComment(), "scale 5");

    // A program file listing two programs loads the first.
    ZipLibraryFileWriter twoPrograms;
    twoPrograms.addProgramData (makeProgram (7));
    twoPrograms.addProgramData (makeProgram (8));
    ASSERT_EQ (twoPrograms.writeToFile (folder.getChildFile ("two.qltnprog")), 0);
    r58417_data::ProgramData program;
    ASSERT_EQ (ProgramFileReader (&program).read (folder.getChildFile ("two.qltnprog")), 0);
    expectSameProgram (program, makeProgram (7));

    // A pack that lists no programs reads with every program initial.
    r58417_data::PresetData source;
    source.getPresetInformation().setDataID ("Empty Pack");
    ZipLibraryFileWriter emptyPack;
    emptyPack.addPresetInformation (source.getPresetInformation());
    ASSERT_EQ (emptyPack.writeToFile (folder.getChildFile ("empty.qltnpreset")), 0);
    r58417_data::PresetData pack;
    // Gives slot 3 a program beforehand, so finding the initial name there later proves that
    // reading cleared it.
    pack.getProgramData (3) = makeProgram (3);
    ASSERT_EQ (PresetFileReader (&pack).read (folder.getChildFile ("empty.qltnpreset")), 0);
    EXPECT_EQ (pack.getPresetInformation().getDataID(), "Empty Pack");
    EXPECT_EQ (pack.getProgramData (3).getProgramName(), "InitProgram     ");
}

// Writes and reads each kind once, then gives every reader a valid archive of the wrong kind. The
// files of the first half serve as the wrong input of the second.
TEST (FileKinds, EachKindRoundTripsAndMissingRequiredItemsGiveTheirCodes)
{
    const auto folder = testsupport::makeTemporaryFolder ("kinds");
    const auto library = makeLibrary();

    const auto programFile = folder.getChildFile ("p.qltnprog");
    ASSERT_EQ (ProgramFileWriter (&library.getProgramData (57)).write (programFile), 0);
    MemoryBasedZipUncompressor programZip (programFile);
    ASSERT_TRUE (programZip.uncompressAll().wasOk());
    EXPECT_TRUE (programZip.hasEntry ("Prog_000.prog_bin")) << "a running number, not the slot";
    r58417_data::ProgramData program;
    ASSERT_EQ (ProgramFileReader (&program).read (programFile), 0);
    expectSameProgram (program, library.getProgramData (57));

    r58417_data::PresetData pack;
    pack.getPresetInformation().setDataID ("Pack");
    pack.getPresetInformation().setAuthor ("Someone");
    // The offset of 1000 gives the pack names and comments that occur nowhere in the library used
    // beside it.
    for (int i = 0; i < 200; ++i)
        pack.getProgramData (i) = makeProgram (i + 1000);
    const auto presetFile = folder.getChildFile ("pack.qltnpreset");
    ASSERT_EQ (PresetFileWriter (&pack).write (presetFile), 0);
    r58417_data::PresetData packRead;
    ASSERT_EQ (PresetFileReader (&packRead).read (presetFile), 0);
    EXPECT_EQ (packRead.getPresetInformation().getAuthor(), "Someone");
    // The last slot stands for the rest: a lost or doubled program before it would shift what
    // arrives here.
    expectSameProgram (packRead.getProgramData (199), pack.getProgramData (199));

    const auto scaleFile = folder.getChildFile ("s.qltntuns");
    ASSERT_EQ (TuneScaleFileWriter (&library.getTuneScaleData (2)).write (scaleFile), 0);
    r58417_data::TuneScaleData scale;
    ASSERT_EQ (TuneScaleFileReader (&scale).read (scaleFile), 0);
    EXPECT_EQ (scale.getDigest(), library.getTuneScaleData (2).getDigest());
    EXPECT_EQ (scale.getTuneScaleInformation().getProgrammer(), "Scale 2");

    const auto octaveFile = folder.getChildFile ("o.qltntuno");
    ASSERT_EQ (TuneOctFileWriter (&library.getTuneOctData (4)).write (octaveFile), 0);
    r58417_data::TuneOctData octave;
    ASSERT_EQ (TuneOctFileReader (&octave).read (octaveFile), 0);
    EXPECT_EQ (octave.getDigest(), library.getTuneOctData (4).getDigest());

    // A file of another kind lacks what a reader requires.
    r58417_data::LibraryData libraryRead;
    // These archives open without trouble, so the codes come from the later check for required
    // items, and each reader has a code of its own.
    EXPECT_EQ (LibraryFileReader (&libraryRead).read (programFile), 17);
    EXPECT_EQ (ProgramFileReader (&program).read (scaleFile), 18);
    EXPECT_EQ (TuneScaleFileReader (&scale).read (octaveFile), 19);
    EXPECT_EQ (TuneOctFileReader (&octave).read (scaleFile), 20);
    EXPECT_EQ (PresetFileReader (&packRead).read (programFile), 22);
    EXPECT_EQ (packRead.getPresetInformation().getAuthor(), "") << "the pack was cleared before the check";

    // A file that cannot be opened fails with 14 before the target is touched. That differs from
    // the pack above, which had been opened and so was already cleared when its check failed.
    r58417_data::TuneScaleData untouched;
    untouched.getTuneScaleInformation().setComment ("kept");
    EXPECT_EQ (TuneScaleFileReader (&untouched).read (folder.getChildFile ("missing.qltntuns")), 14);
    EXPECT_EQ (untouched.getTuneScaleInformation().getComment(), "kept");
}

// Provokes each of the three write codes in turn and checks after them that the folder holds
// nothing new.
TEST (FileKinds, FailedSavesReturnTheirCodeAndKeepTheOldFile)
{
    const auto folder = testsupport::makeTemporaryFolder ("failed-saves");
    const auto library = makeLibrary();
    const auto file = folder.getChildFile ("kept.qltnlib");
    // An initial library, different from the one saved later, so the old file could not pass for a
    // successful second save.
    r58417_data::LibraryData other;
    ASSERT_EQ (LibraryFileWriter (&other).write (file), 0);
    const auto old = fileBytes (file);

    {
        // Allows a quarter of the old file's size, too little for the new library, so the save
        // runs out of room while writing. The inner block ends the limit before the later saves.
        FileSizeLimit limit ((rlim_t) old.getSize() / 4);
        EXPECT_EQ (LibraryFileWriter (&library).write (file), 3);
    }
    EXPECT_EQ (fileBytes (file), old);

    // The parent folder does not exist, so there is nowhere to create the output.
    EXPECT_EQ (LibraryFileWriter (&library).write (folder.getChildFile ("absent").getChildFile ("x.qltnlib")), 2);

    const auto folderInTheWay = folder.getChildFile ("folder.qltnlib");
    ASSERT_TRUE (folderInTheWay.createDirectory());
    // A folder occupies the target path and cannot be replaced by a file. It has to survive the
    // attempt.
    EXPECT_EQ (LibraryFileWriter (&library).write (folderInTheWay), 1);
    EXPECT_TRUE (folderInTheWay.isDirectory());

    // The two entries are the kept library and the folder in the way.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no temporary file is left";
}

// Every kind the program writes is a standard zip archive that independent tools accept.
// Texts may hold characters that XML 1.0 forbids (control characters, U+FFFE, U+FFFF), read for
// example from a pack: they never reach a written document.
TEST (FileKinds, IndependentToolsAcceptEveryKind)
{
    const auto folder = testsupport::makeTemporaryFolder ("interop");
    // Appends the forbidden characters to a readable text; the final 0 only terminates the array.
    const auto withForbidden = [] (const char* text) {
        const juce::juce_wchar forbidden[] = { 0x1, 0x1F, 0xFFFE, 0xFFFF, 0 };
        return juce::String (text) + juce::String (forbidden);
    };
    auto library = makeLibrary();
    // Program 9 is also the one saved on its own below, so its comment passes through both the
    // library writer and the program writer.
    library.getProgramData (9).getProgramInformation().setComment (withForbidden ("comment"));
    library.getTuneScaleData (0).getTuneScaleInformation().setProgrammer (withForbidden ("scale"));
    library.getTuneOctData (0).getTuneOctInformation().setComment (withForbidden ("octave"));
    r58417_data::PresetData pack;
    pack.getPresetInformation().setDataID (withForbidden ("Pack"));
    for (int i = 0; i < 200; ++i)
        pack.getProgramData (i) = makeProgram (i);
    pack.getProgramData (0).getProgramInformation().setProgrammer (withForbidden ("programmer"));

    // The writers run while this array is being built, so each pair holds a file and the result of
    // saving it. The loop checks that result before any tool opens the file.
    const std::pair<juce::File, int> files[] = {
        { folder.getChildFile ("lib.qltnlib"), LibraryFileWriter (&library).write (folder.getChildFile ("lib.qltnlib")) },
        { folder.getChildFile ("p.qltnprog"), ProgramFileWriter (&library.getProgramData (9)).write (folder.getChildFile ("p.qltnprog")) },
        { folder.getChildFile ("pack.qltnpreset"), PresetFileWriter (&pack).write (folder.getChildFile ("pack.qltnpreset")) },
        { folder.getChildFile ("s.qltntuns"), TuneScaleFileWriter (&library.getTuneScaleData (0)).write (folder.getChildFile ("s.qltntuns")) },
        { folder.getChildFile ("o.qltntuno"), TuneOctFileWriter (&library.getTuneOctData (0)).write (folder.getChildFile ("o.qltntuno")) } };

    bool anyTool = false;

    for (const auto& [file, code] : files)
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        ASSERT_EQ (code, 0);

        if (externaltools::isInstalled ("unzip"))
        {
            anyTool = true;
            const auto run = externaltools::run ({ "unzip", "-t", file.getFullPathName() });
            EXPECT_EQ (run.exitCode, 0) << run.output;
            EXPECT_TRUE (run.output.contains ("No errors detected")) << run.output;
        }

        if (externaltools::isInstalled ("python3"))
        {
            anyTool = true;
            // The script checks the checksums of all entries, then their fixed date, the deflate
            // method (8) and the required zip version 1.0 (10). The file information must be the
            // last entry. It finishes by extracting everything into a folder named after the
            // archive.
            const auto run = externaltools::runPython (
                "import sys, zipfile\n"
                "z = zipfile.ZipFile(sys.argv[1])\n"
                "assert z.testzip() is None\n"
                "bad = [i.filename for i in z.infolist() if i.date_time != (2013, 1, 1, 0, 0, 0) or i.compress_type != 8 or i.extract_version != 10]\n"
                "assert not bad, bad\n"
                "assert z.infolist()[-1].filename == 'FileInformation.xml'\n"
                "z.extractall(sys.argv[2])\n",
                { file.getFullPathName(), folder.getChildFile (file.getFileNameWithoutExtension()).getFullPathName() });
            EXPECT_EQ (run.exitCode, 0) << run.output;

            // The checks below work on the folder the script has filled, which is why they are
            // nested under the test for Python.
            const auto extracted = folder.getChildFile (file.getFileNameWithoutExtension());
            for (const auto& xml : extracted.findChildFiles (juce::File::findFiles, false, "*.xml;*_info;*.fav_data"))
                EXPECT_TRUE (testsupport::holdsOnlyXml10Characters (xml.loadFileAsString())) << xml.getFileName();

            if (externaltools::isInstalled ("xmllint"))
            {
                juce::StringArray lint { "xmllint", "--noout" };
                for (const auto& xml : extracted.findChildFiles (juce::File::findFiles, false, "*.xml;*_info;*.fav_data"))
                    lint.add (xml.getFullPathName());
                // The list begins with two words, the program and its option, so more than two
                // means that at least one document was found to check.
                EXPECT_GT (lint.size(), 2);
                const auto lintRun = externaltools::run (lint);
                EXPECT_EQ (lintRun.exitCode, 0) << lintRun.output;
            }

            if (externaltools::isInstalled ("md5sum"))
            {
                // Each extracted program binary has the digest of the record it was written from.
                std::vector<const r58417_data::ProgramData*> programs;
                // The list follows the entry numbers in the archive, not the library slots: the
                // single program file holds program 9 as entry 0. Tuning files add nothing here.
                if (file.getFileName() == "p.qltnprog")
                    programs.push_back (&library.getProgramData (9));
                else if (file.getFileName() == "lib.qltnlib" || file.getFileName() == "pack.qltnpreset")
                    for (int i = 0; i < 200; ++i)
                        programs.push_back (file.getFileName() == "lib.qltnlib" ? &library.getProgramData (i) : &pack.getProgramData (i));

                juce::StringArray md5 { "md5sum" };
                // The number is padded to three digits, so index 7 becomes Prog_007.prog_bin.
                for (size_t i = 0; i < programs.size(); ++i)
                    md5.add (extracted.getChildFile (juce::String::formatted ("Prog_%03d.prog_bin", (int) i)).getFullPathName());

                // Without file arguments md5sum would read standard input, so the tuning files
                // must not get this far.
                if (! programs.empty())
                {
                    const auto md5Run = externaltools::run (md5);
                    juce::StringArray lines;
                    lines.addLines (md5Run.output.trim());
                    // The tool prints one line per file in argument order. The count is settled
                    // first, because an error message among the lines would shift every later
                    // pair.
                    ASSERT_EQ (lines.size(), (int) programs.size()) << md5Run.output;
                    // A line holds the digest, spaces and the path, so cutting at the first space
                    // leaves the digest alone.
                    for (size_t i = 0; i < programs.size(); ++i)
                        EXPECT_EQ (lines[(int) i].upToFirstOccurrenceOf (" ", false, false), programs[i]->getDigest()) << i;
                }
            }
        }
    }

    // xmllint and md5sum do not count here, since they run only on what Python has extracted.
    if (! anyTool)
        GTEST_SKIP() << "neither unzip nor python3 is installed";
}
