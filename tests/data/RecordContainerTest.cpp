/*
 * Checks how program, scale and octave records travel through a tagged container with one section
 * for the binary record and one for an XML document of texts. Records are filled with patterns,
 * serialized, inspected with the section reader and deserialized into fresh objects. Hand-made
 * containers then show what deserialize does with absent, short, unknown or damaged sections, and
 * which of its changes remain after it returns false. The last test calls the XML readers directly
 * to fix which root names they accept.
 */
#include "data/InformationXmlReaderWriter.h"
#include "data/ProgramData.h"
#include "data/ProgramDataSerializer.h"
#include "data/RecordContainer.h"
#include "data/RecordDigest.h"
#include "data/TuneDataSerializer.h"
#include "data/TuneOctData.h"
#include "data/TuneScaleData.h"

#include "support/ContainerFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace r58417_data;
using data::SerializedData;
using data::SerializedSectionDataReader;
using data::SerializedSectionDataWriter;

namespace
{
// Texts that must survive being XML text: markup characters, non-ASCII letters, blanks, lines.
const juce::String trickyProgrammer = juce::CharPointer_UTF8 ("Zo\xc3\xab <&> \"Ren\xc3\xa9\" 'o' \xe9\x9f\xb3");
// "&amp;" is literal text here and must come back as five characters, not as one "&". The \x01 is
// the one character that does not come back, so the tests compare with this text after removing
// it.
const juce::String trickyComment = juce::CharPointer_UTF8 ("  line one & <two>\nline \xe2\x82\xac\r\nthree\t\x01 ]]> &amp;  ");

ProgramData makeProgram (int seed)
{
    ProgramData program;
    auto* record = program.getProgramBinary();
    // Each byte is the low eight bits of i * 31 + seed; with seed 3 the record starts 3, 34, 65.
    // As 31 is odd, the pattern repeats only after 256 bytes, so shifted or swapped bytes show up.
    for (size_t i = 0; i < programBinarySize; ++i)
        record[i] = (juce::uint8) (i * 31 + (size_t) seed);
    // The loop wrote through the raw pointer, past the setters, so the digest has to be brought up
    // to date by hand.
    program.updateDigest();
    program.getProgramInformation().setProgrammer (trickyProgrammer + juce::String (seed));
    program.getProgramInformation().setComment (trickyComment);
    return program;
}

using testsupport::makeContainer;

} // namespace

