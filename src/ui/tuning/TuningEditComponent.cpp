#include "ui/tuning/TuningEditComponent.h"

#include "app/ApplicationMenuManager.h"
#include "app/CommandIds.h"
#include "app/TuneDataActions.h"
#include "data/ApplicationUndoManager.h"
#include "data/CurrentTuneOctData.h"
#include "data/CurrentTuneScaleData.h"
#include "data/SelectedTabStatus.h"
#include "data/TuningEditorState.h"
#include "ui/InterfacePictures.h"
#include "ui/shared/FontLibrary.h"

namespace
{
// Layout in pixels.
constexpr int editorWidth = 790;
constexpr int editorHeight = 450;

const juce::Rectangle<int> receiveButtonBounds { 579, 163, 80, 24 };
const juce::Rectangle<int> writeButtonBounds { 579, 198, 80, 24 };
const juce::Rectangle<int> resetButtonBounds { 579, 286, 80, 24 };
const juce::Rectangle<int> templateButtonBounds { 579, 325, 80, 24 };

// Slot buttons: user scales 1 to 6 in the top row, user octaves 1 to 6 below them.
constexpr int slotButtonX[TuningEditComponent::numSlotsPerKind] = { 113, 206, 299, 393, 486, 579 };
constexpr int scaleSlotButtonY = 40;
constexpr int octaveSlotButtonY = 104;
constexpr int slotButtonWidth = 80, slotButtonHeight = 24;

// The one-octave keyboard picture, drawn at half its pixel size, and the octave guides over it.
const juce::Rectangle<int> backgroundArea { 113, 0, 545, 349 };
const juce::Point<int> octaveGuidePosition { 113, 163 };

// The octave keys side by side (the note guides of each octave on its key), the page labels below.
constexpr int octaveKeyLeft = 113;
constexpr int octaveKeyY = 364;
constexpr int pageLabelY = 385;
constexpr int pageLabelWidth = 27, pageLabelHeight = 15;
constexpr float pageLabelFontHeight = 11.0f;

constexpr int noteBoxWidth = 38, noteBoxHeight = 18;
constexpr int centsBoxWidth = 32, centsBoxHeight = 18;
constexpr int valueBoxWidth = 80, valueBoxHeight = 20;

const juce::Colour onWhiteKey { 0xff000000 };
const juce::Colour onBlackKey { 0xffffffff };

struct KeyLayout
{
    juce::Point<int> noteBox, centsBox;
    juce::Colour text;
};

// Key 0 is C, key 11 B.
const KeyLayout keyLayout[TuningEditComponent::numKeys] = {
    { { 127, 320 }, { 130, 288 }, onWhiteKey }, { { 152, 240 }, { 155, 208 }, onBlackKey },
    { { 191, 320 }, { 194, 288 }, onWhiteKey }, { { 230, 240 }, { 233, 208 }, onBlackKey },
    { { 255, 320 }, { 258, 288 }, onWhiteKey }, { { 319, 320 }, { 322, 288 }, onWhiteKey },
    { { 344, 240 }, { 347, 208 }, onBlackKey }, { { 383, 320 }, { 386, 288 }, onWhiteKey },
    { { 415, 240 }, { 418, 208 }, onBlackKey }, { { 447, 320 }, { 450, 288 }, onWhiteKey },
    { { 486, 240 }, { 489, 208 }, onBlackKey }, { { 511, 320 }, { 514, 288 }, onWhiteKey },
};

// Colours.
const juce::Colour commandButtonText { 0xffd3d3d3 };
const juce::Colour pressedOverlay { 0x25e4e4e4 };
const juce::Colour boxHighlight { 0xff808080 };
const juce::Colour hiddenBoxText { 0x00ffffff };
const juce::Colour shownPageLabel { 0xffffffff };
const juce::Colour otherPageLabel { 0x80ffffff };

// The last page holds notes 120 to 127: its keys 8 to 11 stand for no note.
constexpr int firstKeyBeyondLastNote = 8;
constexpr int highestScaleNote = 127;
constexpr int notesPerPage = 12;

const char* const pageLabelTexts[TuningEditComponent::numPages] = { "C-1", "C 0", "C 1", "C 2", "C 3", "C 4",
                                                                     "C 5", "C 6", "C 7", "C 8", "C 9" };

r58417_data::CurrentTuneScaleData& editedScale() { return *r58417_data::CurrentTuneScaleData::getInstance(); }
r58417_data::CurrentTuneOctData& editedOctave() { return *r58417_data::CurrentTuneOctData::getInstance(); }

void setUpCommandButton (ui::ImageTextButton& button)
{
    button.setButtonText (TRANS (button.getName()));
    button.setCaptionFont (ui::FontLibrary::getInstance()->getFont ("HeaderModeButton"));
    button.setCaptionColour (commandButtonText);
    button.setImages (false, true, false,
                      ui::getInterfacePicture (ui::InterfacePicture::tuningButtonOff), 1.0f, juce::Colours::transparentBlack,
                      juce::Image(), 1.0f, pressedOverlay,
                      ui::getInterfacePicture (ui::InterfacePicture::tuningButtonOn), 1.0f, pressedOverlay);
}

void setUpBox (TuningEditor::Slider& box, juce::Slider::SliderStyle style, juce::Colour text)
{
    box.setSliderStyle (style);
    box.setTextBoxStyle (juce::Slider::TextBoxAbove, false, valueBoxWidth, valueBoxHeight);
    box.setColour (juce::Slider::textBoxOutlineColourId, text);
    box.setColour (juce::Slider::textBoxTextColourId, text);
    box.setColour (juce::Slider::textBoxHighlightColourId, boxHighlight);
    box.setSliderSnapsToMousePosition (false);
}
} // namespace

