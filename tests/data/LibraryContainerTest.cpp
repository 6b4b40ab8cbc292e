/*
 * Checks how favourites, preset information and the whole library are written to tagged section
 * containers and XML and read back. Round trips use distinct contents, so a swapped or skipped
 * member shows up as a difference. Hand-built containers then pin down the reader's rules: which
 * sections count, what missing ones leave behind, and how much has already changed when reading
 * fails. Reading a library passes its nested containers on to the program and tuning classes.
 */
#include "data/FavoriteData.h"
#include "data/FavoriteDataSerializer.h"
#include "data/InformationXmlReaderWriter.h"
#include "data/LibraryData.h"
#include "data/LibraryDataSerializer.h"
#include "data/PresetData.h"
#include "data/RecordContainer.h"

#include "support/TestSupport.h"

#include "support/ContainerFixtures.h"

#include <gtest/gtest.h>

using namespace r58417_data;
using data::SerializedData;
using data::SerializedSectionDataReader;
using data::SerializedSectionDataWriter;

namespace
{
// Mixes XML markup characters and quotes with two-byte and three-byte UTF-8 characters, so both
// escaping and encoding are put to the test. The explicit UTF-8 pointer is needed because a plain
// char pointer is taken as ASCII by juce::String.
const juce::String tricky = juce::CharPointer_UTF8 ("<&> \"q\" caf\xc3\xa9 \xe9\x9f\xb3\xe8\x89\xb2");

std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    // A parse failure is recorded but does not stop the test, and callers dereference the result,
    // so the text passed in must be well formed.
    auto element = juce::parseXML (juce::String (text));
    EXPECT_NE (element, nullptr) << text;
    return element;
}

using testsupport::makeContainer;


std::vector<int> slotsOf (const FavoriteData& favorites)
{
    std::vector<int> slots;
    for (int slot = 0; slot < 8; ++slot)
        slots.push_back (favorites.getFavorite (0, slot));
    return slots;
}

// 200 distinct programs, distinct favourites, six scales and six octaves, all with texts.
LibraryData makeDistinctLibrary()
{
    LibraryData library;
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        auto& program = library.getProgramData (n);
        // Bytes wrap at 256. Program 0 starts 0, 1, 2 and program 1 starts 13, 14, 15; because 13
        // is odd, first bytes would repeat only after 256 programs, so the 200 here differ.
        for (size_t i = 0; i < programBinarySize; ++i)
            program.getProgramBinary()[i] = (juce::uint8) (i + (size_t) n * 13);
        // The bytes were written through a raw pointer, so the digest is brought up to date by
        // hand before later tests compare it.
        program.updateDigest();
        program.getProgramInformation().setProgrammer (tricky + juce::String (n));
        program.getProgramInformation().setComment ("comment " + juce::String (n));
    }
    // Gives 199, 196 and so on down to 178, values within the valid range of 0 to 199 and unlike
    // the slot defaults.
    for (int slot = 0; slot < 8; ++slot)
        library.getFavoriteData().setFavorite (0, slot, 199 - slot * 3);
    for (int n = 0; n < 6; ++n)
    {
        auto& scale = library.getTuneScaleData (n);
        for (int i = 0; i < 128; ++i)
            scale.setFineLow (i + n, i);
        scale.updateDigest();
        scale.getTuneScaleInformation().setProgrammer ("scale " + juce::String (n));
        scale.getTuneScaleInformation().setComment (tricky);

        auto& octave = library.getTuneOctData (n);
        for (int i = 0; i < 12; ++i)
            octave.setFineHigh (i * n, i);
        octave.updateDigest();
        octave.getTuneOctInformation().setProgrammer ("octave " + juce::String (n));
        octave.getTuneOctInformation().setComment (tricky);
    }
    return library;
}
} // namespace

