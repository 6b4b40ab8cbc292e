#include "ui/tuning/OctGuidDisplayComponent.h"

#include "ui/InterfacePictures.h"
#include "ui/shared/GuideNoteTables.h"

OctGuidDisplayComponent::OctGuidDisplayComponent (int pitchClassOfKey)
    : pitchClass (((pitchClassOfKey % 12) + 12) % 12),
      basePicture (ui::getInterfacePicture (ui::InterfacePicture::octaveGuideBase)),
      highlightPicture (ui::getInterfacePicture (ui::getOctaveGuideHighlightPicture (pitchClass)))
{
    setSize (width, height);
    setInterceptsMouseClicks (false, false); // a picture only; the value boxes lie above it
}

void OctGuidDisplayComponent::setNoteOn (int noteNumber) { OctGuidNoteTable::setNoteOn (noteNumber); }
void OctGuidDisplayComponent::setNoteOff (int noteNumber) { OctGuidNoteTable::setNoteOff (noteNumber); }
void OctGuidDisplayComponent::clearAllNotes() { OctGuidNoteTable::clearAllNotes(); }
bool OctGuidDisplayComponent::isPitchClassOn (int pitchClassToTest) { return OctGuidNoteTable::isPitchClassOn (pitchClassToTest); }

void OctGuidDisplayComponent::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (isPitchClassOn (pitchClass) ? highlightPicture : basePicture,
                 juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
}
