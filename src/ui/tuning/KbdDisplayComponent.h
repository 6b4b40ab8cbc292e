#pragma once

#include "data/DataChangeBroadcaster.h"
#include "data/ListenerHolder.h"
#include "data/ScopedObservation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Told, after an octave key was pressed, which key it was.
class KbdDisplayComponentListener
{
public:
    virtual ~KbdDisplayComponentListener() = default;
    virtual void kbdDisplayClicked (int index) = 0;
};

// One of the eleven octave keys under the tuning editor's keyboard: key i stands for the 12-note
// page of notes 12 i to 12 i + 11 (key 10 for notes 120 to 127). The page of the user scale being
// edited is drawn bright, every other key dimmed, and all of them while a user octave is edited.
// Pressing a key while a user scale is edited shows its page; in every case the listeners hear of
// the press a moment later.
class KbdDisplayComponent : public juce::Component,
                            public juce::DragAndDropTarget,
                            public data::DataChangeObserver,
                            private juce::AsyncUpdater,
                            public ListenerHolder<KbdDisplayComponentListener>
{
public:
    static constexpr int width = 42, height = 16;
    static constexpr int numKeys = 11;
    static constexpr float dimmedOpacity = (float) 0x60 / (float) 0xff;

    explicit KbdDisplayComponent (int octaveIndex);

    int getIndex() const noexcept { return index; }

    // Whether the key is drawn bright: it shows the page of the user scale being edited.
    bool isShownPage() const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;

    void dataChanged() override;

    // Nothing is ever dropped on a key.
    bool isInterestedInDragSource (const SourceDetails&) override { return false; }
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override {}

private:
    void handleAsyncUpdate() override;

    const int index;
    const juce::Image picture;
    data::ScopedObservation<data::DataChangeBroadcaster> dataObservation { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KbdDisplayComponent)
};
