#pragma once

namespace r58417_midi
{
// Result codes of every transaction and communication process; each has its message texts.
enum CommunicationResult
{
    communicationNoError = 0,
    communicationCanceled = 1,
    communicationFailedToOpenDialog = 2,
    communicationTimeout = 3,
    communicationTargetDevice = 4,
    communicationNakOnReceive = 5,
    communicationNakOnWrite = 6,
    communicationWriteError = 7,
    communicationMessageBroken = 8,
    numCommunicationResults = 9
};
} // namespace r58417_midi
