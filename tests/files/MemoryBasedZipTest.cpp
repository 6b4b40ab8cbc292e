/*
 * Checks the zip builder and the uncompressor against each other, against the zip format's fixed
 * layout and against outside tools. Test entries go through buildArchive into a block of bytes;
 * saveArchive puts that on disk, because the uncompressor works from a file. The uncompressor can
 * be asked for its directory at once, while uncompressAll runs before entry data is asked for by
 * name. The small read and put helpers work on raw little-endian fields, so a test can inspect a
 * header or spoil one field of a valid archive.
 */
#include "ExternalTools.h"
#include "files/MemoryBasedZipBuilder.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
struct TestEntry
{
    juce::String name;
    juce::MemoryBlock data;
    // 0 stores the data as it is; 1 to 9 deflate it.
    int level = 5;
};

juce::MemoryBlock textBlock (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// Compared as strings: JUCE's MemoryBlock comparison hands memcmp a null pointer when empty.
std::string bytesOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// The same size and seed give the same bytes, so a test can make the block again for its
// comparison, as with seed 2 in ReadsArchivesOfOtherZipWriters. Random bytes hardly shrink, which
// makes them the hard case for deflate.
juce::MemoryBlock randomBlock (size_t size, int seed)
{
    juce::MemoryBlock block (size);
    juce::Random random (seed);
    for (size_t i = 0; i < size; ++i)
        static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) random.nextInt (256);
    return block;
}

juce::MemoryBlock buildArchive (const std::vector<TestEntry>& entries)
{
    MemoryBasedZipBuilder builder;
    for (const auto& entry : entries)
        builder.addEntry (entry.name, entry.data, entry.level, {});
    juce::MemoryOutputStream out;
    EXPECT_TRUE (builder.writeToStream (out));
    return out.getMemoryBlock();
}

juce::File saveArchive (const juce::MemoryBlock& bytes, const juce::String& name = "archive.zip")
{
    const auto file = testsupport::makeTemporaryFolder ("zip").getChildFile (name);
    EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    return file;
}

int u16 (const juce::MemoryBlock& b, size_t at) { return (int) juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + at); }
juce::uint32 u32 (const juce::MemoryBlock& b, size_t at) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + at); }
void put16 (juce::MemoryBlock& b, size_t at, int v) { b[at] = (char) (v & 0xff); b[at + 1] = (char) ((v >> 8) & 0xff); }
void put32 (juce::MemoryBlock& b, size_t at, juce::uint32 v) { put16 (b, at, (int) (v & 0xffff)); put16 (b, at + 2, (int) (v >> 16)); }

juce::uint32 crcOf (const juce::MemoryBlock& b)
{
    return (juce::uint32) ::crc32 (0L, static_cast<const Bytef*> (b.getData()), (uInt) b.getSize());
}

// Offsets of the end record and of the n-th central header of an archive this builder wrote.
size_t endRecordOffset (const juce::MemoryBlock& b) { return b.getSize() - 22; }
// Walks the directory from the offset kept at byte 16 of the end record. Each header is 46 bytes
// plus its name, whose length is at 28; extra fields and entry comments are not counted, so the
// archive must have none, as those from buildArchive. With the first name "a.bin" the second
// header is 46 + 5 = 51 bytes further on.
size_t centralHeaderOffset (const juce::MemoryBlock& b, int index)
{
    auto at = (size_t) u32 (b, endRecordOffset (b) + 16);
    for (int i = 0; i < index; ++i)
        at += 46 + (size_t) u16 (b, at + 28);
    return at;
}

// An archive is read when its directory lists entries and every one of them uncompresses.
bool readsCompletely (const juce::File& file)
{
    // The count is checked too, because uncompressAll reports success for a file without any
    // entries.
    MemoryBasedZipUncompressor zip (file);
    return zip.getNumEntries() > 0 && zip.uncompressAll().wasOk();
}
} // namespace

