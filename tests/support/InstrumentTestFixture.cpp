#include "support/InstrumentTestFixture.h"

#include "midi/MidiDeviceManager.h"

namespace testsupport
{
void InstrumentTestFixture::SetUp()
{
    backend = std::make_shared<platform::VirtualMidiBackend>();
    platform::MidiBackend::setCurrent (backend);
    instrument = std::make_unique<EmulatedInstrument> (*backend);

    auto* manager = midi::MidiDeviceManager::getInstance();
    manager->setFamilyId (300);
    ASSERT_TRUE (manager->getMidi().openInputByName (instrument->getPortName()));
    ASSERT_TRUE (manager->getMidi().openOutputByName (instrument->getPortName()));
}

void InstrumentTestFixture::TearDown()
{
    delete midi::MidiDeviceManager::getInstanceWithoutCreating();
    instrument.reset();
    platform::MidiBackend::setCurrent (nullptr);
    backend.reset();
}
} // namespace testsupport
