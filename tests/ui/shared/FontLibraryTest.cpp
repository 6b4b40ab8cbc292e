/*
 * Checks the singleton that maps names to fonts: what start-up registers, what an unknown name
 * yields and what changing a height affects. The fixture deletes the instance around each test, so
 * getInstance builds a new one and no registration carries over. A failed lookup shows itself by a
 * line on standard output, which the tests capture alongside the font values.
 */
#include "ui/shared/FontLibrary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Each test starts with a library as it is before start-up.
class FontLibrary : public ::testing::Test
{
protected:
    // Asking without creating may give null, which delete accepts, so no library is built merely
    // to be thrown away.
    void SetUp() override { delete ui::FontLibrary::getInstanceWithoutCreating(); }
    void TearDown() override { delete ui::FontLibrary::getInstanceWithoutCreating(); }
};

// The typeface is set before the names are registered, and the tests expect each registered font
// in it.
ui::FontLibrary& libraryAfterStartUp()
{
    auto& library = *ui::FontLibrary::getInstance();
    library.setUpTypeface ("Liberation Sans");
    library.registerNamedFonts();
    return library;
}

TEST_F (FontLibrary, RegistersTheNamedFontsAtTheirHeightsInOneTypeface)
{
    auto& library = libraryAfterStartUp();
    const std::pair<const char*, float> table[] = {
        { "ProgramListNumber", 16 }, { "ProgramListName", 18 }, { "ProgramListVoiceMode", 16 },
        { "ProgramListSliderAssign", 16 }, { "ProgramListVco1Wave", 16 }, { "ProgramListVco2Wave", 16 },
        { "ProgramListCategory", 16 }, { "FavoriteDisplayNumber", 18 }, { "ProgramListScaleSet", 16 },
        { "FavoriteDisplayName", 16 }, { "PresetListItemPresetData", 16 }, { "PresetListItemProgram", 16 },
        { "MidiCommunicationDialogStatus", 18 }, { "MidiCommunicationDialogDetail", 16 },
        { "HeaderModeButton", 12 }, { "HeaderProgDisplay", 18 },
        { "TabBarButton", 12 }, // registered again at 16 later: the first registration stays
        { "PopupMenu", 16 }, { "TextButton", 16 }, { "ImageTextButton", 16 }, { "Label", 16 },
        { "AlertWindow", 16 }, { "AlertWindowTitle", 18 }, { "AlertWindowMessage", 16 }, { "TabButton", 18 },
        { "DialogText", 20 }, { "TuningDisplayNumber", 16 }, { "UserScaleButton", 16 },
        { "TuningSliderCent", 16 }, { "TuningSliderNote", 16 },
    };

    testsupport::StdoutCapture capture;
    for (const auto& [name, height] : table)
    {
        SCOPED_TRACE (name);
        const auto& font = library.getFont (name);
        EXPECT_FLOAT_EQ (font.getHeight(), height);
        EXPECT_EQ (font.getTypefaceName(), "Liberation Sans");
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
    }
    // The empty output is needed as proof. An unknown name yields the default font, which after
    // start-up is also 16 high in Liberation Sans, so a missing 16-high entry would pass the
    // checks in the loop.
    EXPECT_EQ (capture.finish(), "") << "every registered name is found";

    // A later registration of a taken name changes nothing.
    library.addFont ("DialogText", juce::Font ("Liberation Sans", 30.0f, juce::Font::bold));
    // The height is still the 20 from the table, not the 30 just offered, and the bold style was
    // dropped too.
    EXPECT_FLOAT_EQ (library.getFont ("DialogText").getHeight(), 20.0f);
    EXPECT_FALSE (library.getFont ("DialogText").isBold());
}

TEST_F (FontLibrary, AnUnknownNameGivesTheDefaultFontAndPrintsOneLine)
{
    auto& library = *ui::FontLibrary::getInstance();
    {
        testsupport::StdoutCapture capture;
        // Without start-up the default font is 18 high; the same kind of lookup further down gives
        // 16 once start-up has run.
        EXPECT_FLOAT_EQ (library.getFont ("NoSuchFont").getHeight(), 18.0f) << "before start-up";
        EXPECT_EQ (capture.finish(), "not found font...\n");
    }

    libraryAfterStartUp();
    testsupport::StdoutCapture capture;
    const auto& font = library.getFont ("programlistname"); // names are case-sensitive
    // Comparing addresses shows that the caller gets a reference to defaultFont itself, not to an
    // equal copy.
    EXPECT_EQ (&font, &library.defaultFont);
    EXPECT_FLOAT_EQ (font.getHeight(), 16.0f);
    EXPECT_EQ (font.getTypefaceName(), "Liberation Sans");
    EXPECT_EQ (capture.finish(), "not found font...\n");
}

TEST_F (FontLibrary, SetFontHeightChangesOnlyRegisteredFonts)
{
    auto& library = libraryAfterStartUp();
    testsupport::StdoutCapture capture;

    // What the preferences do with the default row height of 25.
    library.setFontHeight ("ProgramListName", 15);
    EXPECT_FLOAT_EQ (library.getFont ("ProgramListName").getHeight(), 15.0f);
    EXPECT_EQ (library.getFont ("ProgramListName").getTypefaceName(), "Liberation Sans");
    // A second font of the same typeface keeps its height, so the change stays with the one name.
    EXPECT_FLOAT_EQ (library.getFont ("ProgramListNumber").getHeight(), 16.0f);
    EXPECT_EQ (capture.finish(), "");

    testsupport::StdoutCapture unknown;
    library.setFontHeight ("ProgramListTitle", 15);
    // Setting a height for an unknown name must neither register that name nor alter the default
    // font that a failed lookup returns.
    EXPECT_FALSE (library.hasFont ("ProgramListTitle"));
    EXPECT_FLOAT_EQ (library.defaultFont.getHeight(), 16.0f);
    EXPECT_EQ (unknown.finish(), "not found font...\n");
}
} // namespace
