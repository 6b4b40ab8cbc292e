/*
 * Feeds hand-made library files to the importer and checks the result code and which parts of a
 * LibraryData change. The fixtures build a file as a 32-byte header followed by sections, and each
 * program entry has a 32-byte header of its own. Typically a test starts from markedLibrary, sends
 * bytes through importBytes, which writes them to disk and reads that file, and then looks at
 * programs and favourites. The importer writes into the library as it goes, so a failed read keeps
 * what came before the error.
 */
#include "data/LibraryData.h"
#include "data/SerializedData.h"
#include "files/GlimmerdeskLibraryDataImporter.h"
#include "support/HostileFiles.h"
#include "support/OlderEditorAllDataFiles.h"
#include "support/TestSupport.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using r58417_data::LibraryData;
using r58417_file::GlimmerdeskLibraryDataImporter;
using namespace testsupport::allDataFiles;

// A library whose favourites and first scale differ from what any fixture writes, so an untouched
// field shows.
LibraryData markedLibrary()
{
    LibraryData library;
    // 9 is the mark: the file's favourite for slot 1 is 35, so a slot that still gives 9 was not
    // touched by the import.
    for (int slot = 0; slot < 8; ++slot)
        library.getFavoriteData().setFavorite (0, slot, 9);
    library.getTuneScaleData (0).setNoteValue (42, 0);
    library.getTuneScaleData (0).updateDigest();
    return library;
}

int importBytes (LibraryData& library, const juce::MemoryBlock& bytes)
{
    const auto file = testsupport::makeTemporaryFolder ("alldata").getChildFile ("library.qltne_all");
    // (replaceWithData deletes the file for no bytes)
    EXPECT_TRUE (bytes.isEmpty() ? file.create().wasOk() : file.replaceWithData (bytes.getData(), bytes.getSize()));
    return GlimmerdeskLibraryDataImporter (&library).read (file);
}

// True when the 448 record bytes and the programmer text both match what the fixture writes for
// this number. Equal records alone are not enough; comment and digest are left to the tests.
bool programIsFromFile (const LibraryData& library, int program)
{
    const auto* record = library.getProgramData (program).getProgramBinary();
    for (int i = 0; i < 448; ++i)
        if (record[i] != recordByte (program, i))
            return false;
    return library.getProgramData (program).getProgramInformation().getProgrammer() == "Prog " + juce::String (program);
}

int favorite (const LibraryData& library, int slot)
{
    return library.getFavoriteData().getFavorite (0, slot);
}

TEST (GlimmerdeskImport, ReadsProgramsTextsAndFavourites)
{
    auto library = markedLibrary();
    const auto scaleBefore = library.getTuneScaleData (0).getDigest();
    ASSERT_EQ (importBytes (library, validFile()), 0);

    for (int program : { 0, 1, 117, 199 })
    {
        SCOPED_TRACE (program);
        const auto& data = library.getProgramData (program);
        EXPECT_TRUE (programIsFromFile (library, program));
        EXPECT_EQ (data.getProgramInformation().getComment(), "Comment " + juce::String (program));
        EXPECT_EQ (data.getDigest(), juce::MD5 (data.getProgramBinary(), 448).toHexString());
    }
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (favorite (library, slot), fileFavorites[(size_t) slot]) << slot;
    EXPECT_EQ (library.getTuneScaleData (0).getNoteValue (0), 42);
    EXPECT_EQ (library.getTuneScaleData (0).getDigest(), scaleBefore);
}

TEST (GlimmerdeskImport, TextFieldsFillingTheirWholeWidthKeepEveryCharacter)
{
    const std::string programmer = "ABCDEFGHIJKLMNOPQRSTUVWX"; // 24, no NUL
    const std::string comment (64, 'c');
    // Offsets count from the start of the entry, so 32 steps over its header. The programmer field
    // takes 24 bytes from 480 and ends at 504, where the 64-byte comment field begins; with both
    // full there is no NUL between them, and the reader must stop by width.
    const auto entry = [&] (int i)
    {
        auto block = programEntry (i);
        putText (block, 32 + 480, programmer);
        putText (block, 32 + 504, comment);
        block[32 + 480] = (char) 0xE9; // one character per byte
        return block;
    };
    LibraryData library;
    ASSERT_EQ (importBytes (library, allDataFile ({ programSection (200, 200, entry), otherSection ("A", 0), otherSection ("B", 0) })), 0);
    const auto& information = library.getProgramData (3).getProgramInformation();
    // Byte 0xE9 must come back as the single character U+00E9. Read as UTF-8 it would begin a
    // multi-byte sequence that the letters behind it do not complete.
    EXPECT_EQ (information.getProgrammer(), juce::String::charToString (0xE9) + juce::String (programmer.substr (1)));
    EXPECT_EQ (information.getComment(), juce::String (comment));
}

