#pragma once

#include <array>

// The held-note tables behind the keyboard guides: which of the 128 notes, and which of the 12
// pitch classes of the one-octave picture, the instrument is holding. The note reception sets
// and clears them; the guide components read them when they paint and forward their own static
// setNoteOn, setNoteOff and clearAllNotes here. Message thread only; nothing repaints by itself.
class KbdGuidNoteTable
{
public:
    static void setNoteOn (int note);  // the note's low seven bits
    static void setNoteOff (int note);
    static void clearAllNotes();
    static bool isNoteOn (int note);

    KbdGuidNoteTable() = delete;

private:
    static std::array<bool, 128> noteOnFlags;
};

// While a user scale is edited only notes of the page shown count; while a user octave is
// edited every note counts by its pitch class.
//
// The flags belong to the view they were set in: the slot, and the page of a user scale. Once the
// page has changed, the release of a note of the old page is no longer counted, so a flag carried
// over would stay lit for good; every change of slot or page therefore clears them, however the
// change was made.
class OctGuidNoteTable
{
public:
    static void setNoteOn (int note);
    static void setNoteOff (int note);
    static void clearAllNotes(); // does nothing while a user octave is edited
    static bool isPitchClassOn (int pitchClass);

    OctGuidNoteTable() = delete;

private:
    struct View
    {
        int slot = -1;
        int page = -1; // -1 while a user octave is edited: its notes count on every page

        bool operator== (const View& other) const { return slot == other.slot && page == other.page; }
    };

    static View currentView();
    static void followView();
    static void set (int note, bool held);

    static std::array<bool, 12> pitchClassFlags;
    static View flagsView;
};
