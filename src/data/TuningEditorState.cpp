/*
 * Keeps the tuning editor's selection in process-wide atomics, each read and written on its own.
 * One slot number covers both kinds of tuning, and the index getters split it at
 * firstTuneScaleSlot.
 */
#include "data/TuningEditorState.h"

#include <atomic>
#include <cstdint>

namespace
{
// Unsigned 8-bit like the editor's own fields. Atomic so that a reader on a sender thread is no race.
std::atomic<uint8_t> selectedSlot { TuningEditorState::firstTuneScaleSlot };
std::atomic<uint8_t> selectedOctavePage { TuningEditorState::initialOctavePage };
std::atomic<bool> programListPageActive { true };
} // namespace

int TuningEditorState::getSelectedSlot() { return selectedSlot.load(); }
// No range check: the cast keeps the low 8 bits, so -1 would be stored as 255 and read as scale
// index 249.
void TuningEditorState::setSelectedSlot (int slot) { selectedSlot = static_cast<uint8_t> (slot); }
bool TuningEditorState::isTuneScaleSlotSelected() { return getSelectedSlot() >= firstTuneScaleSlot; }

int TuningEditorState::getSelectedTuneScaleIndex()
{
    const int slot = getSelectedSlot();
    // Slot 8 gives index 2. A result of 0 can mean the first scale or an octave slot;
    // isTuneScaleSlotSelected tells them apart.
    return slot >= firstTuneScaleSlot ? slot - firstTuneScaleSlot : 0;
}

int TuningEditorState::getSelectedTuneOctIndex()
{
    const int slot = getSelectedSlot();
    return slot < firstTuneScaleSlot ? slot : 0;
}

int TuningEditorState::getSelectedOctavePage() { return selectedOctavePage.load(); }
void TuningEditorState::setSelectedOctavePage (int page) { selectedOctavePage = static_cast<uint8_t> (page); }

bool TuningEditorState::isProgramListPageActive() { return programListPageActive.load(); }
void TuningEditorState::setProgramListPageActive() { programListPageActive = true; }
void TuningEditorState::clearProgramListPageActive() { programListPageActive = false; }
