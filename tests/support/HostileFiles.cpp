#include "support/HostileFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport
{
bool makeNamedPipe (const juce::File& file)
{
    file.deleteFile();
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

bool isNamedPipe (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
}

bool makeSparseFile (const juce::File& file, juce::int64 size)
{
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool made = ::ftruncate (fd, (off_t) size) == 0;
    ::close (fd);
    return made;
}

PipeWriterOfLastResort::PipeWriterOfLastResort (const juce::File& pipeToWatch, int limitMilliseconds)
    : pipe (pipeToWatch)
{
    thread = std::thread ([this, limitMilliseconds] {
        if (finished.wait (limitMilliseconds))
            return;
        // A reader is stuck in opening the pipe: a writer that opens and closes it lets it go.
        // The open succeeds only while someone waits to read, so this repeats until the test ends.
        do
        {
            const auto fd = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                needed = true;
                ::close (fd);
            }
        } while (! finished.wait (100));
    });
}

PipeWriterOfLastResort::~PipeWriterOfLastResort()
{
    finished.signal();
    thread.join();
}
} // namespace testsupport
