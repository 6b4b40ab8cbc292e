/*
 * A move-only holder in which a negative number means no descriptor; moves hand ownership over
 * through release(), and closing goes through reset().
 */
#pragma once

#include <unistd.h>
#include <utility>

namespace platform
{
// Owns one POSIX file descriptor and closes it when it goes.
class FileDescriptor
{
public:
    FileDescriptor() noexcept = default;
    explicit FileDescriptor (int fd) noexcept : descriptor (fd) {}
    ~FileDescriptor() { reset(); }

    FileDescriptor (FileDescriptor&& other) noexcept : descriptor (other.release()) {}
    FileDescriptor& operator= (FileDescriptor&& other) noexcept
    {
        // release() runs first, so in a self-move descriptor is already -1 and reset() stores the
        // same number back without closing it.
        reset (other.release());
        return *this;
    }
    FileDescriptor (const FileDescriptor&) = delete;
    FileDescriptor& operator= (const FileDescriptor&) = delete;

    int get() const noexcept { return descriptor; }
    bool isValid() const noexcept { return descriptor >= 0; }

    void reset (int fd = -1) noexcept
    {
        if (descriptor >= 0)
            ::close (descriptor);
        descriptor = fd;
    }

    int release() noexcept { return std::exchange (descriptor, -1); }

private:
    int descriptor = -1;
};
} // namespace platform