//==============================================================================
int TuningEditComponent::getSelectedSlot() { return TuningEditorState::getSelectedSlot(); }
int TuningEditComponent::getFirstTuneScaleSlot() { return TuningEditorState::getFirstTuneScaleSlot(); }
bool TuningEditComponent::isTuneScaleSlotSelected() { return TuningEditorState::isTuneScaleSlotSelected(); }
int TuningEditComponent::getSelectedTuneScaleIndex() { return TuningEditorState::getSelectedTuneScaleIndex(); }
int TuningEditComponent::getSelectedTuneOctIndex() { return TuningEditorState::getSelectedTuneOctIndex(); }
int TuningEditComponent::getSelectedOctavePage() { return TuningEditorState::getSelectedOctavePage(); }
void TuningEditComponent::setSelectedOctavePage (int page) { TuningEditorState::setSelectedOctavePage (page); }

void TuningEditComponent::setSelectedSlot (int slot)
{
    TuningEditorState::setSelectedSlot (slot);
    if (slot > 2 * numSlotsPerKind - 1)
        return;
    if (slot < getFirstTuneScaleSlot())
        editedOctave().loadTuneOct (slot);
    else
        editedScale().loadTuneScale (slot - getFirstTuneScaleSlot());
}

void TuningEditComponent::storeEditToTuningList()
{
    const int slot = getSelectedSlot();
    if (slot > 2 * numSlotsPerKind - 1)
        return;
    if (isTuneScaleSlotSelected())
        editedScale().setTuneScaleToTuningList (getSelectedTuneScaleIndex());
    else
        editedOctave().setTuneOctToTuningList (getSelectedTuneOctIndex());
}

