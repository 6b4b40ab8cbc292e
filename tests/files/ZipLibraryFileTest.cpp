/*
 * Checks the library container, a zip archive whose FileInformation.xml entry lists the other
 * entries. The writer tests collect data objects, write a file, unpack it with the zip class and
 * compare entry names, bytes and index text; one of them also reads the file back. The reader
 * tests skip the writer: they build archives entry by entry, so that an index can point to
 * missing, short or malformed entries, and compare the return code, where 0 means success. The
 * string constants refer to entries by name, so renaming one means changing the items and the
 * archives that use it.
 */
#include "data/FavoriteData.h"
#include "data/PresetData.h"
#include "data/ProgramData.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"
#include "files/MemoryBasedZipBuilder.h"
#include "files/MemoryBasedZipUncompressor.h"
#include "files/ZipLibraryFileReader.h"
#include "files/ZipLibraryFileWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using r58417_file::ZipLibraryFileReader;
using r58417_file::ZipLibraryFileWriter;

namespace
{
// An empty block yields an empty string without its data pointer being touched. The size is passed
// on, so the entry's bytes need no terminator.
juce::String entryText (const MemoryBasedZipUncompressor& zip, const juce::String& name)
{
    const auto& block = zip.getEntryData (name);
    return block.isEmpty() ? juce::String() : juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
}

juce::StringArray entryNames (MemoryBasedZipUncompressor& zip)
{
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->name);
    return names;
}

// The number goes into the name, programmer and comment, so a program read back from the wrong
// position is noticed. Calling it twice with the same number must give the same binary, as the
// writer test compares against a second instance.
r58417_data::ProgramData makeProgram (int n)
{
    r58417_data::ProgramData program;
    program.setProgramName ("Program " + juce::String (n));
    program.getProgramInformation().setProgrammer ("Programmer " + juce::String (n));
    program.getProgramInformation().setComment ("Comment " + juce::String (n));
    return program;
}

// A crafted archive: the given entries (text or bytes) stored in the order given.
using Entries = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

juce::MemoryBlock text (const juce::String& s) { return { s.toRawUTF8(), s.getNumBytesAsUTF8() }; }
juce::MemoryBlock bytes (size_t n) { return juce::MemoryBlock (n, true); }

// Goes through the zip builder directly, so the index and the entries need not agree. The checks
// are non-fatal ones because GoogleTest's fatal assertions can't be used in a function that
// returns a value.
juce::File writeCrafted (const Entries& entries)
{
    MemoryBasedZipBuilder builder;
    for (const auto& [name, data] : entries)
        builder.addEntry (name, data, 5, {});
    juce::MemoryOutputStream out;
    EXPECT_TRUE (builder.writeToStream (out));
    const auto file = testsupport::makeTemporaryFolder ("crafted").getChildFile ("crafted.qltnlib");
    EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    return file;
}

// Both arguments are inserted without escaping, so contents can be whole elements or nesting that
// the reader must refuse.
juce::String indexText (const juce::String& product, const juce::String& contents)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZarnQBLibrarian_Data><Product>" + product
         + "</Product><Contents>" + contents + "</Contents></ZarnQBLibrarian_Data>";
}

const juce::String programInfo = "<quillotan_ProgramInformation><Programmer>p</Programmer></quillotan_ProgramInformation>";
const juce::String scaleInfo = "<brennavox_TuneScaleInformation><Comment>c</Comment></brennavox_TuneScaleInformation>";
const juce::String octInfo = "<quillotan_TuneOctInformation/>";
const juce::String favorites = "<quillotan_Favorite><Bank><Data>5</Data></Bank></quillotan_Favorite>";
const juce::String presetInfo = "<quillotan_Preset><DataID>X</DataID></quillotan_Preset>";
// This item and those below name entries that the crafted archives hold under the same names;
// tests break one link by replacing a name in the item.
const juce::String programItem = "<ProgramData><Information>p.info</Information><ProgramBinary>p.bin</ProgramBinary></ProgramData>";
const juce::String scaleItem = "<TuneScaleData><Information>s.info</Information><TuneScaleBinary>s.bin</TuneScaleBinary></TuneScaleData>";
const juce::String octItem = "<TuneOctData><Information>o.info</Information><TuneOctBinary>o.bin</TuneOctBinary></TuneOctData>";
const juce::String favoriteItem = "<FavoriteData><File>f.xml</File></FavoriteData>";
const juce::String presetItem = "<PresetInformation><File>i.xml</File></PresetInformation>";

