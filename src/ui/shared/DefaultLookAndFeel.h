#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_ui
{
// The look of the windows and dialogs: the V3 generation of JUCE's drawing with this program's
// colours, its menu bar, the square open/close boxes of tree views, and the fonts of the font
// library. Each window or dialog owns its own instance; one more is installed as JUCE's default
// (installDefaultLookAndFeel) so that components without one of their own look the same.
class DefaultLookAndFeel : public juce::LookAndFeel_V3
{
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    // The language the menu bar's item widths are laid out for (its titles are longer in
    // Japanese); set once by start-up's language step, the user's locale until then.
    static void setJapaneseInterface (bool japanese);
    static bool isJapaneseInterface();

    // The width of a menu bar item in the given language.
    static int getMenuBarItemWidth (int itemIndex, bool japanese);

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawTreeviewPlusMinusBox (juce::Graphics&, const juce::Rectangle<float>& area, juce::Colour backgroundColour,
                                   bool isOpen, bool isMouseOver) override;
    bool areLinesDrawnForTreeView (juce::TreeView&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;

    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;
    int getMenuBarItemWidth (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    int getDefaultMenuBarHeight() override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar, juce::MenuBarComponent&) override;

    juce::Font getLabelFont (juce::Label&) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeel)
};

// Makes one process-wide DefaultLookAndFeel JUCE's default look-and-feel, drawing unnamed fonts in
// the font library's typeface; it is removed and deleted at shutdown, after the windows (which are
// created later and so deleted earlier). Calling it again only renews the typeface.
void installDefaultLookAndFeel();
} // namespace r58417_ui
