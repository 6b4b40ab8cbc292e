#include "ui/shared/GuideNoteTables.h"

#include "data/TuningEditorState.h"

std::array<bool, 128> KbdGuidNoteTable::noteOnFlags {};
std::array<bool, 12> OctGuidNoteTable::pitchClassFlags {};
OctGuidNoteTable::View OctGuidNoteTable::flagsView {};

void KbdGuidNoteTable::setNoteOn (int note) { noteOnFlags[(std::size_t) (note & 127)] = true; }
void KbdGuidNoteTable::setNoteOff (int note) { noteOnFlags[(std::size_t) (note & 127)] = false; }
void KbdGuidNoteTable::clearAllNotes() { noteOnFlags.fill (false); }
bool KbdGuidNoteTable::isNoteOn (int note) { return noteOnFlags[(std::size_t) (note & 127)]; }

OctGuidNoteTable::View OctGuidNoteTable::currentView()
{
    const bool scale = TuningEditorState::isTuneScaleSlotSelected();
    return { TuningEditorState::getSelectedSlot(), scale ? TuningEditorState::getSelectedOctavePage() : -1 };
}

void OctGuidNoteTable::followView()
{
    const auto view = currentView();
    if (view == flagsView)
        return;
    pitchClassFlags.fill (false);
    flagsView = view;
}

void OctGuidNoteTable::set (int note, bool held)
{
    followView();
    if (note < 0)
        return;
    if (TuningEditorState::isTuneScaleSlotSelected())
    {
        const int firstNote = 12 * TuningEditorState::getSelectedOctavePage();
        if (note < firstNote || note > firstNote + 11)
            return;
    }
    pitchClassFlags[(std::size_t) (note % 12)] = held;
}

void OctGuidNoteTable::setNoteOn (int note) { set (note, true); }
void OctGuidNoteTable::setNoteOff (int note) { set (note, false); }

void OctGuidNoteTable::clearAllNotes()
{
    followView();
    if (TuningEditorState::isTuneScaleSlotSelected())
        pitchClassFlags.fill (false);
}

bool OctGuidNoteTable::isPitchClassOn (int pitchClass)
{
    // Flags of another view count as cleared; reading changes nothing, so the guides may ask while they paint.
    return currentView() == flagsView && pitchClass >= 0 && pitchClass < 12 && pitchClassFlags[(std::size_t) pitchClass];
}
