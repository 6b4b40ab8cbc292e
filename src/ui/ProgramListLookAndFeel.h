#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace r58417_ui
{
// The program list drawn light on dark: a dark grey header with white bold titles and dark scroll
// bars. Set on the whole list component, so the table, its header, its scroll bars and the name
// editors use it; everything else is drawn as LookAndFeel_V3 draws it. It sets no colours: the
// list's own colours (its black background) stay with the list.
class ProgramListLookAndFeel : public juce::LookAndFeel_V3
{
public:
    static constexpr juce::uint32 headerBackground = 0xff3f3f3f;
    static constexpr juce::uint32 headerText = 0xffffffff;
    static constexpr juce::uint32 scrollbarBackground = 0xff222222;
    static constexpr juce::uint32 scrollbarThumb = 0xff666666;
    static constexpr juce::uint32 scrollbarButton = 0xff444444;
    static constexpr juce::uint32 scrollbarButtonOutline = 0x80888888;

    ProgramListLookAndFeel();
    ~ProgramListLookAndFeel() override;

    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool isMouseOverButton, bool isButtonDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgramListLookAndFeel)
};
} // namespace r58417_ui
