#pragma once

#include <memory>
#include <mutex>

namespace platform
{
// The process-wide back end of one kind (MIDI ports, clipboard): made on first use, or installed by
// a test before. Callers keep the shared pointer they were given, so replacing the back end never
// pulls it from under a user.
template <class Backend>
class CurrentBackend
{
public:
    template <class MakeDefault>
    static std::shared_ptr<Backend> get (MakeDefault&& makeDefault)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (current == nullptr)
            current = makeDefault();
        return current;
    }

    static void set (std::shared_ptr<Backend> backend)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        current = std::move (backend);
    }

private:
    static inline std::mutex mutex;
    static inline std::shared_ptr<Backend> current;
};
} // namespace platform
