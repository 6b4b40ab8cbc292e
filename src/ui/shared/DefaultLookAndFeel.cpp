/*
 * Gives the interface its colours, fonts and menu bar drawing, and installs one instance as JUCE's
 * process-wide default. The constructor fills colour IDs from a table; the overrides supply what
 * colours alone cannot, taking their fonts by name from the shared FontLibrary. A language flag
 * common to all instances, or the platform's answer while it is unset, selects the menu title
 * widths. The default instance belongs to a holder that JUCE deletes at shutdown and that
 * withdraws the instance before it goes.
 */
#include "ui/shared/DefaultLookAndFeel.h"

#include "platform/Language.h"
#include "ui/shared/FontLibrary.h"

#include <cmath>
#include <optional>

namespace r58417_ui
{
namespace
{
// Set by start-up's language step; until then the user's locale decides.
std::optional<bool> japaneseInterface;

const juce::Colour menuBarGrey { 0xffd3d3d3 };
const juce::Colour openMenuItemRed { 0xff440404 };

const juce::Font& libraryFont (const char* name) { return ui::FontLibrary::getInstance()->getFont (name); }
} // namespace

DefaultLookAndFeel::DefaultLookAndFeel()
{
    // Values are ARGB. An alpha of 0x99 is 153 of 255, so those fills are 60% opaque and let what
    // lies beneath show through; 0xff is fully opaque.
    const std::pair<int, juce::uint32> colourTable[] = {
        { juce::PopupMenu::backgroundColourId, 0x99999999 },
        { juce::PopupMenu::textColourId, 0xff000000 },
        { juce::PopupMenu::headerTextColourId, 0xff000000 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x99aaaaaa },
        { juce::PopupMenu::highlightedTextColourId, 0xff000000 },
        { juce::ToggleButton::textColourId, 0xff000000 },
        { juce::ToggleButton::tickColourId, 0xff000000 },
        { juce::ToggleButton::tickDisabledColourId, 0xffffffff },
        { juce::TextButton::buttonColourId, 0x99999999 },
        { juce::TextButton::buttonOnColourId, 0x99dddddd },
        { juce::TextButton::textColourOffId, 0xff000000 },
        { juce::TextButton::textColourOnId, 0xff000000 },
        { juce::ProgressBar::backgroundColourId, 0x99999999 },
        { juce::ProgressBar::foregroundColourId, 0x99aaaaaa },
        { juce::Slider::backgroundColourId, 0xffffffff },
        { juce::Slider::thumbColourId, 0x99aaaaaa },
        { juce::Slider::trackColourId, 0x99aaaaaa },
        { juce::Slider::textBoxTextColourId, 0xff000000 },
        { juce::Label::textColourId, 0xff000000 },
        { juce::ComboBox::backgroundColourId, 0xffffffff },
        { juce::ComboBox::textColourId, 0xff000000 },
        { juce::ComboBox::outlineColourId, 0xff000000 },
        { juce::ComboBox::buttonColourId, 0xffd3d3d3 },
        { juce::ComboBox::arrowColourId, 0xff000000 },
        { juce::TreeView::backgroundColourId, 0xff111111 },
        { juce::TreeView::linesColourId, 0xffffffff },
        { juce::TreeView::dragAndDropIndicatorColourId, 0xff333333 },
        { juce::TreeView::selectedItemBackgroundColourId, 0xff333333 },
        { juce::TreeView::oddItemsColourId, 0xff111111 },
        { juce::TreeView::evenItemsColourId, 0xff111111 },
        { juce::TextEditor::backgroundColourId, 0xffffffff },
        { juce::TextEditor::focusedOutlineColourId, 0xffffffff },
        { juce::TextEditor::textColourId, 0xff000000 },
    };
    // IDs missing from the table keep the colours the base class gave them.
    for (const auto& [id, argb] : colourTable)
        setColour (id, juce::Colour (argb));

    // Fonts built without a name (JUCE's own texts) are drawn in the interface typeface too.
    setDefaultSansSerifTypefaceName (ui::FontLibrary::getInstance()->typefaceName);
}

DefaultLookAndFeel::~DefaultLookAndFeel() = default;

// The flag is shared by all instances. Setting it does not lay out or repaint anything; it is read
// at the next width query.
void DefaultLookAndFeel::setJapaneseInterface (bool japanese) { japaneseInterface = japanese; }

bool DefaultLookAndFeel::isJapaneseInterface()
{
    // An explicit false differs from unset: after setJapaneseInterface (false) the user's locale
    // is no longer asked, even if it is Japanese.
    return japaneseInterface.has_value() ? *japaneseInterface : platform::isUserLanguageJapanese();
}

int DefaultLookAndFeel::getMenuBarItemWidth (int itemIndex, bool japanese)
{
    // File, Edit, MIDI, Option; the Japanese title of File needs more room.
    static constexpr int latin[] = { 40, 40, 80, 50 };
    static constexpr int japaneseWidths[] = { 60, 40, 80, 50 };
    // Keeps the index inside the four-entry tables; a menu added beyond them gets 40 until it has
    // its own entry.
    if (itemIndex < 0 || itemIndex > 3)
        return 40;
    return japanese ? japaneseWidths[itemIndex] : latin[itemIndex];
}

juce::Font DefaultLookAndFeel::getTextButtonFont (juce::TextButton&, int) { return libraryFont ("TextButton"); }
juce::Font DefaultLookAndFeel::getAlertWindowTitleFont() { return libraryFont ("AlertWindowTitle"); }
juce::Font DefaultLookAndFeel::getAlertWindowMessageFont() { return libraryFont ("AlertWindowMessage"); }
juce::Font DefaultLookAndFeel::getAlertWindowFont() { return libraryFont ("AlertWindow"); }

// The colour passed in by JUCE is ignored in favour of the menu bar's grey.
void DefaultLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                                   bool isOpen, bool isMouseOver)
{
    // The square box with + or - of the older generation instead of V3's triangle.
    juce::LookAndFeel_V2::drawTreeviewPlusMinusBox (g, area, menuBarGrey, isOpen, isMouseOver);
}

