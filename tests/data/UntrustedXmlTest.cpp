/*
 * Feeds text and raw bytes to an XML front end that returns either a parsed element or null. The
 * bytes must first decode as UTF-8, and the text must then pass limits on markup and nesting.
 * Refusals are checked next to similar documents that must still be read, so that a rule made
 * stricter or looser shows up on one side or the other.
 */
#include "data/UntrustedXml.h"

#include <gtest/gtest.h>

TEST (UntrustedXml, ReadsPlainDocumentsWithTheirDeclaration)
{
    // The last two references are the decimal and the hexadecimal form, 65 for A and 0x42 for B,
    // so both number bases are decoded beside the named entities.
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
    // The list covers processing instructions and declarations inside the content, entity
    // definitions, numeric references cut off by the end of the text, an undefined entity name and
    // a bare ampersand.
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

    // These tags are balanced, so only their depth of 1000 can be the reason for the refusal.
    EXPECT_EQ (data::parseUntrustedXml (juce::String::repeatedString ("<a>", 1000) + juce::String::repeatedString ("</a>", 1000)), nullptr);
    EXPECT_EQ (data::parseUntrustedXml (""), nullptr);
}

TEST (UntrustedXml, RefusesBytesThatAreNotUtf8AndEndsTextAtNul)
{
    // 0xC2 opens a two-byte UTF-8 sequence whose second byte never comes. The size minus one
    // leaves out the terminating null of the literal.
    const char broken[] = "<a>\xc2";
    EXPECT_EQ (data::parseUntrustedXmlBytes (broken, sizeof (broken) - 1), nullptr);

    // 0xFF can never occur in UTF-8, yet the document is accepted because decoding stops at the
    // embedded null before reaching it.
    const char withNul[] = "<a>x</a>\0garbage\xff";
    const auto element = data::parseUntrustedXmlBytes (withNul, sizeof (withNul) - 1);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getAllSubText(), "x");

    // The three leading bytes are the UTF-8 byte order mark, which must not count as text before
    // the root element.
    const char withMark[] = "\xef\xbb\xbf<a>y</a>";
    ASSERT_NE (data::parseUntrustedXmlBytes (withMark, sizeof (withMark) - 1), nullptr);

    // Starts with content so that the check shows a failed decode emptying the string, not merely
    // leaving it alone.
    juce::String text ("left over");
    EXPECT_FALSE (data::decodeUntrustedUtf8 ("\xff", 1, text));
    EXPECT_TRUE (text.isEmpty());
}

// The nesting limit counts elements as the parser sees them: a "/>" inside text, a comment, a
// CDATA section or an attribute value ends nothing, so it cannot pay for deeper nesting.
TEST (UntrustedXml, NestingIsCountedByTagsWhereverAnEmptyTagLookalikeHides)
{
    constexpr int levels = 100000; // far beyond what the parser's recursion survives
    const auto deep = juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels);
    // One lookalike per level: a counter that took each for a closing tag would set 100000 of them
    // against 100000 openings and see no depth at all.
    const auto lookalikes = juce::String::repeatedString ("/>", levels);

    const juce::String hidingPlaces[] = {
        "<r>" + lookalikes + deep + "</r>",
        "<r><!--" + lookalikes + "-->" + deep + "</r>",
        "<r><![CDATA[" + lookalikes + "]]>" + deep + "</r>",
        "<r v=\"" + lookalikes + "\">" + deep + "</r>",
        "<r v='" + lookalikes + "'>" + deep + "</r>",
        "<?xml version=\"1.0\"?><!--" + lookalikes + "--><r>" + deep + "</r>",
    };
    for (const auto& text : hidingPlaces)
        EXPECT_EQ (data::parseUntrustedXml (text), nullptr) << text.substring (0, 20);

    // The same constructs in documents of a sane depth read as before.
    const auto element = data::parseUntrustedXml ("<?xml version=\"1.0\"?>\n<!-- a/> --><r v=\"x/>\" w='&lt;/>'>"
                                                  "t/><!-- /> --><![CDATA[ /> ]]><e/><e\n  a = \"1\" /><f></f></r>");
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getStringAttribute ("v"), "x/>");
    EXPECT_EQ (element->getStringAttribute ("w"), "</>");
    // The text before the comment, "t/>", and the CDATA content, " /> ", are joined; the comment
    // between them adds nothing.
    EXPECT_EQ (element->getAllSubText(), "t/> /> ");
    EXPECT_EQ (element->getChildByName ("e")->getNextElementWithTagName ("e")->getStringAttribute ("a"), "1");
    EXPECT_NE (element->getChildByName ("f"), nullptr);

    // The boundary itself: 64 levels are read, and the surrounding element in the next check makes
    // 65, which is refused.
    const auto limit = juce::String::repeatedString ("<a>", 64) + juce::String::repeatedString ("</a>", 64);
    EXPECT_NE (data::parseUntrustedXml (limit), nullptr);
    EXPECT_EQ (data::parseUntrustedXml ("<r>" + limit + "</r>"), nullptr);

    // Unfinished markup that could hide the tags behind it is refused as a whole.
    for (const auto* text : { "<r><!-- open", "<r><![CDATA[ open", "<r a=\"open></r>", "<r a=b></r>", "<r <a>></r>",
                              "</r>", "<r></r></r>" })
        EXPECT_EQ (data::parseUntrustedXml (text), nullptr) << text;
}
