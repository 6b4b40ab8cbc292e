#include "platform/SafeFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
const char* const SafeFileWriter::temporaryMarker = ".saving-";

namespace
{
// A symbolic link is saved through: the file it points to is replaced, the link stays.
juce::File resolveTarget (const juce::File& target)
{
    if (target.isSymbolicLink())
        return target.getLinkedTarget();

    return target;
}

bool writeAll (int fd, const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        const auto chunk = std::min (numBytes, (size_t) (1 << 20));
        const auto done = ::write (fd, data, chunk);

        if (done < 0 && errno == EINTR)
            continue;

        if (done <= 0)
            return false;

        data += done;
        numBytes -= (size_t) done;
    }

    return true;
}

// Opens a new file beside the target with a name nobody else uses. The mode 0666 lets the user's
// umask decide, as for any newly created file; an existing file's permissions are copied later.
int createTemporaryFile (const juce::File& target, juce::File& temporary)
{
    auto& random = juce::Random::getSystemRandom();

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        temporary = target.getSiblingFile ("." + target.getFileName() + SafeFileWriter::temporaryMarker
                                           + juce::String::toHexString (random.nextInt64()));

        const auto fd = ::open (temporary.getFullPathName().toRawUTF8(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0 || errno != EEXIST)
            return fd;
    }

    return -1;
}

void syncFolder (const juce::File& folder)
{
    const auto fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        ::fsync (fd); // durability of the rename; the file is complete whatever this returns
        ::close (fd);
    }
}
} // namespace

int SafeFileWriter::write (const juce::File& requestedTarget, const void* data, size_t numBytes)
{
    if (requestedTarget == juce::File())
        return cannotOpenFile; // no path at all: nothing may be written in some current folder

    const auto target = resolveTarget (requestedTarget);
    const auto targetPath = target.getFullPathName();

    struct stat existing {};
    const bool targetExists = ::lstat (targetPath.toRawUTF8(), &existing) == 0;

    if (targetExists && (! S_ISREG (existing.st_mode) || ::access (targetPath.toRawUTF8(), W_OK) != 0))
        return cannotReplaceExistingFile;

    juce::File temporary;
    const auto fd = createTemporaryFile (target, temporary);

    if (fd < 0)
        return cannotOpenFile;

    const auto temporaryPath = temporary.getFullPathName();
    bool ok = writeAll (fd, static_cast<const char*> (data), numBytes);

    if (ok && targetExists)
        ::fchmod (fd, existing.st_mode & 07777); // keep the user's permissions on the replaced file

    ok = (::fsync (fd) == 0) && ok;
    ok = (::close (fd) == 0) && ok;

    struct stat written {};
    ok = ok && ::stat (temporaryPath.toRawUTF8(), &written) == 0 && (size_t) written.st_size == numBytes;

    if (! ok)
    {
        ::unlink (temporaryPath.toRawUTF8());
        return cannotWriteData;
    }

    if (::rename (temporaryPath.toRawUTF8(), targetPath.toRawUTF8()) != 0)
    {
        ::unlink (temporaryPath.toRawUTF8());
        return cannotReplaceExistingFile;
    }

    syncFolder (target.getParentDirectory());
    return SafeFileWriter::written;
}

int SafeFileWriter::write (const juce::File& target, const juce::MemoryBlock& data)
{
    return write (target, data.getData(), data.getSize());
}

int SafeFileWriter::writeText (const juce::File& target, const juce::String& text)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

int SafeFileWriter::writeXml (const juce::File& target, const juce::XmlElement& element,
                              const juce::XmlElement::TextFormat& format)
{
    return writeText (target, element.toString (format));
}
} // namespace platform
