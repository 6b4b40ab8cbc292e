/*
 * Runs each kind of MIDI exchange against an emulated instrument and compares the outcome with
 * what the instrument holds. Receivers fetch a record and are checked against the emulator's
 * memory; transmitters send a record and the emulator's memory is checked afterwards. Faults and
 * hooks set on the instrument before a request shape its reply, which covers refusals, wrong
 * lengths, noise, stray dumps and silence. The helpers at the top build patterned records and
 * flatten them to byte vectors, so that a comparison covers the whole binary content.
 */
#include "midi/CommunicationResult.h"
#include "midi/DeviceInquiry.h"
#include "midi/MidiDataReceivers.h"
#include "midi/MidiDataTransmitters.h"
#include "midi/MidiDeviceManager.h"
#include "support/InstrumentTestFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <thread>

using namespace r58417_midi;
using testsupport::EmulatedInstrument;
using Request = EmulatedInstrument::Request;
using Bytes = std::vector<std::uint8_t>;

namespace
{
CHBWMidi& port()
{
    return midi::MidiDeviceManager::getInstance()->getMidi();
}

// Calls the given const getter through a member pointer and copies size bytes from the result. The
// size is not checked, so it must not exceed what the getter's buffer holds.
template <typename Record>
Bytes bytesOf (const Record& record, const std::uint8_t* (Record::*binary)() const, size_t size)
{
    const auto* data = (record.*binary)();
    return Bytes (data, data + size);
}

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (data, data + block.getSize());
}

Bytes programBytes (const r58417_data::ProgramData& p) { return bytesOf (p, &r58417_data::ProgramData::getProgramBinary, 448); }
Bytes scaleBytes (const r58417_data::TuneScaleData& s) { return bytesOf (s, &r58417_data::TuneScaleData::getTuneScaleBinary, 384); }
Bytes octaveBytes (const r58417_data::TuneOctData& o) { return bytesOf (o, &r58417_data::TuneOctData::getTuneOctBinary, 36); }

// Fills all 448 bytes with a pattern that wraps at 256: with seed 3, byte 8 is 251 and byte 9 is
// 282 - 256 = 26. Values above 127 occur, so the transfer has to preserve the top bit. The digest
// is updated last because the bytes are written directly into the buffer.
r58417_data::ProgramData makeProgram (int seed)
{
    r58417_data::ProgramData program;
    for (int i = 0; i < 448; ++i)
        program.getProgramBinary()[i] = (std::uint8_t) (i * 31 + seed);
    program.updateDigest();
    return program;
}

// Keeps each byte within 7 bits, because scale data is sent masked to 7 bits and a larger value
// would not come back equal. With seed 4, byte 42 is 130 & 0x7f = 2.
r58417_data::TuneScaleData makeScale (int seed)
{
    r58417_data::TuneScaleData scale;
    for (int i = 0; i < 384; ++i)
        scale.getTuneScaleBinary()[i] = (std::uint8_t) ((i * 3 + seed) & 0x7f);
    scale.updateDigest();
    return scale;
}

// Uses the same 7-bit limit as makeScale, for the same reason.
r58417_data::TuneOctData makeOctave (int seed)
{
    r58417_data::TuneOctData octave;
    for (int i = 0; i < 36; ++i)
        octave.getTuneOctBinary()[i] = (std::uint8_t) ((i * 5 + seed) & 0x7f);
    octave.updateDigest();
    return octave;
}

// Reads the CPU time of the calling thread alone, so both readings of a measurement must be taken
// on the thread being measured. Time spent asleep does not count.
double threadCpuMilliseconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}
} // namespace

class MidiTransactionTest : public testsupport::InstrumentTestFixture
{
};