TEST (MemoryBasedZip, WritesTheFixedHeaderFieldsForStoredAndDeflatedEntries)
{
    const auto stored = textBlock ("stored stored stored stored");
    const auto deflated = textBlock (juce::String::repeatedString ("deflated ", 100));
    const auto archive = buildArchive ({ { "a.bin", stored, 0 }, { juce::CharPointer_UTF8 ("\xc3\xa9t\xc3\xa9.xml"), deflated, 5 } });

    // nameLength counts UTF-8 bytes: the second name has 7 characters but 9 bytes, as each
    // accented letter takes two.
    struct Expected { juce::MemoryBlock data; int method; size_t nameLength; };
    const Expected expected[] = { { stored, 0, 5 }, { deflated, 8, 9 } };

    size_t local = 0;
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        const auto central = centralHeaderOffset (archive, i);
        EXPECT_EQ (u32 (archive, local), 0x04034b50u);
        EXPECT_EQ (u32 (archive, central), 0x02014b50u);
        EXPECT_EQ (u16 (archive, central + 4), 20) << "version made by";
        EXPECT_EQ (u32 (archive, central + 42), (juce::uint32) local);

        // Version needed up to extra length come in the same order in both headers. The central
        // one holds "version made by" in front of them, so its run starts two bytes later, at 6
        // instead of 4.
        for (const auto fields : { local + 4, central + 6 })
        {
            EXPECT_EQ (u16 (archive, fields), 10) << "version needed";
            EXPECT_EQ (u16 (archive, fields + 2), 0) << "flags";
            EXPECT_EQ (u16 (archive, fields + 4), expected[i].method);
            EXPECT_EQ (u16 (archive, fields + 6), 0) << "time";
            // A DOS date packs the year since 1980 from bit 9 up, the month from bit 5 and the day
            // below: 0x4221 is 33, 1 and 1, so 1 January 2013.
            EXPECT_EQ (u16 (archive, fields + 8), 0x4221) << "date";
            EXPECT_EQ (u32 (archive, fields + 10), crcOf (expected[i].data));
            EXPECT_EQ (u32 (archive, fields + 18), (juce::uint32) expected[i].data.getSize());
            EXPECT_EQ ((size_t) u16 (archive, fields + 22), expected[i].nameLength);
            EXPECT_EQ (u16 (archive, fields + 24), 0) << "extra length";
        }

        const auto compressedSize = u32 (archive, local + 18);
        if (expected[i].method == 0)
            EXPECT_EQ (compressedSize, (juce::uint32) expected[i].data.getSize());
        else
            EXPECT_LT (compressedSize, (juce::uint32) expected[i].data.getSize());

        // A local header is 30 bytes plus the name. This sum holds because there is no extra field
        // and no data descriptor, which the zero flags show.
        local += 30 + expected[i].nameLength + compressedSize;
    }

    const auto end = endRecordOffset (archive);
    EXPECT_EQ (u32 (archive, end), 0x06054b50u);
    EXPECT_EQ (u16 (archive, end + 8), 2);
    EXPECT_EQ (u16 (archive, end + 10), 2);
    EXPECT_EQ (u32 (archive, end + 16), (juce::uint32) local) << "directory follows the last entry";
    EXPECT_EQ (u32 (archive, end + 12), (juce::uint32) (end - local));

    const auto empty = buildArchive ({});
    // C++ sets the other 18 bytes to zero, so this is an end record with no entries, no directory
    // and no comment.
    const char emptyArchive[22] = { 0x50, 0x4b, 0x05, 0x06 };
    EXPECT_EQ (bytesOf (empty), std::string (emptyArchive, sizeof (emptyArchive)));
}

TEST (MemoryBasedZip, RoundTripsEmptyLargeAndUtf8NamedEntries)
{
    const juce::String utf8Name (juce::CharPointer_UTF8 ("Programme/\xe9\x9f\xb3\xe8\x89\xb2.prog_info"));
    auto compressible = textBlock (juce::String::repeatedString ("0123456789", 200000));
    const std::vector<TestEntry> entries {
        { "empty stored", {}, 0 }, { "empty deflated", {}, 5 }, { "random", randomBlock (300000, 1), 9 },
        { "compressible", compressible, 1 }, { utf8Name, textBlock ("x"), 5 } };

    const auto file = saveArchive (buildArchive (entries));
    MemoryBasedZipUncompressor zip (file);
    ASSERT_EQ (zip.getNumEntries(), (int) entries.size());
    ASSERT_TRUE (zip.uncompressAll().wasOk());

    for (const auto& entry : entries)
    {
        ASSERT_TRUE (zip.hasEntry (entry.name)) << entry.name;
        EXPECT_EQ (bytesOf (zip.getEntryData (entry.name)), bytesOf (entry.data)) << entry.name;
    }

    EXPECT_FALSE (zip.hasEntry ("EMPTY STORED")) << "names compare case-sensitively";
    // JUCE counts months from 0, so this is 1 January 2013, local time, matching the fixed date in
    // the headers.
    EXPECT_EQ (zip.getEntry (0)->fileTime, juce::Time (2013, 0, 1, 0, 0, 0, 0, true));

    // The stream belongs to the caller, hence the unique_ptr. It must give the uncompressed bytes,
    // here those of "random"; 5 is one past the last index and gives null, as does -1.
    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (2));
    ASSERT_NE (stream, nullptr);
    juce::MemoryBlock streamed;
    stream->readIntoMemoryBlock (streamed);
    EXPECT_EQ (bytesOf (streamed), bytesOf (entries[2].data));
    EXPECT_EQ (zip.createStreamForEntry (5), nullptr);
    EXPECT_EQ (zip.createStreamForEntry (-1), nullptr);
}