// Nesting far deeper than the parser's recursion survives, behind as many "/>" in a comment.
juce::String nestedTooDeep()
{
    constexpr int levels = 100000;
    // A depth check that let every self-closing end close a level would count 100000 of them
    // inside the comment and then see the nested elements as no deeper than the root.
    return "<!--" + juce::String::repeatedString ("/>", levels) + "-->" + juce::String::repeatedString ("<a>", levels)
         + juce::String::repeatedString ("</a>", levels);
}
} // namespace

TEST (ZipLibraryFile, WritesEveryEntryInOrderWithTheIndexLast)
{
    ZipLibraryFileWriter writer;
    writer.addFavoriteData (r58417_data::FavoriteData());
    for (int i = 0; i < 4; ++i)
        writer.addProgramData (makeProgram (i));
    writer.addTuneScaleData (r58417_data::TuneScaleData());
    writer.addTuneOctData (r58417_data::TuneOctData());

    const auto file = testsupport::makeTemporaryFolder ("layout").getChildFile ("lib.qltnlib");
    ASSERT_EQ (writer.writeToFile (file), 0);

    MemoryBasedZipUncompressor zip (file);
    ASSERT_TRUE (zip.uncompressAll().wasOk());
    EXPECT_EQ (entryNames (zip).joinIntoString (" "),
               "FavoriteData.fav_data Prog_000.prog_bin Prog_000.prog_info Prog_001.prog_bin Prog_001.prog_info "
               "Prog_002.prog_bin Prog_002.prog_info Prog_003.prog_bin Prog_003.prog_info "
               "TunS_000.TunS_bin TunS_000.TunS_info TunO_000.TunO_bin TunO_000.TunO_info FileInformation.xml");

    const auto program3 = makeProgram (3);
    const auto& binary = zip.getEntryData ("Prog_003.prog_bin");
    ASSERT_EQ (binary.getSize(), r58417_data::programBinarySize);
    EXPECT_EQ (std::memcmp (binary.getData(), program3.getProgramBinary(), binary.getSize()), 0);
    EXPECT_EQ (zip.getEntryData ("TunS_000.TunS_bin").getSize(), r58417_data::tuneScaleBinarySize);
    EXPECT_EQ (zip.getEntryData ("TunO_000.TunO_bin").getSize(), r58417_data::tuneOctBinarySize);
    EXPECT_TRUE (entryText (zip, "Prog_003.prog_info").contains ("<Programmer>Programmer 3</Programmer>"));

    const auto written = entryText (zip, "FileInformation.xml");
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZarnQBLibrarian_Data>\r\n  <Product>quillotan</Product>\r\n")) << written;
    // Takes the attributes between the tag name and the next closing bracket. Blanks and line
    // breaks are removed because the XML writer may wrap long attribute lists, so the expected
    // text has none between the counts.
    const auto contentsTag = written.fromFirstOccurrenceOf ("<Contents", false, false).upToFirstOccurrenceOf (">", false, false);
    EXPECT_EQ (contentsTag.removeCharacters ("\r\n ").replace ("\"", "'"),
               "NumFavoriteData='1'NumProgramData='4'NumPresetInformation='0'NumTuneScaleData='1'NumTuneOctData='1'");
    const auto parsed = juce::parseXML (written);
    const auto* contents = parsed->getChildByName ("Contents");
    // One favourites item, four programs, one scale and one octave item make 7, in that order, so
    // index 4 is program 3 and index 6 the octave item.
    ASSERT_EQ (contents->getNumChildElements(), 7);
    EXPECT_EQ (contents->getChildElement (0)->getChildByName ("File")->getAllSubText(), "FavoriteData.fav_data");
    // Inside the index item the information name comes first, although the archive stores the
    // binary entry before it.
    EXPECT_EQ (contents->getChildElement (4)->getChildElement (0)->getTagName(), "Information");
    EXPECT_EQ (contents->getChildElement (4)->getChildByName ("ProgramBinary")->getAllSubText(), "Prog_003.prog_bin");
    EXPECT_EQ (contents->getChildElement (4)->getChildByName ("Information")->getAllSubText(), "Prog_003.prog_info");
    EXPECT_EQ (contents->getChildElement (6)->getChildByName ("TuneOctBinary")->getAllSubText(), "TunO_000.TunO_bin");

    ZipLibraryFileReader reader (file);
    ASSERT_EQ (reader.read(), 0);
    EXPECT_EQ (reader.getNumProgramData(), 4);
    EXPECT_EQ (reader.getProgramData (3).getProgramInformation().getComment(), "Comment 3");
    EXPECT_EQ (reader.getProgramData (3).getDigest(), program3.getDigest());
}