TEST_F (MidiTransactionTest, EveryTransactionAgainstTheInstrumentOnChannelFive)
{
    instrument->setDeviceId (5);
    // Gives the instrument known contents, so that the comparisons below are made against
    // patterned data.
    instrument->fillWithPattern (11);

    DeviceInquiry inquiry (port());
    ASSERT_EQ (inquiry.execute(), communicationNoError);
    // The channel found by the inquiry is passed to each later transaction, as it would be in real
    // use.
    const int channel = inquiry.getDeviceChannel();
    ASSERT_EQ (channel, 5);

    ProgramDataReceiver programReceiver (port(), channel);
    // These are the ends of the range and the two numbers around the 7-bit boundary. 127 fits in
    // one data byte, while 128 needs the second one (low part 0, high part 1).
    for (int number : { 0, 127, 128, 199 })
    {
        ASSERT_EQ (programReceiver.execute (number), communicationNoError) << number;
        EXPECT_EQ (programBytes (programReceiver.getProgramData()), instrument->getProgram (number)) << number;
    }

    GlobalDataReceiver globalReceiver (port(), channel);
    ASSERT_EQ (globalReceiver.execute(), communicationNoError);
    EXPECT_EQ (bytesOf (globalReceiver.getGlobalData()), instrument->getGlobal());

    TuneScaleDataReceiver scaleReceiver (port(), channel);
    TuneOctDataReceiver octaveReceiver (port(), channel);
    // Slots 0 and 5 are the first and last of the six.
    for (int slot : { 0, 5 })
    {
        ASSERT_EQ (scaleReceiver.execute (slot), communicationNoError);
        EXPECT_EQ (scaleBytes (scaleReceiver.getTuneScaleData()), instrument->getScale (slot));
        ASSERT_EQ (octaveReceiver.execute (slot), communicationNoError);
        EXPECT_EQ (octaveBytes (octaveReceiver.getTuneOctData()), instrument->getOctave (slot));
    }

    const auto program = makeProgram (3);
    const auto scale = makeScale (4);
    const auto octave = makeOctave (5);
    // The values run from 100 to 195 and pass 127 from index 28 on, so the global dump must carry
    // top bits through the 7-bit packing.
    juce::MemoryBlock global (96, true);
    for (int i = 0; i < 96; ++i)
        global[i] = (char) (i + 100);

    // Each write is followed by a look into the instrument's memory, because a good result code
    // alone would not show that the right bytes reached the right place.
    EXPECT_EQ (ProgramDataTransmitter (port(), channel).execute (150, program), communicationNoError);
    EXPECT_EQ (instrument->getProgram (150), programBytes (program));
    EXPECT_EQ (GlobalDataTransmitter (port(), channel).execute (global), communicationNoError);
    EXPECT_EQ (instrument->getGlobal(), bytesOf (global));
    EXPECT_EQ (TuneScaleDataTransmitter (port(), channel).execute (3, scale), communicationNoError);
    EXPECT_EQ (instrument->getScale (3), scaleBytes (scale));
    EXPECT_EQ (TuneOctDataTransmitter (port(), channel).execute (2, octave), communicationNoError);
    EXPECT_EQ (instrument->getOctave (2), octaveBytes (octave));
    // The three current transmitters take no number or slot; their data is looked for in the edit
    // buffers instead of the stored memories.
    EXPECT_EQ (CurrentProgramTransmitter (port(), channel).execute (program), communicationNoError);
    EXPECT_EQ (instrument->getEditProgram(), programBytes (program));
    EXPECT_EQ (CurrentTuneScaleTransmitter (port(), channel).execute (scale), communicationNoError);
    EXPECT_EQ (instrument->getEditScale(), scaleBytes (scale));
    EXPECT_EQ (CurrentTuneOctTransmitter (port(), channel).execute (octave), communicationNoError);
    EXPECT_EQ (instrument->getEditOctave(), octaveBytes (octave));
}

