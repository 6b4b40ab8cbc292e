#include "platform/clipboard/ClipboardBackend.h"

#include "platform/clipboard/MemoryClipboardBackend.h"
#include "platform/clipboard/X11ClipboardBackend.h"

#include <mutex>

namespace platform
{
namespace
{
std::mutex& currentMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ClipboardBackend>& currentBackend()
{
    static std::shared_ptr<ClipboardBackend> backend;
    return backend;
}
} // namespace

ClipboardBackend::~ClipboardBackend() = default;

std::shared_ptr<ClipboardBackend> ClipboardBackend::getCurrent()
{
    const std::lock_guard<std::mutex> lock (currentMutex());
    auto& backend = currentBackend();
    if (backend == nullptr)
    {
        if (auto x11 = X11ClipboardBackend::open())
            backend = std::move (x11);
        else
            backend = std::make_shared<MemoryClipboardBackend>();
    }
    return backend;
}

void ClipboardBackend::setCurrent (std::shared_ptr<ClipboardBackend> backend)
{
    const std::lock_guard<std::mutex> lock (currentMutex());
    currentBackend() = std::move (backend);
}
} // namespace platform
