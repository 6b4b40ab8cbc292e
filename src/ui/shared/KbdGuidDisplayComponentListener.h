#pragma once

// Told on the message thread that a received note was pressed or released, so that the tuning
// editor repaints the keyboard guides of that note.
class KbdGuidDisplayComponentListener
{
public:
    virtual ~KbdGuidDisplayComponentListener() = default;
    virtual void noteStateChanged (int noteNumber) = 0;
};