TEST_F (MidiTransactionTest, ResultCodesOfFaultyReplies)
{
    using Fault = EmulatedInstrument::Fault;
    // One row pairs the request kind that gets the fault with the transaction that provokes it and
    // the result code it must return.
    struct Case
    {
        const char* name;
        Request kind;
        Fault fault;
        std::function<int()> run;
        int expected;
    };

    // The lambdas below capture these records by reference, so they must stay alive until the last
    // case has run.
    const auto program = makeProgram (1);
    const auto scale = makeScale (1);
    const auto octave = makeOctave (1);
    juce::MemoryBlock global (96, true);

    Fault nak;
    nak.nak = true;
    Fault broken;
    broken.broken = true;
    Fault wrongMaker;
    wrongMaker.wrongMaker = true;
    Fault wrongFamily;
    wrongFamily.wrongFamily = true;

    // A refusal gives 5 when data was requested and 6 when data was sent. A dump of the wrong
    // length gives 8, even as the answer to a scale write. An identity reply that does not match
    // in maker or family gives 4.
    const std::vector<Case> cases {
        { "NAK to a program request", Request::programRequest, nak, [] { return ProgramDataReceiver (port(), 0).execute (4); }, 5 },
        { "NAK to a global request", Request::globalRequest, nak, [] { return GlobalDataReceiver (port(), 0).execute(); }, 5 },
        { "NAK to a scale request", Request::scaleRequest, nak, [] { return TuneScaleDataReceiver (port(), 0).execute (1); }, 5 },
        { "NAK to an octave request", Request::octaveRequest, nak, [] { return TuneOctDataReceiver (port(), 0).execute (1); }, 5 },
        { "NAK to a program dump", Request::programDump, nak, [&] { return ProgramDataTransmitter (port(), 0).execute (4, program); }, 6 },
        { "NAK to a global dump", Request::globalDump, nak, [&] { return GlobalDataTransmitter (port(), 0).execute (global); }, 6 },
        { "NAK to a scale dump", Request::scaleDump, nak, [&] { return TuneScaleDataTransmitter (port(), 0).execute (3, scale); }, 6 },
        { "NAK to an octave dump", Request::octaveDump, nak, [&] { return TuneOctDataTransmitter (port(), 0).execute (3, octave); }, 6 },
        { "NAK to the current program", Request::currentProgramDump, nak, [&] { return CurrentProgramTransmitter (port(), 0).execute (program); }, 6 },
        { "NAK to the current scale", Request::currentScaleDump, nak, [&] { return CurrentTuneScaleTransmitter (port(), 0).execute (scale); }, 6 },
        { "NAK to the current octave", Request::currentOctDump, nak, [&] { return CurrentTuneOctTransmitter (port(), 0).execute (octave); }, 6 },
        { "short program dump", Request::programRequest, broken, [] { return ProgramDataReceiver (port(), 0).execute (4); }, 8 },
        { "short global dump", Request::globalRequest, broken, [] { return GlobalDataReceiver (port(), 0).execute(); }, 8 },
        { "300-byte scale dump to a request", Request::scaleRequest, broken, [] { return TuneScaleDataReceiver (port(), 0).execute (1); }, 8 },
        { "300-byte scale dump to a write", Request::scaleDump, broken, [&] { return TuneScaleDataTransmitter (port(), 0).execute (1, scale); }, 8 },
        { "short octave dump", Request::octaveRequest, broken, [] { return TuneOctDataReceiver (port(), 0).execute (1); }, 8 },
        { "identity from another maker", Request::identity, wrongMaker, [] { return DeviceInquiry (port()).execute(); }, 4 },
        { "identity of another family", Request::identity, wrongFamily, [] { return DeviceInquiry (port()).execute(); }, 4 },
    };

    for (const auto& c : cases)
    {
        // Removes the fault of the previous row, so that a case is affected by its own fault
        // alone.
        instrument->clearFaults();
        // Works on a copy because the table is const. The length applies to the scale rows only,
        // and has no effect on the outcome of those that carry a NAK.
        auto fault = c.fault;
        if (c.kind == Request::scaleRequest || c.kind == Request::scaleDump)
            fault.brokenLength = 300;
        instrument->setFault (c.kind, fault);
        EXPECT_EQ (c.run(), c.expected) << c.name;
    }
}

