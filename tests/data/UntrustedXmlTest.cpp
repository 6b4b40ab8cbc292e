#include "data/UntrustedXml.h"

#include <gtest/gtest.h>

TEST (UntrustedXml, ReadsPlainDocumentsWithTheirDeclaration)
{
    const auto element = data::parseUntrustedXml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><Name> x </Name>"
                                                  "<Text a=\"&quot;\">&lt;&amp;&gt;&apos;&#65;&#x42;</Text></Root>", true);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getChildByName ("Name")->getAllSubText(), " x ");
    EXPECT_EQ (element->getChildByName ("Text")->getAllSubText(), "<&>'AB");
    EXPECT_EQ (element->getChildByName ("Text")->getStringAttribute ("a"), "\"");
}

// Each of these once hung the parser or let it run out of memory.
TEST (UntrustedXml, RefusesWhatTheFrameworkParserCannotSurvive)
{
    const char* hostile[] = {
        "<?xml version=\"1\"?>\n<Root><?pi x?>text</Root>",
        "<Root>\n<?xml version=\"1\"?>\ner></Root>",
        "<?xml version=\"1\"?><!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>",
        "<r><!ENTITY a \"x\"></r>",
        "<r>&#xa",
        "<r>&#12",
        "<r>&nbsp;</r>",
        "<r>a & b</r>",
    };

    for (const auto* text : hostile)
        for (const bool keepBlankTexts : { false, true })
            EXPECT_EQ (data::parseUntrustedXml (text, keepBlankTexts), nullptr) << text;

    EXPECT_EQ (data::parseUntrustedXml (juce::String::repeatedString ("<a>", 1000) + juce::String::repeatedString ("</a>", 1000)), nullptr);
    EXPECT_EQ (data::parseUntrustedXml (""), nullptr);
}

TEST (UntrustedXml, RefusesBytesThatAreNotUtf8AndEndsTextAtNul)
{
    const char broken[] = "<a>\xc2";
    EXPECT_EQ (data::parseUntrustedXmlBytes (broken, sizeof (broken) - 1), nullptr);

    const char withNul[] = "<a>x</a>\0garbage\xff";
    const auto element = data::parseUntrustedXmlBytes (withNul, sizeof (withNul) - 1);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getAllSubText(), "x");

    const char withMark[] = "\xef\xbb\xbf<a>y</a>";
    ASSERT_NE (data::parseUntrustedXmlBytes (withMark, sizeof (withMark) - 1), nullptr);

    juce::String text ("left over");
    EXPECT_FALSE (data::decodeUntrustedUtf8 ("\xff", 1, text));
    EXPECT_TRUE (text.isEmpty());
}
