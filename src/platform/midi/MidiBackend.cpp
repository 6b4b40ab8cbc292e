/*
 * Reaches the shared back end through CurrentBackend: getCurrent passes a factory that makes an
 * AlsaMidiBackend, and setCurrent hands over the caller's choice.
 */
#include "platform/midi/MidiBackend.h"

#include "platform/midi/AlsaMidiBackend.h"
#include "platform/CurrentBackend.h"

namespace platform
{
MidiBackend::~MidiBackend() = default;

std::shared_ptr<MidiBackend> MidiBackend::getCurrent()
{
    return CurrentBackend<MidiBackend>::get ([] { return std::make_shared<AlsaMidiBackend>(); });
}

void MidiBackend::setCurrent (std::shared_ptr<MidiBackend> backend)
{
    CurrentBackend<MidiBackend>::set (std::move (backend));
}
} // namespace platform