TEST (GlimmerdeskImport, ResultCodes)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int code;
        int programsRead; // programs 0 to n - 1 carry the file's records
        bool favoritesRead;
    };
    const auto wrongTagAt5 = [] (int i) { return programEntry (i, i == 5 ? "8417PrgX" : "8417PrgD"); };
    // Entry 2 has a sound record but declares 0xFFFFFFF0 bytes of payload. Its own fields are
    // still read, then the step to entry 3 leads past the end of the file, hence code 7 with three
    // programs read.
    const auto lyingEntry = [] (int i)
    {
        auto block = programEntry (i);
        if (i == 2)
            block.copyFrom (header ("8417PrgD", 0xFFFFFFF0u).getData(), 0, 32);
        return block;
    };
    const auto cutFile = [] (size_t bytes)
    {
        auto file = validFile();
        file.setSize (bytes);
        return file;
    };

    // The last two cases turn on the third section, a 32-byte header and 40 bytes of payload.
    // Cutting 60 bytes leaves 12 of its header, which still counts as a section and gives 0;
    // cutting 72 leaves nothing and gives 3. Unknown tags are skipped yet count towards the three
    // sections. With the count of 199, the global section stands before the faulty one, so its
    // favourites stay in the library despite the error.
    const Case cases[] = {
        { "empty file", {}, 4, 0, false },
        { "a partial tag is still a header, with the wrong tag", juce::MemoryBlock ("8417A", 5), 5, 0, false },
        { "wrong file tag", allDataFile ({ programSection() }, "8417AllX"), 5, 0, false },
        { "file header only", allDataFile ({}), 3, 0, false },
        { "no third section", allDataFile ({ programSection(), globalSection (fileFavorites) }), 3, 200, true },
        { "three unknown sections", allDataFile ({ otherSection ("8417Xxxx", 3), otherSection ("", 10), otherSection ("8417Prg", 20) }), 0, 0, false },
        { "count of 199", allDataFile ({ globalSection (fileFavorites), programSection (200, 199), otherSection ("Z", 1) }), 12, 0, true },
        { "wrong entry tag after five programs", allDataFile ({ programSection (200, 200, wrongTagAt5), globalSection (fileFavorites), otherSection ("Z", 1) }), 8, 5, false },
        { "file ends after three entries", allDataFile ({ programSection (3, 200) }), 7, 3, false },
        { "entry claiming a huge payload", allDataFile ({ programSection (200, 200, lyingEntry) }), 7, 3, false },
        { "section claiming a huge payload", join ({ header ("8417AllD", 0), header ("8417Big", 0xFFFFFFFFu), globalSection (fileFavorites) }), 3, 0, false },
        { "cut inside the third section's header", cutFile (validFile().getSize() - 40 - 20), 0, 200, true },
        { "cut before the third section", cutFile (validFile().getSize() - 40 - 32), 3, 200, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto library = markedLibrary();
        EXPECT_EQ (importBytes (library, c.bytes), c.code);
        for (int program = 0; program < 200; ++program)
            ASSERT_EQ (programIsFromFile (library, program), program < c.programsRead) << "program " << program;
        EXPECT_EQ (favorite (library, 1), c.favoritesRead ? 35 : 9);
    }

    LibraryData library;
    const auto folder = testsupport::makeTemporaryFolder ("alldata");
    EXPECT_EQ (GlimmerdeskLibraryDataImporter (&library).read (folder.getChildFile ("missing.qltne_all")), 1);
    EXPECT_EQ (GlimmerdeskLibraryDataImporter (&library).read (folder), 1);
}