// As many entries as a library holds and more, so several threads store them, at every level.
TEST (MemoryBasedZip, ManyEntriesRoundTripAndTheSameEntriesGiveTheSameBytes)
{
    std::vector<TestEntry> entries;
    // Every seventh entry is random and the level runs from 0 to 9, so both kinds of data meet
    // every level.
    for (int i = 0; i < 500; ++i)
        entries.push_back ({ "entry " + juce::String (i),
                             i % 7 == 0 ? randomBlock (3000, i) : textBlock (juce::String::repeatedString (juce::String (i), 50 + i)),
                             i % 10 });

    const auto bytes = buildArchive (entries);
    // Two builds must agree byte for byte, so the order in which threads finish may not show in
    // the archive.
    EXPECT_EQ (bytesOf (bytes), bytesOf (buildArchive (entries)));

    MemoryBasedZipUncompressor zip (saveArchive (bytes));
    ASSERT_EQ (zip.getNumEntries(), (int) entries.size());
    ASSERT_TRUE (zip.uncompressAll().wasOk());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ (zip.getEntry ((int) i)->name, entries[i].name) << "in the order added";
        // The flag follows the level, not the gain: entry 7 is 3000 random bytes at level 7 and
        // counts as compressed, though deflate can hardly shrink it.
        EXPECT_EQ (zip.getEntry ((int) i)->isCompressed, entries[i].level > 0) << i;
        EXPECT_EQ (bytesOf (zip.getEntryData (entries[i].name)), bytesOf (entries[i].data)) << i;
    }
}

TEST (MemoryBasedZip, FindsTheEndRecordOnlyWithinTheLast1024Bytes)
{
    // The end record starts 22 bytes plus the comment before the end of the file: with 1012 that
    // is 1034 bytes back and still found, with 1013 it is 1035 and missed.
    for (const auto& [commentLength, found] : { std::pair { 0, true }, { 1012, true }, { 1013, false }, { 5000, false } })
    {
        auto archive = buildArchive ({ { "a", textBlock ("alpha"), 5 } });
        // The length is patched before the comment is appended, because endRecordOffset takes the
        // record to be the last 22 bytes. A matching length leaves the distance as the one thing
        // under test.
        put16 (archive, endRecordOffset (archive) + 20, commentLength);
        archive.append (juce::String::repeatedString ("c", commentLength).toRawUTF8(), (size_t) commentLength);

        MemoryBasedZipUncompressor zip (saveArchive (archive));
        EXPECT_EQ (zip.getNumEntries(), found ? 1 : 0) << commentLength;
    }
}

TEST (MemoryBasedZip, FolderEntriesFailAndTheFirstOfTwoNamesStays)
{
    MemoryBasedZipUncompressor zip (saveArchive (buildArchive ({
        { "same", textBlock ("first"), 5 }, { "same", textBlock ("second"), 0 },
        { "Folder/", {}, 0 }, { "after", textBlock ("x"), 5 } })));

    // The walk goes in directory order. Data unpacked before the folder stays available after the
    // failure, so "same" can be read, and the second "same" does not replace the first.
    const auto result = zip.uncompressAll();
    EXPECT_EQ (result.getErrorMessage(), "Folder entry is not supported: Folder/");
    EXPECT_EQ (bytesOf (zip.getEntryData ("same")), "first");
    EXPECT_FALSE (zip.hasEntry ("after")) << "the walk stops at the folder";
    EXPECT_TRUE (zip.getEntryData ("never there").isEmpty());
}

