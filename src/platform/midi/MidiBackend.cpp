#include "platform/midi/MidiBackend.h"

#include "platform/midi/AlsaMidiBackend.h"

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

std::shared_ptr<MidiBackend>& currentBackend()
{
    static std::shared_ptr<MidiBackend> backend;
    return backend;
}
} // namespace

MidiBackend::~MidiBackend() = default;

std::shared_ptr<MidiBackend> MidiBackend::getCurrent()
{
    const std::lock_guard<std::mutex> lock (currentMutex());
    auto& backend = currentBackend();
    if (backend == nullptr)
        backend = std::make_shared<AlsaMidiBackend>();
    return backend;
}

void MidiBackend::setCurrent (std::shared_ptr<MidiBackend> backend)
{
    const std::lock_guard<std::mutex> lock (currentMutex());
    currentBackend() = std::move (backend);
}
} // namespace platform