//==============================================================================
TuningEditComponent::TuningEditComponent()
    : backgroundPicture (ui::getInterfacePicture (ui::InterfacePicture::tuningEditorBackground))
{
    auto& commandManager = r58417_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    const std::pair<ui::ImageTextButton*, int> commandButtons[] = {
        { &writeButton, r58417_menu::commandMidiWriteTuning },
        { &receiveButton, r58417_menu::commandMidiReceiveTuning },
        { &resetButton, 0 },
        { &templateButton, r58417_menu::commandFileTuningTemplate },
    };
    for (const auto& [button, commandId] : commandButtons)
    {
        setUpCommandButton (*button);
        if (commandId != 0)
            button->setCommandToTrigger (&commandManager, commandId, false);
        // TEMPLATE alone takes the keyboard focus, so a click anywhere into the editor puts the
        // focus on it and the key presses travel through the editor from then on.
        if (button != &templateButton)
            button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }
    resetButton.addListener (this);

    for (int slot = 0; slot < (int) slotButtons.size(); ++slot)
    {
        const bool isScaleSlot = slot >= getFirstTuneScaleSlot();
        const int number = slot % numSlotsPerKind + 1;
        auto& button = slotButtons[(size_t) slot];
        button = std::make_unique<ui::ImageTextButton> ((isScaleSlot ? "UserScaleSlot" : "UserOctaveSlot") + juce::String (number));
        button->setButtonText (TRANS (juce::String (number)));
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    for (int key = 0; key < numKeys; ++key)
    {
        auto& boxes = keyBoxes[(size_t) key];
        boxes.note.setName ("NoteBox" + juce::String (key));
        boxes.cents.setName ("CentsBox" + juce::String (key));
        setUpBox (boxes.note, juce::Slider::LinearBarVertical, keyLayout[key].text);
        setUpBox (boxes.cents, juce::Slider::LinearVertical, keyLayout[key].text);
        boxes.cents.setRange (-50.0, 49.0, 1.0);
        boxes.note.addListener (this);
        boxes.cents.addListener (this);
        addAndMakeVisible (boxes.note);
        addAndMakeVisible (boxes.cents);
    }

    const auto pageLabelFont = ui::FontLibrary::getInstance()->defaultFont.withHeight (pageLabelFontHeight);
    for (int page = 0; page < numPages; ++page)
    {
        auto& label = pageLabels[(size_t) page];
        label.setName ("PageLabel" + juce::String (page));
        label.setLookAndFeel (&pageLabelLookAndFeel);
        label.setText (TRANS (pageLabelTexts[page]), juce::dontSendNotification);
        label.setFont (pageLabelFont);
        label.setBorderSize (juce::BorderSize<int> (0)); // the texts fill the narrow labels
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, otherPageLabel);
        addAndMakeVisible (label);
    }

    for (int index = 0; index < numPages; ++index)
    {
        auto& key = octaveKeys[(size_t) index];
        key = std::make_unique<KbdDisplayComponent> (index);
        key->addListener (this);
        addAndMakeVisible (*key);
    }
    for (int pitchClass = 0; pitchClass < numKeys; ++pitchClass)
        addAndMakeVisible (*(octaveGuides[(size_t) pitchClass] = std::make_unique<OctGuidDisplayComponent> (pitchClass)));
    for (int note = 0; note < KbdGuidDisplayComponent::numNotes; ++note)
        addAndMakeVisible (*(noteGuides[(size_t) note] = std::make_unique<KbdGuidDisplayComponent> (note)));

    // The keys and the boxes lie over the guides; resized brings the note guides over the keys.
    for (auto& key : octaveKeys)
        key->toFront (false);
    for (auto& boxes : keyBoxes)
    {
        boxes.note.toFront (false);
        boxes.cents.toFront (false);
    }

    updateSliderRanges();
    setSize (editorWidth, editorHeight);

    setSelectedSlot (getFirstTuneScaleSlot());
    updateSliderRanges();
    updateSlotButtonImages();
    triggerAsyncUpdate();

    noteReceiver = std::make_unique<r58417_midi::NoteOnOffReceiver>();
    noteReceiver->addListener (this);
    noteReceiver->start();

    // Built before it has a parent, the editor hears the keys that travel through it.
    addKeyListener (this);
}

TuningEditComponent::~TuningEditComponent()
{
    removeKeyListener (this);
    noteReceiver->removeListener (this);
    for (auto& label : pageLabels)
        label.setLookAndFeel (nullptr);
}

//==============================================================================
void TuningEditComponent::selectSlot (int slot)
{
    setSelectedSlot (slot);
    updateSliderRanges();
    OctGuidDisplayComponent::clearAllNotes();
    updateSlotButtonImages();
    storeEditOnRefresh = true;
    triggerAsyncUpdate();
}

void TuningEditComponent::updateSliderRanges()
{
    const bool scale = isTuneScaleSlotSelected();
    for (auto& boxes : keyBoxes)
    {
        boxes.note.setNoteNameMode (scale ? 0 : 1);
        if (scale)
            boxes.note.setRange (TuningEditor::lowestScaleNote, TuningEditor::highestScaleNote, 1.0);
        else
            boxes.note.setRange (TuningEditor::lowestOctaveSemitone, TuningEditor::highestOctaveSemitone, 1.0);
    }
}

