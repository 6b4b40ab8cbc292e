/*
 * Chooses the clipboard that callers share: X11 when it opens, otherwise process memory, unless a
 * back end was installed.
 */
#include "platform/clipboard/ClipboardBackend.h"

#include "platform/clipboard/MemoryClipboardBackend.h"
#include "platform/clipboard/X11ClipboardBackend.h"
#include "platform/CurrentBackend.h"

namespace platform
{
ClipboardBackend::~ClipboardBackend() = default;

std::shared_ptr<ClipboardBackend> ClipboardBackend::getCurrent()
{
    // The return type is spelled out because the two returns yield different pointer types, which
    // a lambda cannot deduce.
    return CurrentBackend<ClipboardBackend>::get ([]() -> std::shared_ptr<ClipboardBackend> {
        if (auto x11 = X11ClipboardBackend::open())
            return x11;
        return std::make_shared<MemoryClipboardBackend>();
    });
}

void ClipboardBackend::setCurrent (std::shared_ptr<ClipboardBackend> backend)
{
    CurrentBackend<ClipboardBackend>::set (std::move (backend));
}
} // namespace platform
