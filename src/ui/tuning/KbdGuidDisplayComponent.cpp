#include "ui/tuning/KbdGuidDisplayComponent.h"

#include "ui/InterfacePictures.h"
#include "ui/shared/GuideNoteTables.h"

namespace
{
// Note 127 ends the last octave key, which stops at G: its mark has a picture of its own.
ui::InterfacePicture heldPictureOf (int note)
{
    return note == 127 ? ui::InterfacePicture::noteGuideHeld127 : ui::getNoteGuideHeldPicture (note % 12);
}
} // namespace

KbdGuidDisplayComponent::KbdGuidDisplayComponent (int noteNumber)
    : note (noteNumber & 127),
      idlePicture (ui::getInterfacePicture (ui::InterfacePicture::noteGuideIdle)),
      heldPicture (ui::getInterfacePicture (heldPictureOf (note)))
{
    setSize (width, height);
    setInterceptsMouseClicks (false, false); // presses reach the octave key below
}

void KbdGuidDisplayComponent::setNoteOn (int noteNumber) { KbdGuidNoteTable::setNoteOn (noteNumber); }
void KbdGuidDisplayComponent::setNoteOff (int noteNumber) { KbdGuidNoteTable::setNoteOff (noteNumber); }
void KbdGuidDisplayComponent::clearAllNotes() { KbdGuidNoteTable::clearAllNotes(); }
bool KbdGuidDisplayComponent::isNoteOn (int noteNumber) { return KbdGuidNoteTable::isNoteOn (noteNumber); }

void KbdGuidDisplayComponent::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (isNoteOn (note) ? heldPicture : idlePicture, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height));
}
