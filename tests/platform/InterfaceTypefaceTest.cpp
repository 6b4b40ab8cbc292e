/*
 * Checks which font family the interface uses for Japanese and for other languages. The choice is
 * tested first with made-up lists of installed families, which needs no real fonts, and then with
 * the families of the machine. There the chosen names are also drawn into an image, since a right
 * name alone does not show that text appears.
 */
#include "platform/gui/InterfaceTypeface.h"

#include <gtest/gtest.h>

namespace
{
TEST (InterfaceTypeface, ChoosesAnInstalledFamilyForTheLanguage)
{
    const auto defaultSans = juce::Font::getDefaultSansSerifFontName();
    struct Case
    {
        juce::StringArray installed;
        bool japanese;
        juce::String expected;
    };
    // The cases fix an order of preference, whatever the order of the list. Japanese takes Arial
    // Unicode MS, then IPAPGothic, IPAGothic, Liberation Sans and last the JUCE default; other
    // languages skip the two IPA families.
    const Case cases[] = {
        { { "DejaVu Sans", "Arial Unicode MS", "IPAPGothic", "Liberation Sans" }, true, "Arial Unicode MS" },
        { { "DejaVu Sans", "Arial Unicode MS", "Liberation Sans" }, false, "Arial Unicode MS" },
        { { "DejaVu Sans", "IPAGothic", "IPAPGothic", "Liberation Sans" }, true, "IPAPGothic" },
        { { "IPAGothic", "Liberation Sans" }, true, "IPAGothic" },
        { { "DejaVu Sans", "IPAPGothic", "Liberation Sans" }, false, "Liberation Sans" },
        { { "DejaVu Sans", "Liberation Sans" }, true, "Liberation Sans" }, // no Japanese family at all
        { { "DejaVu Sans" }, false, defaultSans },
        { {}, true, defaultSans },
        // JUCE matches family names exactly, so a near miss is no match.
        { { "arial unicode ms", "liberation sans" }, false, defaultSans },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.installed.joinIntoString (", ") + (c.japanese ? " / ja" : " / other"));
        EXPECT_EQ (platform::chooseInterfaceTypeface (c.japanese, c.installed), c.expected);
    }
}

// Paints the text in black on white and counts the dark pixels.
int inkOf (const juce::String& family, const juce::String& text)
{
    juce::Image image (juce::Image::RGB, 200, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (family, 20.0f, juce::Font::plain));
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    int ink = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.5f)
                ++ink;
    return ink;
}

// The fonts the scripts install (fonts-liberation2, fonts-ipafont-gothic) are what the interface
// draws with here, and both draw their texts.
TEST (InterfaceTypeface, TheChosenFamiliesDrawTheirTexts)
{
    const auto latin = platform::resolveInterfaceTypeface (false);
    const auto japanese = platform::resolveInterfaceTypeface (true);
    // These exact names hold only where both font packages are installed and Arial Unicode MS,
    // which would win in either language, is not.
    EXPECT_EQ (latin, "Liberation Sans");
    EXPECT_EQ (japanese, "IPAPGothic");

    EXPECT_GT (inkOf (latin, "Receive Library"), 100);
    EXPECT_GT (inkOf (japanese, "Receive Library"), 100);
    // Wrapped in CharPointer_UTF8 because a plain char pointer given to juce::String is meant for
    // ASCII.
    const juce::String receiveLibrary (juce::CharPointer_UTF8 ("\xe3\x83\xa9\xe3\x82\xa4\xe3\x83\x96\xe3\x83\xa9\xe3\x83\xaa\xe5\x8f\x97\xe4\xbf\xa1"));
    EXPECT_GT (inkOf (japanese, receiveLibrary), 100);

}
} // namespace
