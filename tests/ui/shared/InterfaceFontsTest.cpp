/*
 * Follows the interface language and typeface from the environment's locale through two calls of
 * setUpInterfaceFonts. Before the first call a Japanese LANG decides; afterwards the argument
 * does, although LANG stays the same. The steps build on each other and must keep their order.
 */
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/FontLibrary.h"
#include "ui/shared/InterfaceFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Before start-up's font step the user's locale decides; the step's language then holds.
TEST (InterfaceFonts, TheLocaleDecidesUntilStartUpSetsTheLanguage)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed for LANG to count.
    unsetenv ("LC_ALL");
    unsetenv ("LC_MESSAGES");
    setenv ("LANG", "ja_JP.UTF-8", 1);
    delete ui::FontLibrary::getInstanceWithoutCreating();

    EXPECT_TRUE (r58417_ui::DefaultLookAndFeel::isJapaneseInterface());
    EXPECT_EQ (ui::FontLibrary::getInstance()->typefaceName, "IPAPGothic");

    r58417_ui::setUpInterfaceFonts (false);
    EXPECT_FALSE (r58417_ui::DefaultLookAndFeel::isJapaneseInterface());
    auto& library = *ui::FontLibrary::getInstance();
    EXPECT_EQ (library.typefaceName, "Liberation Sans");
    EXPECT_EQ (library.defaultFont.getTypefaceName(), "Liberation Sans");
    EXPECT_FLOAT_EQ (library.defaultFont.getHeight(), 16.0f);
    EXPECT_NE (dynamic_cast<r58417_ui::DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // The reference taken after the first call is read again below, so the switch has to update
    // the existing library, not replace it.
    r58417_ui::setUpInterfaceFonts (true);
    EXPECT_TRUE (r58417_ui::DefaultLookAndFeel::isJapaneseInterface());
    EXPECT_EQ (library.typefaceName, "IPAPGothic");
    EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (juce::Font (12.0f))->getName(), "IPAPGothic");
}
} // namespace