TEST (ZipLibraryFile, TheVariantWithoutFavoritesHasNoFavoriteCount)
{
    const auto folder = testsupport::makeTemporaryFolder ("variants");

    ZipLibraryFileWriter scaleWriter;
    scaleWriter.addTuneScaleData (r58417_data::TuneScaleData());
    ASSERT_EQ (scaleWriter.writeToFileWithoutFavorites (folder.getChildFile ("s.qltntuns")), 0);

    ZipLibraryFileWriter programWriter;
    // Number 57 only marks the contents: entries are numbered by their place in the writer, so a
    // single program is still written as Prog_000.
    programWriter.addProgramData (makeProgram (57));
    ASSERT_EQ (programWriter.writeToFile (folder.getChildFile ("p.qltnprog")), 0);

    MemoryBasedZipUncompressor scale (folder.getChildFile ("s.qltntuns"));
    MemoryBasedZipUncompressor program (folder.getChildFile ("p.qltnprog"));
    ASSERT_TRUE (scale.uncompressAll().wasOk() && program.uncompressAll().wasOk());
    EXPECT_FALSE (entryText (scale, "FileInformation.xml").contains ("NumFavoriteData"));
    EXPECT_TRUE (entryText (program, "FileInformation.xml").contains ("NumFavoriteData=\"0\""));
    EXPECT_TRUE (program.hasEntry ("Prog_000.prog_bin"));
}

TEST (ZipLibraryFile, EveryReadCodeFromCraftedArchives)
{
    // Builds a complete archive and then applies changes: an extra entry replaces the default of
    // the same name or is appended if none matches. The index goes in last. A case can thus alter
    // one entry and leave everything else valid.
    const auto good = [] (const juce::String& contents, Entries extra = {}) {
        Entries entries { { "p.bin", bytes (448) }, { "p.info", text (programInfo) }, { "s.bin", bytes (384) },
                          { "s.info", text (scaleInfo) }, { "o.bin", bytes (36) }, { "o.info", text (octInfo) },
                          { "f.xml", text (favorites) }, { "i.xml", text (presetInfo) } };
        for (auto& e : extra)
        {
            auto found = std::find_if (entries.begin(), entries.end(), [&] (auto& x) { return x.first == e.first; });
            if (found != entries.end())
            {
                auto copy = e.second; // moved in: copying an empty MemoryBlock hands memcpy a null pointer
                found->second = std::move (copy);
            }
            else
                entries.push_back (e);
        }
        entries.push_back ({ "FileInformation.xml", text (indexText ("quillotan", contents)) });
        return entries;
    };
    const auto all = favoriteItem + presetItem + programItem + scaleItem + octItem;
    // Holds the index alone, for results that don't depend on any listed entry.
    const auto withIndex = [] (const juce::String& document) { return Entries { { "FileInformation.xml", text (document) } }; };

    struct Case { const char* what; Entries entries; int code; };
    // Codes fall into groups: 13 to 16 for the product, archive and index, 17 to 22 for a listed
    // entry that is missing, and 23 to 30 for entries with unusable content. Binaries one byte
    // short fail, such as 447 against 448. An unparsable information entry gives the same code as
    // one with another root. In the last case the octave item is listed first and both binaries
    // are 1 byte long, yet the result is 24 and not 26, so programs are read before octave data
    // whatever the order in the index.
    const std::vector<Case> cases {
        { "everything present", good (all), 0 },
        { "contents without children", good (""), 0 },
        { "product that differs in case", withIndex (indexText ("Quillotan", "")), 13 },
        { "another product", withIndex (indexText ("other", "")), 13 },
        { "archive without entries", {}, 14 },
        { "no index", { { "p.bin", bytes (448) } }, 15 },
        { "empty index", withIndex (""), 15 },
        { "index not XML", withIndex ("plain text, no XML"), 15 },
        { "index with a document type", withIndex ("<!DOCTYPE x [<!ENTITY a \"&a;\">]>" + indexText ("quillotan", "")), 15 },
        { "index nested too deep", withIndex (indexText ("quillotan", nestedTooDeep())), 15 },
        { "other root", withIndex ("<Other><Product>quillotan</Product><Contents/></Other>"), 16 },
        { "no Product", withIndex ("<ZarnQBLibrarian_Data><Contents/></ZarnQBLibrarian_Data>"), 16 },
        { "no Contents", withIndex ("<ZarnQBLibrarian_Data><Product>quillotan</Product></ZarnQBLibrarian_Data>"), 16 },
        { "favourites entry missing", good (favoriteItem.replace ("f.xml", "gone.xml")), 17 },
        { "program binary missing, info present", good (programItem.replace ("p.bin", "gone.bin")), 18 },
        { "program info missing", good (programItem.replace ("p.info", "gone.info")), 18 },
        { "scale entry missing", good (scaleItem.replace ("s.bin", "gone")), 19 },
        { "octave entry missing", good (octItem.replace ("o.info", "gone")), 20 },
        { "preset information missing", good (presetItem.replace ("i.xml", "gone")), 22 },
        { "favourites not XML", good (favoriteItem, { { "f.xml", text ("<<") } }), 23 },
        { "favourites with another root", good (favoriteItem, { { "f.xml", text ("<x/>") } }), 23 },
        { "program binary 447 bytes", good (programItem, { { "p.bin", bytes (447) } }), 24 },
        { "scale binary 383 bytes", good (scaleItem, { { "s.bin", bytes (383) } }), 25 },
        { "octave binary 35 bytes", good (octItem, { { "o.bin", bytes (35) } }), 26 },
        { "program info with another root", good (programItem, { { "p.info", text (octInfo) } }), 27 },
        { "program info not XML", good (programItem, { { "p.info", text ("") } }), 27 },
        { "program info nested too deep",
          good (programItem, { { "p.info", text ("<quillotan_ProgramInformation>" + nestedTooDeep() + "</quillotan_ProgramInformation>") } }), 27 },
        { "scale info with an octave root", good (scaleItem, { { "s.info", text (octInfo) } }), 28 },
        { "octave info with a scale root", good (octItem, { { "o.info", text (scaleInfo) } }), 29 },
        { "preset info with another root", good (presetItem, { { "i.xml", text (favorites) } }), 30 },
        { "the first failure in reading order wins", good (octItem + programItem, { { "p.bin", bytes (1) }, { "o.bin", bytes (1) } }), 24 },
    };

    for (const auto& c : cases)
    {
        ZipLibraryFileReader reader (writeCrafted (c.entries));
        EXPECT_EQ (reader.read(), c.code) << c.what;
    }

    // Plain text, an empty file and a missing one share code 14 with an archive that has no
    // entries.
    const auto folder = testsupport::makeTemporaryFolder ("not-archives");
    ASSERT_TRUE (folder.getChildFile ("text").replaceWithText ("hello"));
    ASSERT_TRUE (folder.getChildFile ("empty").create());
    for (const auto* name : { "text", "empty", "missing" })
        EXPECT_EQ (ZipLibraryFileReader (folder.getChildFile (name)).read(), 14) << name;
}

