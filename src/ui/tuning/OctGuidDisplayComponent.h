#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The octave guide of one pitch class: laid over the tuning editor's one-octave keyboard, it
// highlights its key while a note of that pitch class is held. The twelve guides lie on top of each
// other and each draws only its own key. While a user scale is edited only the notes of the page
// shown count; the held pitch classes are cleared whenever the slot or the page changes.
class OctGuidDisplayComponent : public juce::Component
{
public:
    static constexpr int width = 450, height = 186;
    static constexpr int numPitchClasses = 12;

    explicit OctGuidDisplayComponent (int pitchClassOfKey);

    int getPitchClass() const noexcept { return pitchClass; }

    // The held-pitch-class table of all guides. Nothing repaints by itself.
    static void setNoteOn (int noteNumber);
    static void setNoteOff (int noteNumber);
    static void clearAllNotes();
    static bool isPitchClassOn (int pitchClass);

    void paint (juce::Graphics&) override;

private:
    const int pitchClass;
    const juce::Image basePicture, highlightPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctGuidDisplayComponent)
};
