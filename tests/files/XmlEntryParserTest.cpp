/*
 * Checks that the XML reader returns a parsed tree for plain documents and a null pointer for
 * document types, broken text and deep nesting, and that the writer's bytes follow a fixed layout
 * and read back unchanged. Text goes in as a string or as a memory block.
 */
#include "files/XmlEntryParser.h"

#include <gtest/gtest.h>

TEST (XmlEntryParser, ParsesPlainDocumentsAndRefusesDocumentTypesAndDeepNesting)
{
    const auto plain = file::parseXmlFromFile (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                                             "<a x=\"1\"><b>text &amp; more</b><c/><!-- note --></a>\r\n"));
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (plain->getChildByName ("b")->getAllSubText(), "text & more");

    const char* refused[] = {
        "<!DOCTYPE a [<!ENTITY x \"&x;\">]><a>&x;</a>",           // would recurse without end
        "<?xml version=\"1.0\"?><!doctype a SYSTEM \"/etc/passwd\"><a/>",
        "", "not xml", "<a><b></a>" };

    for (const auto* text : refused)
        EXPECT_EQ (file::parseXmlFromFile (juce::String (text)), nullptr) << text;

    // The texts here and on the next line are well formed, so depth alone decides: the limit lies
    // somewhere from 30 up to below 100000 levels.
    EXPECT_EQ (file::parseXmlFromFile (juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000)), nullptr);
    EXPECT_NE (file::parseXmlFromFile (juce::String::repeatedString ("<a>", 30) + juce::String::repeatedString ("</a>", 30)), nullptr);
    // The first empty element is turned into the opening root, which leaves 999 siblings one level
    // down.
    EXPECT_NE (file::parseXmlFromFile (juce::String::repeatedString ("<a/>", 1000).replaceFirstOccurrenceOf ("<a/>", "<r>") + "</r>"), nullptr)
        << "siblings do not count as nesting";
}

TEST (XmlEntryParser, WritesTheDocumentFormatOfTheProgramsFiles)
{
    juce::XmlElement root ("quillotan_ProgramInformation");
    // The text is given as UTF-8 bytes, so its two-byte letter shows whether the encoding survives
    // the trip.
    root.createNewChildElement ("Programmer")->addTextElement (juce::CharPointer_UTF8 ("J\xc3\xb6rg"));
    const auto block = file::xmlToUtf8Block (root);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<quillotan_ProgramInformation>\r\n  <Programmer>"));
    EXPECT_EQ (file::parseXmlFromFile (block)->getChildByName ("Programmer")->getAllSubText(), juce::String (juce::CharPointer_UTF8 ("J\xc3\xb6rg")));
}