TEST (ZipLibraryFile, ProductAndListingRules)
{
    // At 500 bytes the program binary is longer than the 448 the reader needs; the surplus is
    // ignored and not refused.
    const Entries data { { "p.bin", bytes (500) }, { "p.info", text (programInfo) }, { "f.xml", text (favorites) } };
    // Each call adds its own index to a copy of the shared entries. If reading fails, the
    // assertion leaves just this lambda: the check is skipped and the later calls still run.
    const auto read = [&] (const juce::String& product, const juce::String& contents, auto&& check) {
        auto entries = data;
        entries.push_back ({ "FileInformation.xml", text (indexText (product, contents)) });
        ZipLibraryFileReader reader (writeCrafted (entries));
        ASSERT_EQ (reader.read(), 0) << product << contents;
        check (reader);
    };

    // The product may carry this suffix, and the 5 comes from the first Data of the first Bank.
    read ("quillotan zr", favoriteItem + programItem, [] (auto& r) { EXPECT_EQ (r.getNumFavoriteData(), 1); EXPECT_EQ (r.getFavoriteData (0).getFavorite (0, 0), 5); });
    // With this product a missing favourites entry is no error: the list stays empty and the
    // program is still read. The same gap gives 17 for the product used in the crafted cases.
    read ("brennavox", favoriteItem.replace ("f.xml", "gone") + programItem, [] (auto& r) { EXPECT_EQ (r.getNumFavoriteData(), 0); EXPECT_EQ (r.getNumProgramData(), 1); });
    // An item that lacks its binary name is passed over, as is an unknown element. That differs
    // from naming an absent entry, which gives 18.
    read ("quillotan", "<ProgramData><Information>p.info</Information></ProgramData><Unknown/>", [] (auto& r) { EXPECT_EQ (r.getNumProgramData(), 0); });
    // Two items may name the same entries; each yields a program of its own.
    read ("quillotan", programItem + programItem, [] (auto& r) {
        ASSERT_EQ (r.getNumProgramData(), 2);
        EXPECT_EQ (r.getProgramData (1).getProgramInformation().getProgrammer(), "p");
        EXPECT_EQ (r.getProgramData (0).getProgramName(), "") << "the first 448 of 500 zero bytes";
    });
}
