#include "platform/RegularFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
class ScopedDescriptor
{
public:
    explicit ScopedDescriptor (int descriptor) noexcept : fd (descriptor) {}
    ~ScopedDescriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    int get() const noexcept { return fd; }

private:
    int fd;
};
} // namespace

RegularFileRead readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& bytes)
{
    if (file == juce::File() || maxBytes < 0)
        return RegularFileRead::cannotOpen;

    // A look before opening, since opening some devices already does something.
    const auto path = file.getFullPathName();
    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return RegularFileRead::cannotOpen;
    if (info.st_size > maxBytes)
        return RegularFileRead::tooLarge;

    // Without blocking, and checked again once open: the path may have been replaced meanwhile.
    const ScopedDescriptor fd (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat (fd.get(), &info) != 0 || ! S_ISREG (info.st_mode))
        return RegularFileRead::cannotOpen;
    if (info.st_size > maxBytes)
        return RegularFileRead::tooLarge;

    // One byte more than the size tells whether the file grew while it was read.
    juce::MemoryBlock data ((size_t) info.st_size + 1);
    size_t used = 0;

    while ((juce::int64) used <= maxBytes)
    {
        if (used == data.getSize())
            data.setSize ((size_t) juce::jmin ((juce::int64) used * 2 + 65536, maxBytes + 1));

        const auto done = ::read (fd.get(), static_cast<char*> (data.getData()) + used, data.getSize() - used);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return RegularFileRead::cannotOpen;
        if (done == 0)
            break;
        used += (size_t) done;
    }

    if ((juce::int64) used > maxBytes)
        return RegularFileRead::tooLarge;

    data.setSize (used);
    bytes = std::move (data);
    return RegularFileRead::read;
}
} // namespace platform