TEST (FavoriteContainer, RoundTripsAndReadsOnlyBankZeroSlotsZeroToSeven)
{
    FavoriteData favorites;
    for (int slot = 0; slot < 8; ++slot)
        favorites.setFavorite (0, slot, 10 + slot);
    FavoriteData back;
    ASSERT_TRUE (back.deserialize (favorites.serialize()));
    EXPECT_EQ (slotsOf (back), (std::vector<int> { 10, 11, 12, 13, 14, 15, 16, 17 }));

    struct Case
    {
        const char* name;
        const char* xml;
        std::vector<int> slots;
    };
    // The slot defaults are 0, 35, 67, 95, 108, 136, 151 and 176. They show through wherever a
    // document has too few entries or a value out of range: with only 1 and 2 given, slots 2 to 7
    // keep 67 to 176. An unreadable number is different, as it counts as a valid 0.
    const Case cases[] = {
        { "second Bank ignored",
          "<quillotan_Favorite><Bank><Data>1</Data><Data>2</Data></Bank><Bank><Data>9</Data></Bank></quillotan_Favorite>",
          { 1, 2, 67, 95, 108, 136, 151, 176 } },
        { "ten Data, the last two ignored",
          "<quillotan_Favorite><Bank><Data>1</Data><Data>2</Data><Data>3</Data><Data>4</Data><Data>5</Data>"
          "<Data>6</Data><Data>7</Data><Data>8</Data><Data>9</Data><Data>10</Data></Bank></quillotan_Favorite>",
          { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "non-numeric gives 0, blanks and sign are read",
          "<quillotan_Favorite><Bank><Data>abc</Data><Data>  +12x</Data><Data></Data></Bank></quillotan_Favorite>",
          { 0, 12, 0, 95, 108, 136, 151, 176 } },
        { "outside 0 to 199 keeps the slot default",
          "<quillotan_Favorite><Bank><Data>200</Data><Data>-1</Data><Data>199</Data><Data>99999999999999</Data>"
          "</Bank></quillotan_Favorite>",
          { 0, 35, 199, 95, 108, 136, 151, 176 } },
        { "no Bank", "<quillotan_Favorite/>", { 0, 35, 67, 95, 108, 136, 151, 176 } },
    };
    for (const auto& c : cases)
    {
        // A fresh object for each case, so no slot carries a value over from the case before.
        FavoriteData target;
        EXPECT_TRUE (target.deserialize (makeContainer ("qltnFavS", { { "qltnFavD", testsupport::documentPayload (c.xml) } }))) << c.name;
        EXPECT_EQ (slotsOf (target), c.slots) << c.name;
    }

    FavoriteData changed;
    changed.setFavorite (0, 0, 5);
    // A container without a favourites section is accepted and resets the slots, so the 5 in slot
    // 0 gives way to the default 0.
    EXPECT_TRUE (changed.deserialize (makeContainer ("qltnFavS", {})));
    EXPECT_EQ (slotsOf (changed), slotsOf (FavoriteData()));

    EXPECT_FALSE (FavoriteDataXmlReaderWriter().readXml (changed, *parse ("<quillotan_Favorites/>")));
    // The container and section tags are right here, but the root element belongs to another
    // document type, and that alone makes reading fail.
    EXPECT_FALSE (changed.deserialize (makeContainer ("qltnFavS", { { "qltnFavD", testsupport::documentPayload ("<quillotan_Preset/>") } })));
}

TEST (PresetInformationXml, RoundTripsAndDefaultsNumOfProg)
{
    PresetInformation information;
    information.setDataID ("id-1");
    information.setName (tricky);
    information.setAuthor ("A");
    information.setCopyright (juce::CharPointer_UTF8 ("\xc2\xa9 2026"));
    information.setDate ("2026-12-18");
    information.setPrefix ("FX");
    information.setVersion (4);
    information.setNumOfProg (150);

    const auto element = PresetInformationXmlReaderWriter().createXml (information);
    EXPECT_EQ (element->getTagName(), "quillotan_Preset");
    const char* order[] = { "DataID", "Name", "Author", "Version", "NumOfProg", "Date", "Prefix", "Copyright" };
    // Stops the test on a wrong count, since asking for a child beyond the last yields null and
    // the loop below dereferences it.
    ASSERT_EQ (element->getNumChildElements(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (element->getChildElement (i)->getTagName(), order[i]);

    // Through the document text, as the zip entries carry it.
    const auto reparsed = data::parseDocumentPayload (data::makeDocumentPayload (*element));
    ASSERT_NE (reparsed, nullptr);
    PresetInformation back;
    ASSERT_TRUE (PresetInformationXmlReaderWriter().readXml (back, *reparsed));
    EXPECT_EQ (back.getName(), tricky);
    EXPECT_EQ (back.getCopyright(), information.getCopyright());
    EXPECT_EQ (back.getPrefix(), "FX");
    EXPECT_EQ (back.getVersion(), 4);
    EXPECT_EQ (back.getNumOfProg(), 150);

    PresetInformation partial;
    partial.setAuthor ("kept");
    partial.setVersion (7);
    partial.setNumOfProg (5);
    ASSERT_TRUE (PresetInformationXmlReaderWriter().readXml (partial, *parse ("<quillotan_Preset><Name>N</Name></quillotan_Preset>")));
    // NumOfProg is the exception among the absent elements: it becomes 200 instead of keeping the
    // earlier 5, while version and author stay as they were.
    EXPECT_EQ (partial.getNumOfProg(), 200);
    EXPECT_EQ (partial.getVersion(), 7);
    EXPECT_EQ (partial.getAuthor(), "kept");
    EXPECT_EQ (partial.getName(), "N");

    EXPECT_FALSE (PresetInformationXmlReaderWriter().readXml (partial, *parse ("<quillotan_Favorite/>")));
}

TEST (LibraryContainer, RoundTripsEveryMember)
{
    const auto source = makeDistinctLibrary();
    const auto container = source.serialize();

    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "qltnLibD");
    // 200 programs, one favourites section, six scales and six octaves make 213. They are written
    // in that order, so scales start at index 201 and octaves at 207.
    ASSERT_EQ (reader.getSections().size(), 213u);
    EXPECT_EQ (reader.getSections()[0].tag, "qltnLibP");
    EXPECT_EQ (reader.getSections()[200].tag, "qltnLibF");
    EXPECT_EQ (reader.getSections()[201].tag, "brnvLbTS");
    EXPECT_EQ (reader.getSections()[207].tag, "brnvLbTO");

    LibraryData target;
    ASSERT_TRUE (target.deserialize (container));
    for (int n = 0; n < LibraryData::numPrograms; ++n)
    {
        const auto& a = source.getProgramData (n);
        const auto& b = target.getProgramData (n);
        // The whole 448-byte binary is compared as well as the digest, so a stale or wrongly
        // copied digest cannot hide a difference. The assertion stops at the first bad program
        // instead of reporting up to 200.
        ASSERT_EQ (juce::MemoryBlock (b.getProgramBinary(), 448), juce::MemoryBlock (a.getProgramBinary(), 448)) << n;
        ASSERT_EQ (b.getDigest(), a.getDigest());
        ASSERT_EQ (b.getProgramInformation().getProgrammer(), a.getProgramInformation().getProgrammer());
        ASSERT_EQ (b.getProgramInformation().getComment(), a.getProgramInformation().getComment());
    }
    EXPECT_EQ (slotsOf (target.getFavoriteData()), slotsOf (source.getFavoriteData()));
    for (int n = 0; n < 6; ++n)
    {
        const auto& a = source.getTuneScaleData (n);
        const auto& b = target.getTuneScaleData (n);
        EXPECT_EQ (juce::MemoryBlock (b.getTuneScaleBinary(), 384), juce::MemoryBlock (a.getTuneScaleBinary(), 384)) << n;
        EXPECT_EQ (b.getTuneScaleInformation().getProgrammer(), a.getTuneScaleInformation().getProgrammer());
        EXPECT_EQ (b.getTuneScaleInformation().getComment(), tricky);

        const auto& c = source.getTuneOctData (n);
        const auto& d = target.getTuneOctData (n);
        EXPECT_EQ (juce::MemoryBlock (d.getTuneOctBinary(), 36), juce::MemoryBlock (c.getTuneOctBinary(), 36)) << n;
        EXPECT_EQ (d.getDigest(), c.getDigest());
        EXPECT_EQ (d.getTuneOctInformation().getProgrammer(), c.getTuneOctInformation().getProgrammer());
    }
}

TEST (LibraryContainer, ReadingRules)
{
    const auto source = makeDistinctLibrary();
    const auto program = source.getProgramData (9).serialize();
    const auto octave = source.getTuneOctData (4).serialize();
    auto block = [] (const SerializedData& nested) { return nested.getMemoryBlock(); };

    {   // counters per kind, other sections skipped, members without a section are initial
        // Starts from a full library, so a member that is initial afterwards was reset by the read
        // and not merely left untouched.
        LibraryData target = source;
        ASSERT_TRUE (target.deserialize (makeContainer (
            "qltnLibD", { { "brnvLbTO", block (octave) }, { "xx", juce::MemoryBlock (4, true) }, { "qltnLibP", block (program) } })));
        // The program is the third section but the first of its kind, so it becomes program 0;
        // likewise the octave becomes octave 0.
        EXPECT_EQ (target.getProgramData (0).getDigest(), source.getProgramData (9).getDigest());
        EXPECT_EQ (target.getProgramData (1).getProgramName(), "InitProgram     ");
        EXPECT_EQ (target.getTuneOctData (0).getDigest(), source.getTuneOctData (4).getDigest());
        EXPECT_EQ (target.getTuneOctData (1).getDigest(), TuneOctData().getDigest());
    }
    {   // a 201st program goes to the spare with its diagnostic
        // Indices 0 to 199 fill the library, and the section with index 200 is the one reported.
        // Reading still succeeds, and program 199 keeps its contents.
        std::vector<std::pair<const char*, juce::MemoryBlock>> sections (201, { "qltnLibP", block (program) });
        LibraryData target;
        testsupport::StdoutCapture capture;
        EXPECT_TRUE (target.deserialize (makeContainer ("qltnLibD", sections)));
        EXPECT_EQ (capture.finish(), "Program Number Error: 200\n");
        EXPECT_EQ (target.getProgramData (199).getDigest(), source.getProgramData (9).getDigest());
    }
    {   // the first nested failure stops the walk; what came before stays
        LibraryData target;
        // The second section is tagged as a program but holds an octave, so the nested read fails.
        // Program 0 has been replaced by then, and the valid third section is not reached, which
        // leaves program 2 initial.
        EXPECT_FALSE (target.deserialize (makeContainer (
            "qltnLibD", { { "qltnLibP", block (program) }, { "qltnLibP", block (octave) }, { "qltnLibP", block (program) } })));
        EXPECT_EQ (target.getProgramData (0).getDigest(), source.getProgramData (9).getDigest());
        EXPECT_EQ (target.getProgramData (2).getProgramName(), "InitProgram     ");
    }
    {   // not a library container: nothing changes
        LibraryData target = source;
        // The outer tag is that of a single program, so the call fails before the reset that a
        // library container brings. A caller keeps its old contents here, unlike after a nested
        // failure.
        EXPECT_FALSE (target.deserialize (program));
        EXPECT_EQ (target.getProgramData (0).getDigest(), source.getProgramData (0).getDigest());
    }
}