TEST_F (MidiTransactionTest, DeviceIdThirteenGivesChannelThreeForWhatFollows)
{
    // Only the low nibble counts as the channel: 0x13 & 0x0f = 3.
    instrument->setDeviceId (0x13);
    DeviceInquiry inquiry (port());
    ASSERT_EQ (inquiry.execute(), communicationNoError);
    ASSERT_EQ (inquiry.getDeviceChannel(), 3);

    // The instrument listens on channel 3 only, so the request must carry it.
    ProgramDataReceiver receiver (port(), inquiry.getDeviceChannel());
    ASSERT_EQ (receiver.execute (9), communicationNoError);
    EXPECT_EQ (programBytes (receiver.getProgramData()), instrument->getProgram (9));
    // The third byte of a request is 0x30 combined with the channel, so channel 3 gives 0x33. The
    // last log entry is the program request just made.
    EXPECT_EQ (instrument->getLog().back().bytes[2], 0x33);
}

TEST_F (MidiTransactionTest, NoiseSplitPacketsAndDuplicatesAreSeenThrough)
{
    EmulatedInstrument::Fault fault;
    // The flags are combined, so one reply is surrounded by all four kinds of unrelated traffic.
    fault.noise = EmulatedInstrument::unrelatedAck | EmulatedInstrument::otherMaker
                  | EmulatedInstrument::activeSensing | EmulatedInstrument::note;
    fault.duplicate = true;

    // The same exchange is repeated with different packet sizes, so that message boundaries and
    // packet boundaries fall in different places.
    for (int packetSize : { 1, 3, 7, 64, 0 })
    {
        fault.packetSize = packetSize;
        instrument->setFault (Request::programRequest, fault);
        instrument->setFault (Request::scaleRequest, fault);

        // Each duplicate is still queued when the next request goes out; it answers another
        // number and must not be taken for the reply.
        ProgramDataReceiver receiver (port(), 0);
        for (int number = 10; number < 13; ++number)
        {
            ASSERT_EQ (receiver.execute (number), communicationNoError) << packetSize;
            EXPECT_EQ (programBytes (receiver.getProgramData()), instrument->getProgram (number)) << packetSize;
        }

        TuneScaleDataReceiver scaleReceiver (port(), 0);
        // Consecutive slots do for scales what consecutive numbers do for programs: a leftover
        // copy of slot 0 must not satisfy the request for slot 1.
        for (int slot = 0; slot < 3; ++slot)
        {
            ASSERT_EQ (scaleReceiver.execute (slot), communicationNoError) << packetSize;
            EXPECT_EQ (scaleBytes (scaleReceiver.getTuneScaleData()), instrument->getScale (slot)) << packetSize;
        }
    }
}

TEST_F (MidiTransactionTest, DumpForAnotherNumberIsIgnoredAndTheWaitGoesOn)
{
    // The instrument first sends an answer to another request (as a late reply would arrive).
    instrument->setHook ([this] (Request kind, int number, const Bytes&) {
        // The stray dump always has a different number from the request: 39 comes before 40, and a
        // request for 0 gets 1, as there is no program -1.
        if (kind == Request::programRequest)
            instrument->emitRaw (instrument->makeProgramDump (number == 0 ? 1 : number - 1));
        // The remainder keeps the stray slot within 0 to 5, so a request for 5 would get 0. Here
        // slot 3 arrives before slot 2.
        if (kind == Request::octaveRequest)
            instrument->emitRaw (instrument->makeOctaveDump ((number + 1) % 6));
    });

    ProgramDataReceiver receiver (port(), 0);
    ASSERT_EQ (receiver.execute (40), communicationNoError);
    EXPECT_EQ (programBytes (receiver.getProgramData()), instrument->getProgram (40));

    TuneOctDataReceiver octaveReceiver (port(), 0);
    ASSERT_EQ (octaveReceiver.execute (2), communicationNoError);
    EXPECT_EQ (octaveBytes (octaveReceiver.getTuneOctData()), instrument->getOctave (2));
}

