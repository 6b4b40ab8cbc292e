// Receiving and writing a whole library against an emulated instrument: one that answers at
// once (the goal: the 214-transaction receive well under 1 s, no fixed waits between
// transactions) and one paced at the DIN MIDI rate of 320 microseconds a byte (the goal: within
// 5 % of the wire time of the bytes exchanged, about 35 s). Reports the time per transaction.
#include "data/LibraryData.h"
#include "midi/MidiCommunicationProcessFactory.h"
#include "midi/MidiDeviceManager.h"
#include "support/EmulatedInstrument.h"

// The emulator lives with the test support, which the benchmarks do not link.
#include "support/EmulatedInstrument.cpp"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <memory>

namespace
{
using testsupport::EmulatedInstrument;

// Bytes on the wire in both directions for one exchange, from the instrument's log of requests
// and the lengths of their replies.
double wireBytes (const EmulatedInstrument& instrument)
{
    double bytes = 0;
    for (auto& entry : instrument.getLog())
    {
        bytes += (double) entry.bytes.size();
        // The instrument's answer to each request: a reply or dump, else an acknowledgement.
        using R = EmulatedInstrument::Request;
        const auto kind = entry.kind;
        bytes += kind == R::identity ? 15 : kind == R::programRequest ? 522 : kind == R::globalRequest ? 118
               : kind == R::scaleRequest ? 393 : kind == R::octaveRequest ? 45 : 8;
    }
    return bytes;
}

struct Rig
{
    explicit Rig (bool paced)
    {
        juce::MessageManager::getInstance();
        backend = std::make_shared<platform::VirtualMidiBackend>();
        platform::MidiBackend::setCurrent (backend);
        instrument = std::make_unique<EmulatedInstrument> (*backend);
        instrument->setPacedAtDinRate (paced);
        auto* manager = midi::MidiDeviceManager::getInstance();
        manager->setFamilyId (300);
        manager->getMidi().openInputByName (instrument->getPortName());
        manager->getMidi().openOutputByName (instrument->getPortName());
    }

    ~Rig()
    {
        delete midi::MidiDeviceManager::getInstanceWithoutCreating();
        instrument.reset();
        platform::MidiBackend::setCurrent (nullptr);
    }

    std::shared_ptr<platform::VirtualMidiBackend> backend;
    std::unique_ptr<EmulatedInstrument> instrument;
};

void runLibraryExchange (benchmark::State& state, bool write, bool paced)
{
    Rig rig (paced);
    r58417_data::LibraryData library;
    double transactions = 0, bytes = 0, seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.instrument->clearLog();
        auto process = write ? r58417_midi::MidiCommunicationProcessFactory::createWriteLibraryProcess (library)
                             : r58417_midi::MidiCommunicationProcessFactory::createReceiveLibraryProcess (library);
        if (process->execute() != 0)
            state.SkipWithError ("the exchange failed");
        transactions = (double) rig.instrument->getLog().size();
        bytes = wireBytes (*rig.instrument);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["transactions"] = transactions;
    const double wireSeconds = bytes * EmulatedInstrument::dinMicrosecondsPerByte * 1.0e-6;
    const double secondsPerExchange = seconds / (double) state.iterations();
    state.counters["per_transaction_us"] = secondsPerExchange / transactions * 1.0e6;
    state.counters["wire_s"] = wireSeconds;
    state.counters["over_wire_percent"] = (secondsPerExchange / wireSeconds - 1.0) * 100.0;
}

void receiveLibraryAtOnce (benchmark::State& state) { runLibraryExchange (state, false, false); }
void writeLibraryAtOnce (benchmark::State& state) { runLibraryExchange (state, true, false); }
void receiveLibraryAtDinRate (benchmark::State& state) { runLibraryExchange (state, false, true); }
void writeLibraryAtDinRate (benchmark::State& state) { runLibraryExchange (state, true, true); }
} // namespace

BENCHMARK (receiveLibraryAtOnce)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (writeLibraryAtOnce)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (receiveLibraryAtDinRate)->Unit (benchmark::kSecond)->UseRealTime()->Iterations (1);
BENCHMARK (writeLibraryAtDinRate)->Unit (benchmark::kSecond)->UseRealTime()->Iterations (1);

BENCHMARK_MAIN();
