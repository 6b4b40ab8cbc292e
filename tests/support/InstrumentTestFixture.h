#pragma once

#include "support/EmulatedInstrument.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport
{
// Puts an emulated instrument on a fresh virtual MIDI back end, chosen as the current back end,
// and sets the device manager's family ID as start-up sets it.
void attachVirtualInstrument (std::shared_ptr<platform::VirtualMidiBackend>& backend,
                              std::unique_ptr<EmulatedInstrument>& instrument);

// Undoes attachVirtualInstrument, deleting the device manager before the instrument it talks to.
void detachVirtualInstrument (std::shared_ptr<platform::VirtualMidiBackend>& backend,
                              std::unique_ptr<EmulatedInstrument>& instrument);

// Sets the device manager to the instrument's port names instead of a device search and opens the
// ports, as start-up leaves them for the background senders and the exchanges; whether they opened.
bool openFixedPortsTo (const EmulatedInstrument& instrument);

// An emulated instrument on a fresh virtual MIDI back end, with the device manager's port
// object opened on it and the family ID set as start-up sets it.
class InstrumentTestFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<EmulatedInstrument> instrument;
};
} // namespace testsupport
