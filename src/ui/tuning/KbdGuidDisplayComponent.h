#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The note guide of one MIDI note: laid over the octave key of its octave, it marks its note while
// the instrument holds it. The twelve guides of an octave lie on top of each other and each draws
// only its own mark, so any chord shows. The held notes are process-wide; the note reception sets
// them and the tuning editor repaints the guides it is told about.
class KbdGuidDisplayComponent : public juce::Component
{
public:
    static constexpr int width = 42, height = 16;
    static constexpr int numNotes = 128;

    explicit KbdGuidDisplayComponent (int noteNumber);

    int getNoteNumber() const noexcept { return note; }

    // The held-note table of all guides (note & 127). Nothing repaints by itself.
    static void setNoteOn (int noteNumber);
    static void setNoteOff (int noteNumber);
    static void clearAllNotes();
    static bool isNoteOn (int noteNumber);

    void paint (juce::Graphics&) override;

private:
    const int note;
    const juce::Image idlePicture, heldPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KbdGuidDisplayComponent)
};
