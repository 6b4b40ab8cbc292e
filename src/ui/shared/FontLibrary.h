#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace ui
{
// The named fonts of the interface, all in one typeface: components ask for "ProgramListName" or
// "DialogText" instead of building fonts, so the typeface and the list heights change in one place.
class FontLibrary : public Singleton<FontLibrary>, public juce::DeletedAtShutdown
{
public:
    FontLibrary();
    ~FontLibrary() override;

    // The named font; a name that is not registered prints "not found font..." and gives the
    // default font.
    const juce::Font& getFont (const juce::String& name) const;

    // Registers a copy under the name; a name already registered keeps its first font.
    void addFont (const juce::String& name, const juce::Font& font);

    // Sets the named font's height; an unknown name prints "not found font..." and changes nothing.
    void setFontHeight (const juce::String& name, int height);

    bool hasFont (const juce::String& name) const;

    // Start-up's font step: the typeface of every font and the default font at the third height
    // of the size table (16).
    void setUpTypeface (const juce::String& typeface);

    // Start-up's registration of the named fonts, each in the library's typeface at a height of
    // the size table.
    void registerNamedFonts();

    // Set and read directly by the start-up step.
    juce::String typefaceName;
    juce::Font defaultFont;
    float sizeTable[6] { 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f };

private:
    std::map<juce::String, juce::Font> fonts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FontLibrary)
};
} // namespace ui
