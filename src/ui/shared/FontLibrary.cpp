#include "ui/shared/FontLibrary.h"

#include "platform/gui/InterfaceTypeface.h"
#include "platform/Language.h"

#include <cstdio>

namespace ui
{
namespace
{
void printNotFound()
{
    std::printf ("not found font...\n");
    std::fflush (stdout);
}

// Registration order matters: "TabBarButton" is registered twice and keeps its first height.
struct NamedFont
{
    const char* name;
    int sizeIndex; // into the size table: 0 = 12, 2 = 16, 3 = 18, 4 = 20
};

const NamedFont namedFonts[] = {
    { "ProgramListNumber", 2 },
    { "ProgramListName", 3 },
    { "ProgramListVoiceMode", 2 },
    { "ProgramListSliderAssign", 2 },
    { "ProgramListVco1Wave", 2 },
    { "ProgramListVco2Wave", 2 },
    { "ProgramListCategory", 2 },
    { "FavoriteDisplayNumber", 3 },
    { "ProgramListScaleSet", 2 },
    { "FavoriteDisplayName", 2 },
    { "PresetListItemPresetData", 2 },
    { "PresetListItemProgram", 2 },
    { "MidiCommunicationDialogStatus", 3 },
    { "MidiCommunicationDialogDetail", 2 },
    { "HeaderModeButton", 0 },
    { "HeaderProgDisplay", 3 },
    { "TabBarButton", 0 },
    { "PopupMenu", 2 },
    { "TextButton", 2 },
    { "ImageTextButton", 2 },
    { "Label", 2 },
    { "AlertWindow", 2 },
    { "AlertWindowTitle", 3 },
    { "AlertWindowMessage", 2 },
    { "TabButton", 3 },
    { "DialogText", 4 },
    { "TuningDisplayNumber", 2 },
    { "UserScaleButton", 2 },
    { "TabBarButton", 2 },
    { "TuningSliderCent", 2 },
    { "TuningSliderNote", 2 },
};
} // namespace

FontLibrary::FontLibrary()
    // A family JUCE can draw for the user's language; start-up sets it again in its font step.
    : typefaceName (platform::resolveInterfaceTypeface (platform::isUserLanguageJapanese())),
      defaultFont (typefaceName, 18.0f, juce::Font::plain)
{
}

FontLibrary::~FontLibrary() = default;

const juce::Font& FontLibrary::getFont (const juce::String& name) const
{
    const auto found = fonts.find (name);
    if (found != fonts.end())
        return found->second;
    printNotFound();
    return defaultFont;
}

void FontLibrary::addFont (const juce::String& name, const juce::Font& font)
{
    fonts.emplace (name, font); // keeps an existing entry
}

void FontLibrary::setFontHeight (const juce::String& name, int height)
{
    const auto found = fonts.find (name);
    if (found == fonts.end())
    {
        printNotFound();
        return;
    }
    found->second.setHeight ((float) height);
}

bool FontLibrary::hasFont (const juce::String& name) const { return fonts.count (name) != 0; }

void FontLibrary::setUpTypeface (const juce::String& typeface)
{
    typefaceName = typeface;
    defaultFont = juce::Font (typefaceName, sizeTable[2], juce::Font::plain);
}

void FontLibrary::registerNamedFonts()
{
    for (const auto& f : namedFonts)
        addFont (f.name, juce::Font (typefaceName, sizeTable[f.sizeIndex], juce::Font::plain));
}
} // namespace ui
