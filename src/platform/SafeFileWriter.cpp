#include "platform/SafeFileWriter.h"


#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
const char* const SafeFileWriter::temporaryMarker = ".saving-";

namespace
{
// With Link::followed a symbolic link is saved through: the file it points to is replaced, the
// link stays.
juce::File resolveTarget (const juce::File& target, SafeFileWriter::Link link)
{
    if (link == SafeFileWriter::Link::followed && target.isSymbolicLink())
        return target.getLinkedTarget();

    return target;
}

juce::String temporaryPrefix (const juce::File& target)
{
    return "." + target.getFileName() + SafeFileWriter::temporaryMarker;
}

// The random part of a temporary name: the hexadecimal digits of a 64-bit number.
bool isRandomPart (const char* text)
{
    const auto length = std::strlen (text);
    if (length == 0 || length > 16)
        return false;
    for (const char* c = text; *c != 0; ++c)
        if (juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) *c) < 0)
            return false;
    return true;
}

// Removes the temporary files that earlier saves of this target left behind: regular files of the
// writer's own name pattern, older than a minute, whose writer's lock nobody holds. The lock is
// taken before the file goes, so a writer that is still at work keeps its file.
void removeStaleTemporaryFiles (const juce::File& target)
{
    const auto folder = target.getParentDirectory().getFullPathName();
    const auto prefix = temporaryPrefix (target).toStdString();
    const auto staleBefore = std::time (nullptr) - SafeFileWriter::staleTemporaryFileSeconds;

    DIR* directory = ::opendir (folder.toRawUTF8());
    if (directory == nullptr)
        return;

    while (const auto* entry = ::readdir (directory))
    {
        if (std::strncmp (entry->d_name, prefix.c_str(), prefix.size()) != 0 || ! isRandomPart (entry->d_name + prefix.size()))
            continue;

        const auto path = (folder + "/" + juce::String::fromUTF8 (entry->d_name)).toStdString();
        struct stat info {};
        if (::lstat (path.c_str(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_mtime > staleBefore)
            continue;

        const auto fd = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink (path.c_str());
        ::close (fd);
    }

    ::closedir (directory);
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
        temporary = target.getSiblingFile (temporaryPrefix (target) + juce::String::toHexString (random.nextInt64()));

        const auto fd = ::open (temporary.getFullPathName().toRawUTF8(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd >= 0)
        {
            // Held until the file is closed, so that no other save takes it for a leftover.
            ::flock (fd, LOCK_EX | LOCK_NB);
            return fd;
        }

        if (errno != EEXIST)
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

int SafeFileWriter::write (const juce::File& requestedTarget, const void* data, size_t numBytes, Link link)
{
    if (requestedTarget == juce::File())
        return cannotOpenFile; // no path at all: nothing may be written in some current folder

    const auto target = resolveTarget (requestedTarget, link);
    const auto targetPath = target.getFullPathName();

    struct stat existing {};
    bool targetExists = ::lstat (targetPath.toRawUTF8(), &existing) == 0;

    // A link to be replaced is no file whose permissions the new one keeps.
    if (targetExists && link == Link::replaced && S_ISLNK (existing.st_mode))
        targetExists = false;
    else if (targetExists && (! S_ISREG (existing.st_mode) || ::access (targetPath.toRawUTF8(), W_OK) != 0))
        return cannotReplaceExistingFile;

    removeStaleTemporaryFiles (target);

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

int SafeFileWriter::write (const juce::File& target, const juce::MemoryBlock& data, Link link)
{
    return write (target, data.getData(), data.getSize(), link);
}

int SafeFileWriter::writeText (const juce::File& target, const juce::String& text, Link link)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8(), link);
}
} // namespace platform