TEST (MemoryBasedZip, NonArchivesGiveAnEmptyDirectory)
{
    const auto folder = testsupport::makeTemporaryFolder ("not-zip");
    const auto text = folder.getChildFile ("text.qltnlib");
    const auto empty = folder.getChildFile ("empty.qltnlib");
    ASSERT_TRUE (text.replaceWithText (juce::String::repeatedString ("not a zip archive\n", 100)));
    ASSERT_TRUE (empty.create());

    // Text, an empty file, a missing path and a folder must all behave as an archive with no
    // entries, for which uncompressAll has nothing to do and reports success.
    for (const auto& file : { text, empty, folder.getChildFile ("missing.qltnlib"), folder })
    {
        MemoryBasedZipUncompressor zip (file);
        EXPECT_EQ (zip.getNumEntries(), 0) << file.getFileName();
        EXPECT_TRUE (zip.uncompressAll().wasOk());
    }
}

// Damaged and hostile archives are refused, never crash and never allocate what they declare.
TEST (MemoryBasedZip, RefusesDamagedAndHostileArchives)
{
    const auto good = buildArchive ({ { "one", textBlock (juce::String::repeatedString ("data ", 400)), 5 },
                                      { "two", textBlock ("stored data"), 0 } });
    // Shows that the undamaged bytes read, so that a refusal below comes from the damage alone.
    ASSERT_TRUE (readsCompletely (saveArchive (good)));

    const size_t firstCentral = centralHeaderOffset (good, 0);
    const size_t secondCentral = centralHeaderOffset (good, 1);
    const size_t secondLocal = u32 (good, secondCentral + 42);
    const size_t end = endRecordOffset (good);

    // The second entry's stored data begins at 30 + 3, header plus the name "two"; bytes 35 to 44
    // lie in the deflated data of "one", which starts at 33. In a central header the patched
    // fields are method at 10, CRC at 16, sizes at 20 and 24, name length at 28 and local offset
    // at 42. A declared size of 20 is more than the 11 bytes of "stored data". For the link entry,
    // host 3 means Unix, and the Unix mode sits in the upper 16 bits of the attributes at 38.
    const std::vector<std::pair<const char*, std::function<void (juce::MemoryBlock&)>>> damages {
        { "stored byte changed (CRC mismatch)", [&] (auto& b) { b[secondLocal + 30 + 3] ^= 1; } },
        { "CRC field changed", [&] (auto& b) { put32 (b, secondCentral + 16, u32 (b, secondCentral + 16) ^ 1); } },
        { "deflate data cut short", [&] (auto& b) { put32 (b, firstCentral + 20, u32 (b, firstCentral + 20) / 2); } },
        { "deflate data garbled", [&] (auto& b) { for (size_t i = 35; i < 45; ++i) b[i] = (char) 0xff; } },
        { "uncompressed size larger than the data", [&] (auto& b) { put32 (b, secondCentral + 24, 20); } },
        { "uncompressed size beyond the entry limit", [&] (auto& b) { put32 (b, firstCentral + 24, 0x7fffffff); } },
        { "compressed size beyond the file", [&] (auto& b) { put32 (b, secondCentral + 20, 0xfffffff0); } },
        { "local header offset beyond the file", [&] (auto& b) { put32 (b, secondCentral + 42, 0x7ffffff0); } },
        { "local header missing", [&] (auto& b) { b[secondLocal] = 'X'; } },
        { "entries overlap", [&] (auto& b) { put32 (b, secondCentral + 42, 0); put16 (b, secondCentral + 10, 8); } },
        { "entry count far beyond the data", [&] (auto& b) { put16 (b, end + 8, 60000); put16 (b, end + 10, 60000); } },
        { "entry count one beyond the data", [&] (auto& b) { put16 (b, end + 10, 3); } },
        { "central header signature broken", [&] (auto& b) { b[secondCentral] = 'X'; } },
        { "central name runs past the end", [&] (auto& b) { put16 (b, secondCentral + 28, 0xffff); } },
        { "directory offset beyond the file", [&] (auto& b) { put32 (b, end + 16, 0x7fffffff); } },
        { "file cut in the middle", [&] (auto& b) { b.setSize (b.getSize() / 2); } },
        { "file cut inside the end record", [&] (auto& b) { b.setSize (b.getSize() - 5); } },
        { "unknown compression method", [&] (auto& b) { put16 (b, secondCentral + 10, 99); } },
        { "symbolic link entry", [&] (auto& b) { b[secondCentral + 5] = 3; put32 (b, secondCentral + 38, 0120777u << 16); } },
    };

    for (const auto& [what, damage] : damages)
    {
        auto bytes = good;
        damage (bytes);
        EXPECT_FALSE (readsCompletely (saveArchive (bytes))) << what;
    }
}

