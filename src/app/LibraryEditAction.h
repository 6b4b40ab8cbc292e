#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace r58417_action
{
// Base of the undoable edits of the open library: keeps the edited state that the edit saw, so that
// its undo gives the library's edited flag back. The flag follows the save point of
// application::DataEditStatus: after edit, save and undo the library differs from its file and
// shows as edited; after edit and undo on an unsaved library it shows as unedited again.
class LibraryEditAction : public juce::UndoableAction
{
protected:
    LibraryEditAction() = default;

    // Called at the end of perform, once the new content is written (a redo is a second perform).
    void notePerformed();
    // Called at the end of undo, once the saved content is back.
    void noteUndone();

private:
    juce::int64 generationBefore = 0;
    juce::int64 generationAfter = 0;
    bool performedBefore = false;
    bool savedEdited = false;
};
} // namespace r58417_action
