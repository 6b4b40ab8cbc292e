#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file-size limit for one block, as a full disk would: writes beyond the
// limit fail with EFBIG instead of raising SIGXFSZ. Works for root too, unlike a read-only folder.
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t maximumBytes)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limited = saved;
        limited.rlim_cur = maximumBytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};