// Four transactions run into their time limits on separate threads, which keeps the test near the
// length of the longest wait instead of their sum. A fifth then reuses the receiver of program 3
// to pick up the delayed reply.
TEST_F (MidiTransactionTest, TimeOutsSideBySideUseNoCpuAndALateReplyAnswersTheNextWait)
{
    EmulatedInstrument::Fault silent;
    silent.silent = true;
    for (auto kind : { Request::identity, Request::programDump, Request::currentScaleDump })
        instrument->setFault (kind, silent);

    // Program 3 is answered 300 ms after its receiver gave up.
    EmulatedInstrument::Fault late;
    // The reply comes 300 ms after the 5000 ms limit of a receive. The delay holds for program 3
    // alone.
    late.delayMilliseconds = 5300;
    late.onlyForNumber = 3;
    instrument->setFault (Request::programRequest, late);
    // Saved before the threads start, because program 3 is overwritten in the instrument after the
    // first wait.
    const auto firstProgram3 = instrument->getProgram (3);

    struct Measured
    {
        // The start value -1 differs from the expected codes, so a transaction that never stored a
        // result would be noticed.
        int result = -1;
        double elapsed = 0, cpu = 0;
    };

    // Starts the transaction on a new thread and returns that thread. The function is captured by
    // value because the parameter is gone once measure returns. The Measured object is captured by
    // reference, so it must outlive the thread and may be read only after the join.
    auto measure = [] (Measured& m, std::function<int()> transaction) {
        return std::thread ([&m, transaction] {
            const auto cpuStart = threadCpuMilliseconds();
            const auto start = juce::Time::getMillisecondCounterHiRes();
            m.result = transaction();
            m.elapsed = juce::Time::getMillisecondCounterHiRes() - start;
            m.cpu = threadCpuMilliseconds() - cpuStart;
        });
    };

    const auto program = makeProgram (2);
    const auto scale = makeScale (2);
    Measured inquiry, receive, write, current, lateAnswer;
    // Both waits for program 3 use this one receiver, since the late reply is expected to reach
    // its second wait.
    ProgramDataReceiver lateReceiver (port(), 0);

    std::vector<std::thread> threads;
    threads.push_back (measure (inquiry, [] { return DeviceInquiry (port()).execute(); }));
    threads.push_back (measure (write, [&] { return ProgramDataTransmitter (port(), 0).execute (8, program); }));
    threads.push_back (measure (current, [&] { return CurrentTuneScaleTransmitter (port(), 0).execute (scale); }));
    threads.push_back (measure (receive, [&] {
        const auto result = lateReceiver.execute (3);
        // What the instrument holds now is not what its late reply carries.
        instrument->setProgram (3, instrument->getProgram (4));
        return result;
    }));
    // Index 3 is the receive thread. It must have finished before the next line starts a second
    // execute on the same receiver, and by then it has also replaced program 3 in the instrument.
    threads[3].join();
    threads.push_back (measure (lateAnswer, [&] { return lateReceiver.execute (3); }));
    // The receive thread has already been joined, and joining it again would throw, hence the
    // check.
    for (auto& t : threads)
        if (t.joinable())
            t.join();

    // All four must report the timeout itself, not some other failure that happened to end the
    // wait.
    for (auto* m : { &inquiry, &write, &current, &receive })
        EXPECT_EQ (m->result, communicationTimeout);

    // A little more than the limit, and asleep meanwhile.
    EXPECT_GE (inquiry.elapsed, 3000.0);
    EXPECT_LT (inquiry.elapsed, 3800.0);
    EXPECT_GE (write.elapsed, 3000.0);
    EXPECT_LT (write.elapsed, 3800.0);
    EXPECT_GE (current.elapsed, 5000.0);
    EXPECT_LT (current.elapsed, 5800.0);
    EXPECT_GE (receive.elapsed, 5000.0);
    EXPECT_LT (receive.elapsed, 5800.0);
    // A loop that polled without sleeping would use CPU time close to the seconds it waited, far
    // above 100 ms.
    for (auto* m : { &inquiry, &write, &current, &receive })
        EXPECT_LT (m->cpu, 100.0);

    // The next wait of the same receiver takes the late answer to the same request.
    EXPECT_EQ (lateAnswer.result, communicationNoError);
    // The second wait begins about 5000 ms after the first request, so the late reply is due some
    // 300 ms later. A reply delayed by another 5300 ms could not arrive within this bound.
    EXPECT_LT (lateAnswer.elapsed, 2000.0);
    // Equality with the saved bytes shows that the accepted reply was made before program 3 was
    // replaced.
    EXPECT_EQ (programBytes (lateReceiver.getProgramData()), firstProgram3);
}