// Only a regular file of a sane size is read: a named pipe once hung the import.
TEST (GlimmerdeskImport, FilesThatAreNoRegularFilesOrFarTooBigCannotBeOpened)
{
    const auto folder = testsupport::makeTemporaryFolder ("alldata-hostile");
    const auto pipe = folder.getChildFile ("pipe.qltne_all");
    ASSERT_TRUE (testsupport::makeNamedPipe (pipe));
    const auto sparse = folder.getChildFile ("sparse.qltne_all");
    ASSERT_TRUE (testsupport::makeSparseFile (sparse, (juce::int64) 40 << 30));
    // A valid file that a comment-like tail takes past the limit.
    auto big = validFile();
    // One byte over the limit; the true fills the added bytes with zeros, and the valid content
    // stays in front, so that size is the only reason to refuse it.
    big.setSize ((size_t) GlimmerdeskLibraryDataImporter::maxFileBytes + 1, true);
    const auto bigFile = folder.getChildFile ("big.qltne_all");
    ASSERT_TRUE (bigFile.replaceWithData (big.getData(), big.getSize()));

    const testsupport::PipeWriterOfLastResort guard (pipe);
    for (const auto& file : { pipe, juce::File ("/dev/zero"), sparse, bigFile })
    {
        auto library = markedLibrary();
        EXPECT_EQ (GlimmerdeskLibraryDataImporter (&library).read (file), GlimmerdeskLibraryDataImporter::cannotOpenFile)
            << file.getFullPathName();
        EXPECT_FALSE (programIsFromFile (library, 0));
    }
    EXPECT_FALSE (guard.wasNeeded()) << "the import waited for a writer of the named pipe";
}

TEST (GlimmerdeskImport, SecondProgramSectionWins)
{
    // Entry i carries the data of i + 1, so program 0 reads "Prog 1" once the second section has
    // overwritten the first. The two program sections and the global one make up the three
    // sections needed for code 0.
    const auto later = [] (int i) { return programEntry (i + 1); };
    auto library = markedLibrary();
    ASSERT_EQ (importBytes (library, allDataFile ({ programSection(), programSection (200, 200, later), globalSection (fileFavorites) })), 0);
    EXPECT_TRUE (programIsFromFile (library, 0) == false);
    EXPECT_EQ (library.getProgramData (0).getProgramInformation().getProgrammer(), "Prog 1");
    EXPECT_EQ (library.getProgramData (199).getProgramInformation().getProgrammer(), "Prog 200");
}

TEST (GlimmerdeskImport, FieldsCutShortByTheEndOfTheFileReadAsZero)
{
    // The file ends 100 bytes into program 0's record.
    {
        auto file = allDataFile ({ programSection() });
        // File, section and entry headers take 96 bytes, so 100 bytes of the record are left. The
        // rest of the record must read as zero, and the digest is taken over the zero-filled 448
        // bytes.
        file.setSize (32 + 32 + 32 + 100);
        auto library = markedLibrary();
        EXPECT_EQ (importBytes (library, file), 7);
        const auto& program = library.getProgramData (0);
        for (int i = 0; i < 448; ++i)
            ASSERT_EQ (program.getProgramBinary()[i], i < 100 ? recordByte (0, i) : 0) << i;
        EXPECT_TRUE (program.getProgramInformation().getProgrammer().isEmpty());
        EXPECT_EQ (program.getDigest(), juce::MD5 (program.getProgramBinary(), 448).toHexString());
    }
    // The file ends inside the favourites of the global block.
    {
        auto file = allDataFile ({ globalSection (fileFavorites) });
        // The favourites start 64 bytes into the global block, so three of them remain. Slots 3 to
        // 7 must become 0 and not keep the mark 9.
        file.setSize (32 + 32 + 64 + 3);
        auto library = markedLibrary();
        EXPECT_EQ (importBytes (library, file), 3);
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ (favorite (library, slot), slot < 3 ? fileFavorites[(size_t) slot] : 0) << slot;
    }
    // Every cut of a whole file fails or succeeds cleanly.
    const auto whole = validFile();
    for (size_t size = 0; size < whole.getSize(); size += 997)
    {
        auto cut = whole;
        cut.setSize (size);
        LibraryData library;
        // With false the stream reads straight from cut without a copy, so cut has to outlive it.
        juce::MemoryInputStream stream (cut, false);
        const auto code = GlimmerdeskLibraryDataImporter (&library).readFromStream (stream);
        // Success is not in the list: ResultCodes shows that a cut inside the third section's
        // header gives 0, so a changed step or fixture must keep the tested sizes out of that last
        // part.
        const std::vector<int> failures { 3, 4, 5, 7, 8, 12 };
        EXPECT_NE (std::find (failures.begin(), failures.end(), code), failures.end()) << size << " gave " << code;
    }
}
} // namespace
