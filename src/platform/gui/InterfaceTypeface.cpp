#include "platform/gui/InterfaceTypeface.h"

namespace platform
{
namespace
{
const char* const preferredFamily = "Arial Unicode MS";

// Families with Latin and Japanese glyphs, proportional ones first (the interface was laid out
// for a proportional face).
const char* const japaneseFamilies[] = { "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "TakaoPGothic", "VL PGothic" };

const char* const latinFamilies[] = { "Liberation Sans", "Arimo" };

template <typename Names>
juce::String firstInstalled (const Names& names, const juce::StringArray& installed)
{
    for (const char* name : names)
        if (installed.contains (name)) // JUCE matches family names exactly
            return name;
    return {};
}
} // namespace

juce::String chooseInterfaceTypeface (bool japanese, const juce::StringArray& installedFamilies)
{
    if (installedFamilies.contains (preferredFamily))
        return preferredFamily;

    if (japanese)
        if (auto name = firstInstalled (japaneseFamilies, installedFamilies); name.isNotEmpty())
            return name;

    if (auto name = firstInstalled (latinFamilies, installedFamilies); name.isNotEmpty())
        return name;

    return juce::Font::getDefaultSansSerifFontName();
}

juce::String resolveInterfaceTypeface (bool japanese)
{
    return chooseInterfaceTypeface (japanese, juce::Font::findAllTypefaceNames());
}
} // namespace platform
