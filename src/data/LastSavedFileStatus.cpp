/*
 * Remembers one file and announces changes asynchronously: setFile only requests an update, so
 * several quick changes can end in one pass with the last file.
 */
#include "data/LastSavedFileStatus.h"

namespace application
{
LastSavedFileStatus::LastSavedFileStatus() = default;
LastSavedFileStatus::~LastSavedFileStatus() = default;

void LastSavedFileStatus::setFile (const juce::File& newFile)
{
    if (newFile == file)
        return;
    file = newFile;
    triggerAsyncUpdate();
}

void LastSavedFileStatus::handleAsyncUpdate()
{
    // A copy, so a listener that calls setFile does not alter what the remaining listeners
    // receive.
    const auto current = file;
    callListeners ([&current] (LastSavedFileStatusListener& listener) { listener.lastSavedFileChanged (current); });
}
} // namespace application