void TuningEditComponent::updateSlotButtonImages()
{
    const auto on = ui::getInterfacePicture (ui::InterfacePicture::tuningButtonOn);
    const auto off = ui::getInterfacePicture (ui::InterfacePicture::tuningButtonOff);
    for (int slot = 0; slot < (int) slotButtons.size(); ++slot)
    {
        const auto& picture = slot == getSelectedSlot() ? on : off;
        slotButtons[(size_t) slot]->setImages (false, true, true,
                                               picture, 1.0f, juce::Colours::transparentBlack,
                                               picture, 1.0f, juce::Colours::transparentBlack,
                                               picture, 1.0f, juce::Colours::transparentBlack);
    }
}

void TuningEditComponent::refreshSliders()
{
    // Set without a change message: a refresh shows the buffer and leaves it as it is. The cents of
    // a note are read before its note, which adds the step the cents reading found.
    auto show = [] (TuningEditor::Slider& box, int value) {
        box.setValue (value, juce::dontSendNotification);
        box.updateText(); // also when only the notation changed
    };

    if (! isTuneScaleSlotSelected())
    {
        auto& octave = editedOctave();
        for (int i = 0; i < numKeys; ++i)
            show (keyBoxes[(size_t) i].cents, octave.getCent (i));
        for (int i = 0; i < numKeys; ++i)
            show (keyBoxes[(size_t) i].note, octave.getSemitone (i));
        for (int i = firstKeyBeyondLastNote; i < numKeys; ++i)
            setKeyBoxesShown (i, true);
        return;
    }

    auto& scale = editedScale();
    const int base = getPageBase();
    for (int i = 0; i < numKeys; ++i)
    {
        const int note = base + i;
        if (note > highestScaleNote)
        {
            show (keyBoxes[(size_t) i].cents, 0);
            show (keyBoxes[(size_t) i].note, 0);
            setKeyBoxesShown (i, false);
            continue;
        }
        show (keyBoxes[(size_t) i].cents, scale.getCent (note));
        show (keyBoxes[(size_t) i].note, scale.getNote (note));
        if (i >= firstKeyBeyondLastNote)
            setKeyBoxesShown (i, true);
    }
}

void TuningEditComponent::setKeyBoxesShown (int keyIndex, bool shown)
{
    const auto colour = shown ? keyLayout[keyIndex].text : hiddenBoxText;
    for (auto* box : { &keyBoxes[(size_t) keyIndex].note, &keyBoxes[(size_t) keyIndex].cents })
    {
        box->setColour (juce::Slider::textBoxTextColourId, colour);
        box->setColour (juce::Slider::textBoxOutlineColourId, colour);
        box->setMouseInputEnabled (shown);
        box->setTextBoxIsEditable (shown);
    }
}

void TuningEditComponent::updatePageLabelColours()
{
    const bool scale = isTuneScaleSlotSelected();
    for (int page = 0; page < numPages; ++page)
        pageLabels[(size_t) page].setColour (juce::Label::textColourId,
                                             scale && page == getSelectedOctavePage() ? shownPageLabel : otherPageLabel);
}

//==============================================================================
int TuningEditComponent::getPageBase() const { return notesPerPage * getSelectedOctavePage(); }

void TuningEditComponent::storeCent (int value, int pageBase, int keyIndex)
{
    if (! isTuneScaleSlotSelected())
        editedOctave().setCent (value, keyIndex);
    else if (pageBase + keyIndex <= highestScaleNote)
        editedScale().setCent (value, pageBase + keyIndex);
}

void TuningEditComponent::storeNote (int value, int pageBase, int keyIndex)
{
    if (! isTuneScaleSlotSelected())
        editedOctave().setSemitone (value, keyIndex);
    else if (pageBase + keyIndex <= highestScaleNote)
        editedScale().setNote (value, pageBase + keyIndex);
    refreshPending = true;
}

