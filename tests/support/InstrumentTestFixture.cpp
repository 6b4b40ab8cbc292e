/*
 * Builds and takes down the chain a MIDI test talks through: virtual back end, emulated
 * instrument, device manager. Attaching makes the back end current before it asks for the manager,
 * and detaching goes through the parts in reverse. The caller owns both pointers and passes the
 * same pair to each.
 */
#include "support/InstrumentTestFixture.h"

#include "midi/MidiDeviceManager.h"

namespace testsupport
{
void attachVirtualInstrument (std::shared_ptr<platform::VirtualMidiBackend>& backend,
                              std::unique_ptr<EmulatedInstrument>& instrument)
{
    backend = std::make_shared<platform::VirtualMidiBackend>();
    platform::MidiBackend::setCurrent (backend);
    instrument = std::make_unique<EmulatedInstrument> (*backend);
    midi::MidiDeviceManager::getInstance()->setFamilyId (300);
}

void detachVirtualInstrument (std::shared_ptr<platform::VirtualMidiBackend>& backend,
                              std::unique_ptr<EmulatedInstrument>& instrument)
{
    // The hook is emptied first, so that nothing of the test is called through it during the steps
    // below.
    if (instrument != nullptr)
        instrument->setHook ({});
    delete midi::MidiDeviceManager::getInstanceWithoutCreating();
    instrument.reset();
    platform::MidiBackend::setCurrent (nullptr);
    backend.reset();
}

bool openFixedPortsTo (const EmulatedInstrument& instrument)
{
    auto* devices = midi::MidiDeviceManager::getInstance();
    // The search is switched off and both names are set before openPorts, which then works with
    // these settings.
    devices->setAutoScan (false);
    devices->setInputPortName (instrument.getPortName());
    devices->setOutputPortName (instrument.getPortName());
    return devices->openPorts();
}

void InstrumentTestFixture::SetUp()
{
    attachVirtualInstrument (backend, instrument);

    auto* manager = midi::MidiDeviceManager::getInstance();
    // The ports are opened directly on the port object here, without storing port names in the
    // manager.
    ASSERT_TRUE (manager->getMidi().openInputByName (instrument->getPortName()));
    ASSERT_TRUE (manager->getMidi().openOutputByName (instrument->getPortName()));
}

void InstrumentTestFixture::TearDown()
{
    detachVirtualInstrument (backend, instrument);
}
} // namespace testsupport
