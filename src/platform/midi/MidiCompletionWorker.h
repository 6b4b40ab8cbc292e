#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{
// The completion thread of a MIDI back end: runs jobs one at a time, each at its due time, in
// order of due time (then of posting). Every job belongs to an owner (a client) so that a client
// can wait for all of its jobs before it goes away.
class MidiCompletionWorker
{
public:
    MidiCompletionWorker();
    ~MidiCompletionWorker(); // jobs not yet run are dropped

    void post (std::uint32_t owner, int delayMilliseconds, std::function<void()> job);

    // Returns once no job of the owner is queued or running. On the worker thread itself (a job
    // disposing its own client) the owner's queued jobs are dropped instead, since they could
    // never run while this thread waits.
    void waitForOwner (std::uint32_t owner);

private:
    using Clock = std::chrono::steady_clock;

    struct Job
    {
        Clock::time_point due;
        std::uint64_t sequence;
        std::uint32_t owner;
        std::function<void()> function;
    };

    void run();
    bool hasWorkOf (std::uint32_t owner) const;

    std::mutex mutex;
    std::condition_variable wakeUp, jobDone;
    std::vector<Job> jobs; // sorted by due time, then sequence
    std::uint64_t nextSequence = 0;
    std::uint32_t runningOwner = 0;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};
} // namespace platform
