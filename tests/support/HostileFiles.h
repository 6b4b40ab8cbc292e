#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

// Files that are no plain files, or are far too big, for the tests of the readers of user-chosen
// files: a named pipe, a sparse file and a file just above a size limit.
namespace testsupport
{
// A named pipe at that path (any file there is replaced); false when none can be made.
bool makeNamedPipe (const juce::File& file);

bool isNamedPipe (const juce::File& file);

// A file of that size whose bytes are all 0 and that takes no room on the disk; false when the
// file system cannot hold one.
bool makeSparseFile (const juce::File& file, juce::int64 size);

// Guards a test against a reader that waits on a named pipe for a writer that never comes: once
// the time limit has passed, it opens the pipe for writing and closes it again, so the reader
// sees the end of the data and the test goes on to fail instead of hanging. wasNeeded tells
// whether that happened.
class PipeWriterOfLastResort
{
public:
    explicit PipeWriterOfLastResort (const juce::File& pipe, int limitMilliseconds = 3000);
    ~PipeWriterOfLastResort();

    bool wasNeeded() const noexcept { return needed.load(); }

private:
    juce::File pipe;
    juce::WaitableEvent finished;
    std::atomic<bool> needed { false };
    std::thread thread;
};
} // namespace testsupport