void TuningEditComponent::commitTuningEdit (int value, int pageBase, int keyIndex)
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    std::unique_ptr<juce::UndoableAction> action;
    if (! isTuneScaleSlotSelected())
    {
        editedOctave().setSemitone (value, keyIndex);
        undoManager->beginNewTransaction ("PasteTuneOct");
        action = std::make_unique<r58417_action::SetTuneOctEditAction> (getSelectedTuneOctIndex());
    }
    else
    {
        if (pageBase + keyIndex > highestScaleNote)
        {
            refreshPending = true;
            return;
        }
        editedScale().setNote (value, pageBase + keyIndex);
        undoManager->beginNewTransaction ("PasteTuneScale");
        action = std::make_unique<r58417_action::SetTuneScaleEditAction> (getSelectedTuneScaleIndex());
    }
    // The action stores the buffer into the library slot (and sends it while the MICROTUNING tab
    // is shown); the undo manager's change then reloads the slot through dataChanged.
    undoManager->perform (action.release());
    refreshPending = true;
}

int TuningEditComponent::findKeyOfNoteBox (const juce::Component* box) const
{
    for (int i = 0; i < numKeys; ++i)
        if (box == &keyBoxes[(size_t) i].note)
            return i;
    return -1;
}

int TuningEditComponent::findKeyOfCentsBox (const juce::Component* box) const
{
    for (int i = 0; i < numKeys; ++i)
        if (box == &keyBoxes[(size_t) i].cents)
            return i;
    return -1;
}

void TuningEditComponent::sliderValueChanged (TuningEditor::Slider* box)
{
    const int base = getPageBase();
    if (const int key = findKeyOfCentsBox (box); key >= 0)
    {
        // The sign of the cents decides how the note is stored: the note is stored again.
        storeCent ((int) box->getValue(), base, key);
        storeNote ((int) keyBoxes[(size_t) key].note.getValue(), base, key);
    }
    else if (const int noteKey = findKeyOfNoteBox (box); noteKey >= 0)
    {
        storeNote ((int) box->getValue(), base, noteKey);
    }
}

void TuningEditComponent::sliderDragStarted (TuningEditor::Slider*)
{
    slotAtGestureStart = getSelectedSlot();
    if (isTuneScaleSlotSelected())
        editedScale().getEditData (bufferAtGestureStart.data());
    else
        editedOctave().getEditData (bufferAtGestureStart.data());
}

void TuningEditComponent::sliderDragEnded (TuningEditor::Slider* box)
{
    // A gesture that ends at the value it started from is no edit (a drag released where it was
    // pressed): what it stored on the way is taken back, since a refresh may write the buffer into
    // the library, and the live stores hold whole cents only.
    const bool changed = (int) box->getValue() != (int) box->getValueAtGestureStart();
    const int base = getPageBase();
    const int centsKey = findKeyOfCentsBox (box), noteKey = findKeyOfNoteBox (box);
    if (! changed && (centsKey >= 0 || noteKey >= 0) && slotAtGestureStart == getSelectedSlot())
    {
        if (isTuneScaleSlotSelected())
            editedScale().setEditData (bufferAtGestureStart.data());
        else
            editedOctave().setEditData (bufferAtGestureStart.data());
    }
    else if (changed && centsKey >= 0)
    {
        storeCent ((int) box->getValue(), base, centsKey);
        commitTuningEdit ((int) keyBoxes[(size_t) centsKey].note.getValue(), base, centsKey);
    }
    else if (changed && noteKey >= 0)
    {
        commitTuningEdit ((int) box->getValue(), base, noteKey);
    }

    if (refreshPending)
    {
        refreshPending = false;
        triggerAsyncUpdate();
    }
}

//==============================================================================
void TuningEditComponent::handleAsyncUpdate()
{
    for (auto& key : octaveKeys)
        key->repaint();
    refreshSliders();
    updatePageLabelColours();
    repaintOctaveGuides();
    if (storeEditOnRefresh)
        storeEditToTuningList();
}

void TuningEditComponent::repaintOctaveGuides()
{
    // The held pitch classes follow the slot and the page by themselves; a highlight already drawn
    // stays until its guide is painted again.
    for (auto& guide : octaveGuides)
        guide->repaint();
}

void TuningEditComponent::dataChanged() { selectSlot (getSelectedSlot()); }

void TuningEditComponent::kbdDisplayClicked (int)
{
    for (auto& key : octaveKeys)
        key->repaint();
    updateSliderRanges();
    refreshSliders();
    updatePageLabelColours();
    OctGuidDisplayComponent::clearAllNotes();
    repaintOctaveGuides();
}

