#pragma once

#include "data/DataChangeBroadcaster.h"
#include "data/TuneScaleData.h"
#include "data/ScopedObservation.h"
#include "midi/gui/MidiNoteReceiveTask.h"
#include "ui/shared/DefaultLookAndFeel.h"
#include "ui/shared/ImageTextButton.h"
#include "ui/shared/KbdGuidDisplayComponentListener.h"
#include "ui/tuning/KbdDisplayComponent.h"
#include "ui/tuning/KbdGuidDisplayComponent.h"
#include "ui/tuning/OctGuidDisplayComponent.h"
#include "ui/tuning/TuningEditorSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The micro-tuning editor of the MICROTUNING tab. It edits one of the twelve user tunings of the
// open library note by note: a user octave (12 semitones and cents) or a user scale (128 note
// numbers and cents, shown one page of twelve notes at a time). Each key of the one-octave keyboard
// picture carries a note box and a cents box above it; a drag, a wheel step or a typed entry edits
// the tuning being edited live, and the end of the gesture records one undoable edit. Eleven octave
// keys below the keyboard choose the page, and the guides light up the notes the instrument plays.
//
// The edited slot and the page are process-wide (TuningEditorState); the data, file and command
// code read them through the static accessors here.
//
// A refresh sets the boxes from the edit buffer without telling the editor: only the user's own
// edits change the buffer, so viewing a page keeps fractions finer than a cent as they are.
class TuningEditComponent : public juce::Component,
                            public KbdDisplayComponentListener,
                            private juce::AsyncUpdater,
                            public data::DataChangeObserver,
                            public KbdGuidDisplayComponentListener,
                            public TuningEditor::Slider::Listener,
                            public juce::ChangeListener,
                            public juce::KeyListener,
                            public juce::Button::Listener
{
public:
    static constexpr int numKeys = 12;
    static constexpr int numSlotsPerKind = 6;
    static constexpr int numPages = KbdDisplayComponent::numKeys;
    static constexpr int lastPage = numPages - 1;

    TuningEditComponent();
    ~TuningEditComponent() override;

    //==============================================================================
    // The shared slot and page (message thread).

    static int getSelectedSlot();
    static int getFirstTuneScaleSlot();
    static bool isTuneScaleSlotSelected();
    static int getSelectedTuneScaleIndex();
    static int getSelectedTuneOctIndex();
    static int getSelectedOctavePage();
    static void setSelectedOctavePage (int page);

    // Stores the slot and loads that user tuning of the library into its edit buffer (which sends it
    // while the MICROTUNING tab is shown); a slot above 11 is stored and loads nothing.
    static void setSelectedSlot (int slot);

    // Stores the edit buffer into its library slot (and sends it while the MICROTUNING tab is shown).
    static void storeEditToTuningList();

    //==============================================================================
    void selectSlot (int slot);
    void updateSliderRanges();
    void updateSlotButtonImages();
    void refreshSliders();
    void updatePageLabelColours();

    // The value of a box (truncated), the first note of the page and the key.
    void storeCent (int value, int pageBase, int keyIndex);
    void storeNote (int value, int pageBase, int keyIndex);
    void commitTuningEdit (int value, int pageBase, int keyIndex);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    // The main tab bar: showing the MICROTUNING tab sends the edited tuning to the instrument.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    // Undo, redo, load or receive: the edit buffer is reloaded from the library.
    void dataChanged() override;
    void kbdDisplayClicked (int index) override;
    void noteStateChanged (int noteNumber) override;
    void sliderValueChanged (TuningEditor::Slider*) override;
    void sliderDragStarted (TuningEditor::Slider*) override;
    void sliderDragEnded (TuningEditor::Slider*) override;

    // The editor listens to its own key presses (those travelling through it from the focused
    // child): left and right arrow turn the page of a user scale. A key is reported as used only
    // when it moved the page, so every other key goes on to the window's shortcuts.
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    void buttonClicked (juce::Button*) override;

private:
    // The refresh: the octave keys, the boxes and the page labels show the edit buffer again.
    void handleAsyncUpdate() override;

    struct KeyBoxes
    {
        TuningEditor::Slider note, cents;
    };

    // The page labels draw in their own font, not in the look-and-feel's label font.
    struct PageLabelLookAndFeel : public r58417_ui::DefaultLookAndFeel
    {
        juce::Font getLabelFont (juce::Label& label) override { return label.getFont(); }
    };

    int findKeyOfNoteBox (const juce::Component*) const;
    int findKeyOfCentsBox (const juce::Component*) const;
    int getPageBase() const;
    void setKeyBoxesShown (int keyIndex, bool shown);
    void repaintOctaveGuides();

    // Declared first: it is deleted after the children.
    std::unique_ptr<r58417_midi::NoteOnOffReceiver> noteReceiver;

    ui::ImageTextButton writeButton { "WRITE" }, receiveButton { "RECEIVE" }, resetButton { "INITIALIZE" },
        templateButton { "TEMPLATE" };
    // Index = slot: user octaves 1 to 6 (slots 0 to 5), then user scales 1 to 6 (slots 6 to 11).
    std::array<std::unique_ptr<ui::ImageTextButton>, 2 * numSlotsPerKind> slotButtons;
    std::array<KeyBoxes, numKeys> keyBoxes;
    PageLabelLookAndFeel pageLabelLookAndFeel;
    std::array<juce::Label, numPages> pageLabels;
    std::array<std::unique_ptr<KbdDisplayComponent>, numPages> octaveKeys;
    std::array<std::unique_ptr<OctGuidDisplayComponent>, numKeys> octaveGuides;
    std::array<std::unique_ptr<KbdGuidDisplayComponent>, KbdGuidDisplayComponent::numNotes> noteGuides;
    juce::Image backgroundPicture;

    // Set by every slot selection (the reload on a data change included) and never cleared: from
    // then on every refresh writes the edit buffer back into its library slot.
    bool storeEditOnRefresh = false;
    // A live store or a commit since the end of the last gesture: the gesture's end refreshes.
    bool refreshPending = false;
    // The edit buffer as the latest gesture found it, and its slot: a gesture that ends where it
    // started puts it back, so that its live stores (whole cents) are not written back later.
    std::array<juce::uint8, r58417_data::tuneScaleBinarySize> bufferAtGestureStart {};
    int slotAtGestureStart = -1;

    data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TuningEditComponent)
};