bool DefaultLookAndFeel::areLinesDrawnForTreeView (juce::TreeView&) { return true; }

// Paints opaque white, so the translucent popup background colour in the table does not show here.
void DefaultLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int) { g.fillAll (juce::Colours::white); }

juce::Font DefaultLookAndFeel::getPopupMenuFont() { return libraryFont ("PopupMenu"); }

void DefaultLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll (menuBarGrey);
}

int DefaultLookAndFeel::getMenuBarItemWidth (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText)
{
    // The slots are sized for the usual titles; a longer title (the Japanese "Option") widens its
    // slot instead of being cut.
    constexpr int titleMargin = 4;
    // Rounded up before the margin is added: a title 52.3 pixels wide needs 53 + 4 = 57, which
    // widens the 50 pixel slot of index 3 but not the 80 pixel slot of index 2.
    const int titleWidth = (int) std::ceil (libraryFont ("PopupMenu").getStringWidthFloat (itemText)) + titleMargin;
    return juce::jmax (getMenuBarItemWidth (itemIndex, isJapaneseInterface()), titleWidth);
}

// Must stay the font that getMenuBarItemWidth measures and drawMenuBarItem draws with, or titles
// may no longer fit their slots.
juce::Font DefaultLookAndFeel::getMenuBarFont (juce::MenuBarComponent&, int, const juce::String&)
{
    return libraryFont ("PopupMenu");
}

int DefaultLookAndFeel::getDefaultMenuBarHeight() { return 20; }

void DefaultLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int, const juce::String& itemText,
                                          bool, bool isMenuOpen, bool, juce::MenuBarComponent&)
{
    // Hovering changes nothing; only the item whose menu is open is highlighted.
    if (isMenuOpen)
    {
        g.fillAll (openMenuItemRed);
        g.setColour (juce::Colours::white);
    }
    else
    {
        g.setColour (juce::Colours::black);
    }

    g.setFont (libraryFont ("PopupMenu"));
    g.drawText (itemText, 0, 0, width, height, juce::Justification::centred, false);
}

juce::Font DefaultLookAndFeel::getLabelFont (juce::Label&) { return libraryFont ("Label"); }

// A fixed width, whatever the tab's text or depth.
int DefaultLookAndFeel::getTabButtonBestWidth (juce::TabBarButton&, int) { return 180; }

//==============================================================================
namespace
{
// Owns the process-wide default look-and-feel; registered for deletion at shutdown when first
// installed, so the windows created after it are deleted before it.
class DefaultLookAndFeelHolder final : public juce::DeletedAtShutdown
{
public:
    ~DefaultLookAndFeelHolder() override
    {
        // Withdraws the default only if it is still this one; a look-and-feel installed by other
        // code since then stays. With null, JUCE falls back to its own default.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        // Without this, a later get() would hand out the deleted holder.
        instance = nullptr;
    }

    // Creates the holder at the first call. The DeletedAtShutdown base registers it on
    // construction, which is why nothing here deletes it.
    static DefaultLookAndFeelHolder& get()
    {
        if (instance == nullptr)
            instance = new DefaultLookAndFeelHolder();
        return *instance;
    }

    DefaultLookAndFeel lookAndFeel;

private:
    DefaultLookAndFeelHolder() = default;
    static inline DefaultLookAndFeelHolder* instance = nullptr;
};
} // namespace

void installDefaultLookAndFeel()
{
    auto& holder = DefaultLookAndFeelHolder::get();
    // The constructor sets this name too, but a repeated install constructs nothing, so this line
    // brings in the library's current name.
    holder.lookAndFeel.setDefaultSansSerifTypefaceName (ui::FontLibrary::getInstance()->typefaceName);
    // JUCE does not take ownership of the object, so it has to live in the holder.
    juce::LookAndFeel::setDefaultLookAndFeel (&holder.lookAndFeel);
}
} // namespace r58417_ui