TEST (MemoryBasedZip, ReadsArchivesOfOtherZipWriters)
{
    const auto folder = testsupport::makeTemporaryFolder ("other-writers");
    // replaceWithText writes line ends as CR LF by default; with CR LF in the text already, the
    // bytes on disk equal big, which the comparison below needs.
    const auto big = juce::String::repeatedString ("<Programmer>someone</Programmer>\r\n", 300);
    ASSERT_TRUE (folder.getChildFile ("FileInformation.xml").replaceWithText (big));
    ASSERT_TRUE (folder.getChildFile ("Prog_000.prog_bin").replaceWithData (randomBlock (448, 2).getData(), 448));

    std::vector<juce::File> archives;

    if (externaltools::isInstalled ("python3"))
    {
        const auto pythonArchive = folder.getChildFile ("python.zip");
        const auto run = externaltools::runPython (
            "import sys, zipfile\n"
            "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
            "    z.write(sys.argv[2] + '/FileInformation.xml', 'FileInformation.xml', zipfile.ZIP_DEFLATED)\n"
            "    z.write(sys.argv[2] + '/Prog_000.prog_bin', 'Prog_000.prog_bin', zipfile.ZIP_STORED)\n",
            { pythonArchive.getFullPathName(), folder.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        archives.push_back (pythonArchive);
    }

    if (externaltools::isInstalled ("zip") && externaltools::isInstalled ("sh"))
    {
        // Written to a pipe, zip cannot seek back and puts data descriptors after each entry;
        // it also adds its timestamp and owner extra fields.
        const auto infoZipArchive = folder.getChildFile ("infozip.zip");
        // The argument after the script becomes $0, so the folder is $1 and the output $2. Passed
        // this way, paths with spaces need no further quoting.
        const auto run = externaltools::run ({ "sh", "-c", "cd \"$1\" && zip -q - FileInformation.xml Prog_000.prog_bin | cat > \"$2\"",
                                               "sh", folder.getFullPathName(), infoZipArchive.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        archives.push_back (infoZipArchive);
    }

    if (archives.empty())
        GTEST_SKIP() << "neither python3 nor zip is installed";

    for (const auto& archive : archives)
    {
        MemoryBasedZipUncompressor zip (archive);
        ASSERT_EQ (zip.getNumEntries(), 2) << archive.getFileName();
        ASSERT_TRUE (zip.uncompressAll().wasOk()) << archive.getFileName();
        EXPECT_EQ (bytesOf (zip.getEntryData ("FileInformation.xml")), big.toStdString());
        EXPECT_EQ (bytesOf (zip.getEntryData ("Prog_000.prog_bin")), bytesOf (randomBlock (448, 2)));
    }
}

TEST (MemoryBasedZip, IndependentToolsAcceptTheArchive)
{
    const auto file = saveArchive (buildArchive ({ { "FileInformation.xml", textBlock ("<a/>"), 5 },
                                                   { "Prog_000.prog_bin", randomBlock (448, 3), 5 },
                                                   { "stored", textBlock ("s"), 0 } }));
    // Set when at least one tool ran, so that a machine with neither reports a skip and not a
    // pass.
    bool checked = false;

    if (externaltools::isInstalled ("unzip"))
    {
        const auto run = externaltools::run ({ "unzip", "-t", file.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("No errors detected")) << run.output;
        checked = true;
    }

    if (externaltools::isInstalled ("python3"))
    {
        const auto run = externaltools::runPython (
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "assert z.testzip() is None\n"
            "for i in z.infolist():\n"
            "    print(i.filename, i.date_time, i.compress_type, i.extract_version)\n",
            { file.getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.output;
        // The columns are name, time, method and version needed: 8 is deflate, 0 is stored, and 10
        // stands for version 1.0, for deflated entries as well.
        EXPECT_EQ (run.output.trim(), "FileInformation.xml (2013, 1, 1, 0, 0, 0) 8 10\n"
                                      "Prog_000.prog_bin (2013, 1, 1, 0, 0, 0) 8 10\n"
                                      "stored (2013, 1, 1, 0, 0, 0) 0 10");
        checked = true;
    }

    if (! checked)
        GTEST_SKIP() << "neither unzip nor python3 is installed";
}
