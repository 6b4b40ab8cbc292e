#include "midi/gui/MidiCommunicationManager.h"

#include "data/CHBWResource.h"
#include "midi/gui/MidiCommunicationDialog.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiCommunicationProcessFactory.h"

namespace r58417_midi
{
using Factory = MidiCommunicationProcessFactory;

MidiCommunicationManager::MidiCommunicationManager()
{
    // What the senders' threads reach exists before them, and the device manager, created
    // first, is deleted at shutdown after the senders have stopped.
    CHBWResource::getInstance();
    midi::MidiDeviceManager::getInstance();
    r58417_data::EditBufferSender::install (this);
}

MidiCommunicationManager::~MidiCommunicationManager()
{
    if (r58417_data::EditBufferSender::getInstalled() == this)
        r58417_data::EditBufferSender::install (nullptr);
    // The senders stop and wait for their threads as they are destroyed.
}

int MidiCommunicationManager::receiveLibrary (r58417_data::LibraryData& library)
{
    return runModalExchange (Factory::createReceiveLibraryProcess (library));
}

int MidiCommunicationManager::writeLibrary (r58417_data::LibraryData& library)
{
    return runModalExchange (Factory::createWriteLibraryProcess (library));
}

int MidiCommunicationManager::receiveSelectedPrograms (std::vector<int> programNumbers, r58417_data::LibraryData& library)
{
    return runModalExchange (Factory::createReceiveSelectedProgramProcess (programNumbers, library));
}

int MidiCommunicationManager::writeSelectedPrograms (std::vector<int> programNumbers, r58417_data::LibraryData& library)
{
    return runModalExchange (Factory::createWriteSelectedProgramProcess (programNumbers, library));
}

int MidiCommunicationManager::receiveTuneScale (const int& slot, r58417_data::TuneScaleData& scale)
{
    return runModalExchange (Factory::createReceiveTuneScaleProcess (slot, scale));
}

int MidiCommunicationManager::writeTuneScale (const int& slot, r58417_data::TuneScaleData& scale)
{
    return runModalExchange (Factory::createTransmitTuneScaleProcess (slot, scale));
}

int MidiCommunicationManager::receiveTuneOct (const int& slot, r58417_data::TuneOctData& octave)
{
    return runModalExchange (Factory::createReceiveTuneOctProcess (slot, octave));
}

int MidiCommunicationManager::writeTuneOct (const int& slot, r58417_data::TuneOctData& octave)
{
    return runModalExchange (Factory::createTransmitTuneOctProcess (slot, octave));
}

void MidiCommunicationManager::sendCurrentProgram (const r58417_data::ProgramData& program)
{
    if (! busy)
        programTransmitter.post (program);
}

void MidiCommunicationManager::sendCurrentTuneScale (const r58417_data::TuneScaleData& scale)
{
    if (! busy)
        tuneScaleTransmitter.post (scale);
}

void MidiCommunicationManager::sendCurrentTuneOct (const r58417_data::TuneOctData& octave)
{
    if (! busy)
        tuneOctTransmitter.post (octave);
}

void MidiCommunicationManager::setModalProcessRunner (ModalProcessRunner runner) { modalProcessRunner = std::move (runner); }

void MidiCommunicationManager::stopBackgroundSenders()
{
    // All three are asked first, so none takes a new item while another one is being waited for.
    programTransmitter.stop();
    tuneScaleTransmitter.stop();
    tuneOctTransmitter.stop();

    programTransmitter.waitUntilStopped();
    tuneScaleTransmitter.waitUntilStopped();
    tuneOctTransmitter.waitUntilStopped();
}

int MidiCommunicationManager::runModalExchange (std::unique_ptr<midi::MidiCommunicationProcess> process)
{
    // Two exchanges at once would take each other's replies; the modal loop normally keeps a
    // second one from being asked for.
    if (busy)
        return 1;

    busy = true;
    stopBackgroundSenders();

    const auto title = process->getTitle();
    const int result = modalProcessRunner != nullptr
                           ? modalProcessRunner (title, *process)
                           : midi::MidiCommunicationDialog::showModal (title, process.get(), false);

    process.reset();
    busy = false;
    return result == 0 ? 0 : 1;
}
} // namespace r58417_midi