TEST (RecordContainer, ProgramRoundTripsRecordAndTexts)
{
    const auto source = makeProgram (3);
    const auto container = source.serialize();

    // The container is first read without ProgramData, so that an error made alike in serialize
    // and deserialize cannot cancel itself out.
    SerializedSectionDataReader reader (container);
    ASSERT_TRUE (reader.read());
    EXPECT_EQ (reader.getTag(), "qltnProg");
    ASSERT_EQ (reader.getSections().size(), 2u);
    EXPECT_EQ (reader.getSections()[0].tag, "qltnPrgD");
    EXPECT_EQ (reader.getSections()[1].tag, "qltnPrgI");
    const auto& document = reader.getSections()[1].payload;
    // The XML payload ends with a zero byte that counts as part of its size.
    EXPECT_EQ (document[document.getSize() - 1], 0);
    EXPECT_TRUE (document.toString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The control character of the comment is one XML 1.0 forbids: it is dropped, not written as "&#1;".
    EXPECT_TRUE (testsupport::holdsOnlyXml10Characters (juce::String::fromUTF8 (static_cast<const char*> (document.getData()))))
        << document.toString();

    ProgramData target;
    ASSERT_TRUE (target.deserialize (container));
    EXPECT_EQ (juce::MemoryBlock (target.getProgramBinary(), 448), juce::MemoryBlock (source.getProgramBinary(), 448));
    EXPECT_EQ (target.getDigest(), source.getDigest());
    EXPECT_EQ (target.getProgramInformation().getProgrammer(), source.getProgramInformation().getProgrammer());
    EXPECT_EQ (target.getProgramInformation().getComment(), trickyComment.removeCharacters ("\x01"));
}

TEST (RecordContainer, ScaleAndOctaveRoundTripWithDistinctSectionTags)
{
    TuneScaleData scale;
    // The setters take the value first and the note index second. Notes fall while fine values
    // rise, so mixed-up fields or notes would change the bytes.
    for (int i = 0; i < 128; ++i)
    {
        scale.setNoteValue (127 - i, i);
        scale.setFineHigh (i, i);
        scale.setFineLow (i + 1, i);
    }
    scale.updateDigest();
    scale.getTuneScaleInformation().setProgrammer (trickyProgrammer);
    scale.getTuneScaleInformation().setComment (trickyComment);

    TuneOctData octave;
    for (int i = 0; i < 12; ++i)
    {
        octave.setNoteValue (0x7F - i, i);
        octave.setFineHigh (100, i);
    }
    octave.updateDigest();
    octave.getTuneOctInformation().setProgrammer (" x ");
    octave.getTuneOctInformation().setComment (trickyComment);

    const auto scaleContainer = scale.serialize();
    SerializedSectionDataReader scaleReader (scaleContainer);
    ASSERT_TRUE (scaleReader.read());
    ASSERT_EQ (scaleReader.getSections().size(), 2u);
    // The container keeps only eight characters of a tag. Names that differ further back would
    // become equal, and a reader could no longer tell the record from its texts.
    EXPECT_NE (scaleReader.getSections()[0].tag, scaleReader.getSections()[1].tag);

    TuneScaleData scaleBack;
    ASSERT_TRUE (scaleBack.deserialize (scaleContainer));
    // 384 bytes are 128 notes of three bytes each; the octave's 36 below are 12 notes of three.
    EXPECT_EQ (juce::MemoryBlock (scaleBack.getTuneScaleBinary(), 384), juce::MemoryBlock (scale.getTuneScaleBinary(), 384));
    EXPECT_EQ (scaleBack.getDigest(), scale.getDigest());
    EXPECT_EQ (scaleBack.getTuneScaleInformation().getProgrammer(), trickyProgrammer);
    EXPECT_EQ (scaleBack.getTuneScaleInformation().getComment(), trickyComment.removeCharacters ("\x01"));

    TuneOctData octaveBack;
    ASSERT_TRUE (octaveBack.deserialize (octave.serialize()));
    EXPECT_EQ (juce::MemoryBlock (octaveBack.getTuneOctBinary(), 36), juce::MemoryBlock (octave.getTuneOctBinary(), 36));
    // Blanks at both ends belong to the text and must not be trimmed on the way through XML.
    EXPECT_EQ (octaveBack.getTuneOctInformation().getProgrammer(), " x ");
    EXPECT_EQ (octaveBack.getTuneOctInformation().getComment(), trickyComment.removeCharacters ("\x01"));

    // A scale container is no octave container and the other way round.
    TuneOctData untouched;
    // The refused container must leave the target as built, which the digest of a fresh object
    // confirms.
    EXPECT_FALSE (untouched.deserialize (scaleContainer));
    EXPECT_EQ (untouched.getDigest(), TuneOctData().getDigest());
}

TEST (RecordContainer, ProgramFormReadingRules)
{
    // The temporary program lives until the end of this statement, and MemoryBlock copies the
    // bytes before that.
    const auto dataBlock = juce::MemoryBlock (makeProgram (9).getProgramBinary(), 448);
    // Programmer is left out on purpose: reading this document must change Comment and SearchWord
    // only.
    const auto information = testsupport::documentPayload ("<?xml version=\"1.0\"?><quillotan_ProgramInformation>"
                                   "<Comment>new</Comment><SearchWord>w</SearchWord></quillotan_ProgramInformation>");

    // Builds the state before each deserialize. Name and texts differ from both the defaults and
    // the container's content, so kept, replaced and reset values can be told apart.
    auto prepared = []
    {
        ProgramData program;
        program.setProgramName ("Before");
        program.getProgramInformation().setProgrammer ("Old");
        program.getProgramInformation().setComment ("old");
        return program;
    };

    {   // no information section: success, texts as they were
        auto program = prepared();
        EXPECT_TRUE (program.deserialize (makeContainer ("qltnProg", { { "qltnPrgD", dataBlock } })));
        EXPECT_EQ (juce::MemoryBlock (program.getProgramBinary(), 448), dataBlock);
        EXPECT_EQ (program.getProgramInformation().getProgrammer(), "Old");
    }
    {   // an unknown section in between is skipped; absent children keep their texts
        auto program = prepared();
        EXPECT_TRUE (program.deserialize (makeContainer (
            "qltnProg", { { "qltnPrgD", dataBlock }, { "other", juce::MemoryBlock (7, true) }, { "qltnPrgI", information } })));
        EXPECT_EQ (program.getProgramInformation().getProgrammer(), "Old");
        EXPECT_EQ (program.getProgramInformation().getComment(), "new");
        EXPECT_EQ (program.getProgramInformation().getSearchWord(), "w");
    }
    {   // a short data section leaves the rest of the record 0
        auto program = prepared();
        // Ten zero bytes cover "PROG" and the first six name bytes. The name therefore starts with
        // a zero and reads as empty instead of "Before".
        EXPECT_TRUE (program.deserialize (makeContainer ("qltnProg", { { "qltnPrgD", juce::MemoryBlock (10, true) } })));
        EXPECT_EQ (program.getProgramBinary()[4], 0);
        EXPECT_EQ (program.getProgramName(), "");
    }
    {   // no data section: the record is the initial program again
        auto program = prepared();
        // A missing data section is no error, but it does not keep the old record either: "Before"
        // is gone afterwards.
        EXPECT_TRUE (program.deserialize (makeContainer ("qltnProg", {})));
        EXPECT_EQ (program.getProgramName(), "InitProgram     ");
    }

    struct Failure
    {
        const char* name;
        juce::MemoryBlock information;
    };
    // Each document fails for its own reason: no markup, an element left open, a well-formed root
    // of another record, and bytes that are not valid UTF-8.
    const Failure failures[] = {
        { "no XML", testsupport::documentPayload ("not a document") },
        { "cut XML", testsupport::documentPayload ("<quillotan_ProgramInformation><Comment>") },
        { "other root", testsupport::documentPayload ("<quillotan_TuneScaleInformation/>") },
        { "bad UTF-8", testsupport::documentPayload ("<quillotan_ProgramInformation><Comment>\xff\xfe</Comment></quillotan_ProgramInformation>") },
    };
    for (const auto& f : failures)
    {
        // The data section before the failing one stays applied.
        auto program = prepared();
        // A false result does not mean an unchanged program. The record and its digest are already
        // the new ones, and only the texts keep their old state.
        EXPECT_FALSE (program.deserialize (makeContainer ("qltnProg", { { "qltnPrgD", dataBlock }, { "qltnPrgI", f.information } })))
            << f.name;
        EXPECT_EQ (juce::MemoryBlock (program.getProgramBinary(), 448), dataBlock) << f.name;
        EXPECT_EQ (program.getDigest(), data::computeRecordDigest (dataBlock.getData(), 448)) << f.name;
        EXPECT_EQ (program.getProgramInformation().getProgrammer(), "Old") << f.name;
    }

    {   // another record's container or no container at all leaves the program untouched
        auto program = prepared();
        const auto before = program.getDigest();
        // The data section is valid here, but the top tag belongs to another record, so nothing
        // may be applied.
        EXPECT_FALSE (program.deserialize (makeContainer ("qltnFavS", { { "qltnPrgD", dataBlock } })));
        // Seven bytes are fewer than one 32-byte header, so reading fails before there is a tag to
        // compare.
        EXPECT_FALSE (program.deserialize (SerializedData ("garbage", 7)));
        EXPECT_EQ (program.getDigest(), before);
        EXPECT_EQ (program.getProgramName(), "Before      ");
    }
}

TEST (InformationXml, AcceptedRootsOfScaleAndOctave)
{
    struct Case
    {
        const char* root;
        // The result expected from each reader for this root.
        bool scale, octave;
    };
    // Three prefixes are accepted for each kind, and the upper-case row shows that letter case is
    // ignored. The last row is a root that both readers must refuse.
    const Case cases[] = {
        { "quillotan_TuneScaleInformation", true, false },
        { "brennavox_TuneScaleInformation", true, false },
        { "quillotanzr_TuneScaleInformation", true, false },
        { "QUILLOTAN_TUNESCALEINFORMATION", true, false },
        { "quillotan_TuneOctInformation", false, true },
        { "brennavox_TuneOctInformation", false, true },
        { "quillotanzr_TuneOctInformation", false, true },
        { "quillotan_ProgramInformation", false, false },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement element (c.root);
        element.createNewChildElement ("Programmer")->addTextElement ("P");
        TuneScaleData scale;
        TuneOctData octave;
        EXPECT_EQ (TuneScaleInformationXmlReaderWriter().readXml (scale, element), c.scale) << c.root;
        EXPECT_EQ (TuneOctInformationXmlReaderWriter().readXml (octave, element), c.octave) << c.root;
        // A refused element must not leave its texts behind, so Programmer stays empty although
        // the element carries "P".
        EXPECT_EQ (scale.getTuneScaleInformation().getProgrammer(), c.scale ? "P" : "") << c.root;
    }

    // Reading is lenient about the root but writing is not: one prefix is used, with Programmer
    // before Comment, even for a record nobody has filled.
    const auto written = TuneScaleInformationXmlReaderWriter().createXml (TuneScaleData());
    EXPECT_EQ (written->getTagName(), "quillotan_TuneScaleInformation");
    ASSERT_EQ (written->getNumChildElements(), 2);
    EXPECT_EQ (written->getChildElement (0)->getTagName(), "Programmer");
    EXPECT_EQ (written->getChildElement (1)->getTagName(), "Comment");
}
