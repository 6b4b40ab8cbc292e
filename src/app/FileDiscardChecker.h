#pragma once

namespace application
{
// The question before unsaved edits of the library would be lost (Open, New, Quit, a dropped
// library, the older editor's import): Yes saves first, No discards, Cancel stays.
class FileDiscardChecker
{
public:
    virtual ~FileDiscardChecker() = default;

    // 0 to go on: the library is not edited, it was saved, or the user chose not to save.
    // 1 to stop: Cancel, Escape, the close button, no box because another modal dialog is open,
    // or a save that failed or whose chooser was cancelled. 2 for any other answer.
    int check();
};
} // namespace application
