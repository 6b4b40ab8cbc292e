/*
 * Lays out the header strip at fixed positions and keeps the program display current. The
 * constructor makes the buttons from a layout table before it sets the size, since sizing runs
 * resized, which needs them all. Changes of the current program and of the library data both lead
 * to updateProgramDisplay, which rebuilds the two texts from scratch.
 */
#include "ui/HeaderComponent.h"

#include "app/ApplicationMenuManager.h"
#include "app/CommandIds.h"
#include "ui/InterfaceColours.h"
#include "ui/InterfacePictures.h"
#include "ui/shared/FontLibrary.h"

namespace
{
// The size the header gives itself until the main component lays it out.
constexpr int initialWidth = 1110;
constexpr int initialHeight = 400;

// Spans x 276 to 488, inside the frame's 254 to 518, so the frame's border covers its edges.
const juce::Rectangle<int> displayWindowArea { 276, 12, 212, 42 }; // black, behind the frame's opening
const juce::Rectangle<float> logoArea { 20.0f, 8.0f, 200.0f, 52.0f };
const juce::Rectangle<float> frameArea { 254.0f, 8.0f, 264.0f, 52.0f };
const juce::Rectangle<int> programNameDisplayBounds { 290, 14, 204, 40 };

// One row per button. The constructor and resized pair rows and buttons by index, so a new button
// needs both a new row and a higher numButtons.
struct ButtonLayout
{
    const char* text;
    juce::Rectangle<int> bounds;
    int commandId;
};

// In the order of creation.
const std::array<ButtonLayout, HeaderComponent::numButtons> buttonLayouts { {
    { "Write ALL", { 644, 7, 80, 24 }, r58417_menu::commandMidiWriteLibrary },
    { "Write PROG", { 552, 7, 80, 24 }, r58417_menu::commandMidiWriteProgram },
    { "ReceivePROG", { 552, 37, 80, 24 }, r58417_menu::commandMidiReceiveProgram },
    { "ReceiveALL", { 644, 37, 80, 24 }, r58417_menu::commandMidiReceiveLibrary },
} };

constexpr int programNumberHyphens = 16;

std::unique_ptr<ui::ImageTextButton> makeButton (const ButtonLayout& layout)
{
    using ui::colours::headerButtonActiveOverlay;
    auto button = std::make_unique<ui::ImageTextButton> ("new button");
    // Translated once, when the button is made; a later change of language does not reach the
    // caption.
    button->setButtonText (juce::translate (layout.text));
    // The pointer over the button veils the normal picture; no picture of its own.
    button->setImages (false, true, true,
                       ui::getInterfacePicture (ui::InterfacePicture::headerButtonNormal), 1.0f, ui::colours::headerButtonIdleOverlay,
                       {}, 1.0f, headerButtonActiveOverlay,
                       ui::getInterfacePicture (ui::InterfacePicture::headerButtonDown), 1.0f, headerButtonActiveOverlay,
                       0.0f);
    button->setCaptionFont (ui::FontLibrary::getInstance()->getFont ("HeaderModeButton"));
    button->setCaptionColour (ui::colours::headerButtonCaption);
    // The final false asks for no tooltip made from the command's description.
    button->setCommandToTrigger (&r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager(),
                                 layout.commandId, false);
    return button;
}
} // namespace

HeaderComponent::HeaderComponent()
    : logoPicture (ui::getInterfacePicture (ui::InterfacePicture::headerLogo)),
      framePicture (ui::getInterfacePicture (ui::InterfacePicture::headerDisplayFrame))
{
    programNameDisplay.setName ("new component");
    addAndMakeVisible (programNameDisplay);

    // The order of this loop is also the order in which the children are added, and so their
    // stacking order.
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i] = makeButton (buttonLayouts[i]);
        buttons[i]->addListener (this);
        addAndMakeVisible (*buttons[i]);
    }

    setSize (initialWidth, initialHeight);
    updateProgramDisplay();
}

HeaderComponent::~HeaderComponent() = default;

void HeaderComponent::updateProgramDisplay()
{
    const auto* current = r58417_data::CurrentProgramData::getInstance();
    // Must come first: without a designated program there is no number or name to read below.
    if (! current->hasProgram())
    {
        programNameDisplay.setTexts ("Prog ---", juce::String::repeatedString ("-", programNumberHyphens));
        return;
    }

    const bool fromPresetPack = current->getProgramKind() == r58417_data::CurrentProgramData::kindPresetProgram;
    const juce::String prefix (fromPresetPack ? "Preset" : "Prog");
    // Stored numbers start at 0 and shown ones at 1: number 4 reads "Prog 005", or "Preset 005"
    // from a preset pack. Blanks around the name are trimmed off.
    programNameDisplay.setTexts (prefix + juce::String::formatted (" %03d", current->getProgramNumber() + 1),
                                 current->getProgramData().getProgramName().trim());
}

void HeaderComponent::currentProgramDataChanged() { updateProgramDisplay(); }

// A change of the data can rename the program while the same one stays current, so the texts are
// read again here too.
void HeaderComponent::dataChanged() { updateProgramDisplay(); }

void HeaderComponent::buttonClicked (juce::Button*) {}

void HeaderComponent::paint (juce::Graphics& g)
{
    // The order matters: the black window goes down first and the frame is drawn over it. The
    // program name is a child component, so it is painted after this method and lies on top of
    // both.
    g.setColour (ui::colours::programDisplayWindow);
    g.fillRect (displayWindowArea);
    g.drawImage (logoPicture, logoArea);
    g.drawImage (framePicture, frameArea);
}

void HeaderComponent::resized()
{
    // Positions are fixed and do not depend on the header's width; a wider header only gains empty
    // space on the right.
    programNameDisplay.setBounds (programNameDisplayBounds);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (buttonLayouts[i].bounds);
}