void TuningEditComponent::noteStateChanged (int noteNumber)
{
    octaveGuides[(size_t) (((noteNumber % numKeys) + numKeys) % numKeys)]->repaint();
    noteGuides[(size_t) (noteNumber & highestScaleNote)]->repaint();
}

void TuningEditComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* tabBar = dynamic_cast<juce::TabbedButtonBar*> (source);
    if (tabBar == nullptr || tabBar->getCurrentTabIndex() != ui::SelectedTabStatus::microtuningTab)
        return; // the program list sets the flag again when its tab is shown

    TuningEditorState::clearProgramListPageActive();
    storeEditToTuningList(); // sends the edited tuning now that the tab is shown
    OctGuidDisplayComponent::clearAllNotes();
    KbdGuidDisplayComponent::clearAllNotes();
    repaintOctaveGuides();
    for (auto& guide : noteGuides)
        guide->repaint();
}

bool TuningEditComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! isShowing() || ! isTuneScaleSlotSelected())
        return false;
    if (key.getModifiers().withoutMouseButtons() != juce::ModifierKeys())
        return false;

    const int step = key.getKeyCode() == juce::KeyPress::leftKey ? -1 : key.getKeyCode() == juce::KeyPress::rightKey ? 1 : 0;
    if (step == 0)
        return false;

    const int page = getSelectedOctavePage();
    const int newPage = juce::jlimit (0, lastPage, page + step);
    setSelectedOctavePage (newPage);
    triggerAsyncUpdate();
    return newPage != page;
}

void TuningEditComponent::buttonClicked (juce::Button* button)
{
    if (button == &resetButton)
    {
        if (isTuneScaleSlotSelected())
            editedScale().initialize();
        else
            editedOctave().initialize();
        triggerAsyncUpdate();
        return;
    }

    for (int slot = 0; slot < (int) slotButtons.size(); ++slot)
        if (button == slotButtons[(size_t) slot].get())
            selectSlot (slot);
}

//==============================================================================
void TuningEditComponent::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImageWithin (backgroundPicture, backgroundArea.getX(), backgroundArea.getY(), backgroundArea.getWidth(),
                       backgroundArea.getHeight(), juce::RectanglePlacement::centred);
}

void TuningEditComponent::resized()
{
    receiveButton.setBounds (receiveButtonBounds);
    writeButton.setBounds (writeButtonBounds);
    resetButton.setBounds (resetButtonBounds);
    templateButton.setBounds (templateButtonBounds);

    for (int slot = 0; slot < (int) slotButtons.size(); ++slot)
    {
        const bool isScaleSlot = slot >= getFirstTuneScaleSlot();
        slotButtons[(size_t) slot]->setBounds (slotButtonX[slot % numSlotsPerKind], isScaleSlot ? scaleSlotButtonY : octaveSlotButtonY,
                                               slotButtonWidth, slotButtonHeight);
    }

    for (int key = 0; key < numKeys; ++key)
    {
        const auto& layout = keyLayout[key];
        keyBoxes[(size_t) key].note.setBounds (layout.noteBox.x, layout.noteBox.y, noteBoxWidth, noteBoxHeight);
        keyBoxes[(size_t) key].cents.setBounds (layout.centsBox.x, layout.centsBox.y, centsBoxWidth, centsBoxHeight);
    }

    for (int page = 0; page < numPages; ++page)
    {
        const int x = octaveKeyLeft + KbdDisplayComponent::width * page;
        pageLabels[(size_t) page].setBounds (x, pageLabelY, pageLabelWidth, pageLabelHeight);
        octaveKeys[(size_t) page]->setTopLeftPosition (x, octaveKeyY);
    }

    for (auto& guide : octaveGuides)
        guide->setTopLeftPosition (octaveGuidePosition);

    for (int note = 0; note < KbdGuidDisplayComponent::numNotes; ++note)
    {
        auto& guide = *noteGuides[(size_t) note];
        guide.setTopLeftPosition (octaveKeyLeft + KbdDisplayComponent::width * (note / notesPerPage), octaveKeyY);
        guide.toFront (false);
    }
}
