/*
 * Checks how texts are looked up by key in an XML resource, first with small bundles built in
 * memory and then with the embedded English and Japanese ones. A lookup that finds nothing gives
 * an empty text and never an error, so the last test goes through the complete key list to catch a
 * missing translation.
 */
#include "data/CHBWResource.h"
#include "platform/ResourceBundle.h"
#include "support/LocalizedKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
platform::ResourceBundle bundleWith (const char* text)
{
    platform::ResourceBundle bundle;
    // Stored under the name and type that getString() reads from. The length leaves out the
    // terminating zero, so "" becomes a resource of no bytes.
    bundle.addResource ("LocalizableStrings", "xml", text, std::strlen (text));
    return bundle;
}
} // namespace

TEST (CHBWResource, LooksKeysUpExactlyAndTheFirstElementWins)
{
    const auto bundle = bundleWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                    "<Strings>"
                                    "<Blanks Text=\"  kept as it is  \"/>"
                                    "<NoText Other=\"x\"/>"
                                    "<Twice Text=\"first\"/><Twice Text=\"second\"/>"
                                    "<CommonOK Text=\"OK\"/>"
                                    "<Japanese Text=\"はい\"/>"
                                    "</Strings>");
    const CHBWResource resource (bundle);

    // An element without a Text attribute and an unknown key give the same empty result; blanks
    // around a text are not trimmed.
    const std::pair<const char*, juce::String> cases[] = {
        { "Blanks", "  kept as it is  " },
        { "NoText", "" },
        { "Twice", "first" },
        { "CommonOK", "OK" },
        { "commonok", "" }, // letter case differs
        { "COMMONOK", "" },
        { "Missing", "" },
        { "Japanese", juce::String::fromUTF8 ("はい") },
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ (resource.getString (key), expected) << key;
}

TEST (CHBWResource, AMissingEmptyOrMalformedResourceGivesEmptyTexts)
{
    const platform::ResourceBundle none;
    const auto empty = bundleWith ("");
    // CommonOK is never closed, so the document cannot be parsed, and even the text that stands
    // before the error must not be returned.
    const auto malformed = bundleWith ("<Strings><CommonOK Text=\"OK\"></Strings>");
    for (const auto* bundle : { &none, &empty, &malformed })
    {
        const CHBWResource resource (*bundle);
        EXPECT_EQ (resource.getString ("CommonOK"), "");
    }
}

TEST (CHBWResource, ReadsAResourceInTwoPasses)
{
    const char big[] = "<Strings><A Text=\"a text long enough to make the read buffer larger than the next one\"/></Strings>";
    const char small[] = "<S><B Text=\"b\"/></S>";
    platform::ResourceBundle bundle;
    bundle.addResource ("LocalizableStrings", "xml", big, std::strlen (big));
    bundle.addResource ("Small", "xml", small, std::strlen (small));
    CHBWResource resource (bundle);

    juce::int64 size = 0;
    // First pass: without a buffer nothing is copied, and the full size is reported for the caller
    // to allocate.
    EXPECT_EQ (resource.readBundleResource ("Small", "xml", nullptr, 0, &size), 0u);
    EXPECT_EQ (size, static_cast<juce::int64> (std::strlen (small)));
    char partial[4] = {};
    // A buffer that is too small is filled to its end, and the size may be left out. No
    // terminating zero is added, hence the explicit length in the next check.
    EXPECT_EQ (resource.readBundleResource ("Small", "xml", partial, sizeof (partial), nullptr), sizeof (partial));
    EXPECT_EQ (std::string (partial, sizeof (partial)), "<S><");
    EXPECT_EQ (resource.readBundleResource ("Absent", "xml", partial, sizeof (partial), &size), 0u);
    // Tells an absent resource from an empty one, which the returned count of 0 could not.
    EXPECT_EQ (size, -1);

    // The buffer kept from the larger document is reused for the smaller one.
    const auto smallDocument = resource.loadXmlResource ("Small", "xml");
    ASSERT_NE (smallDocument, nullptr);
    EXPECT_EQ (smallDocument->getTagName(), "S");
    EXPECT_EQ (resource.loadXmlResource ("Absent", "xml"), nullptr);
    // Loading other documents must not disturb the texts read at construction.
    EXPECT_TRUE (resource.getString ("A").startsWith ("a text"));
}

TEST (CHBWResource, EveryKeyHasATextInBothLanguages)
{
    const auto keys = testsupport::readLocalizedKeys();
    // A key list that failed to load would let the loops below pass without checking anything.
    ASSERT_GT (keys.size(), 150);

    for (const bool japanese : { false, true })
    {
        const auto bundle = platform::ResourceBundle::makeEmbeddedBundle (japanese);
        const CHBWResource resource (bundle);
        for (const auto& key : keys)
            EXPECT_TRUE (resource.getString (key).isNotEmpty()) << key << (japanese ? " (Japanese)" : " (English)");
        EXPECT_EQ (resource.getString ("CommonApplicationName"), "quillotan Tonvarium");
        // Equal in English and different in Japanese, so using one bundle for both languages would
        // fail.
        EXPECT_EQ (resource.getString ("CommonCancel") == "Cancel", ! japanese);
    }
}
