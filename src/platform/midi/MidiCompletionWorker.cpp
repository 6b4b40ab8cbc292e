/*
 * Runs posted jobs on one thread, taking them from the front of a vector sorted by due time. One
 * mutex guards all the state and is released while a job runs, so a job may itself post or call
 * waitForOwner.
 */
#include "platform/midi/MidiCompletionWorker.h"

#include <algorithm>

namespace platform
{
// thread is the last member of the class, so run() starts with the others already built.
MidiCompletionWorker::MidiCompletionWorker()
    : thread ([this] { run(); })
{
}

MidiCompletionWorker::~MidiCompletionWorker()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;
    }
    wakeUp.notify_all();
    thread.join();
}

void MidiCompletionWorker::post (std::uint32_t owner, int delayMilliseconds, std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        Job entry { Clock::now() + std::chrono::milliseconds (std::max (0, delayMilliseconds)), nextSequence++, owner,
                    std::move (job) };
        // Jobs due at 30 and 10 ms run as 10, 30; equal due times keep posting order through
        // sequence.
        const auto position = std::upper_bound (jobs.begin(), jobs.end(), entry, [] (const Job& a, const Job& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
        jobs.insert (position, std::move (entry));
    }
    wakeUp.notify_all();
}

bool MidiCompletionWorker::hasWorkOf (std::uint32_t owner) const
{
    if (running && runningOwner == owner)
        return true;
    return std::any_of (jobs.begin(), jobs.end(), [owner] (const Job& job) { return job.owner == owner; });
}

void MidiCompletionWorker::waitForOwner (std::uint32_t owner)
{
    std::vector<Job> dropped; // destroyed after the lock is released
    std::unique_lock<std::mutex> lock (mutex);
    // The running job counts as its owner's work, so waiting here on its own thread would never
    // end.
    if (std::this_thread::get_id() == thread.get_id())
    {
        for (auto it = jobs.begin(); it != jobs.end();)
        {
            if (it->owner == owner)
            {
                dropped.push_back (std::move (*it));
                it = jobs.erase (it);
            }
            else
            {
                ++it;
            }
        }
        lock.unlock();
        return;
    }
    // stopping also ends the wait, since jobs still queued then will not run.
    jobDone.wait (lock, [&] { return stopping || ! hasWorkOf (owner); });
}

void MidiCompletionWorker::run()
{
    std::unique_lock<std::mutex> lock (mutex);
    while (! stopping)
    {
        if (jobs.empty())
        {
            wakeUp.wait (lock);
            continue;
        }
        if (Clock::now() < jobs.front().due)
        {
            // Copied because a post during the wait may move the vector's elements.
            const auto due = jobs.front().due;
            wakeUp.wait_until (lock, due);
            continue;
        }

        Job job = std::move (jobs.front());
        jobs.erase (jobs.begin());
        running = true;
        runningOwner = job.owner;
        lock.unlock();
        job.function();
        job.function = nullptr; // what the job holds is released before its owner hears it is done
        lock.lock();
        running = false;
        runningOwner = 0;
        jobDone.notify_all();
    }
    // Moved out so that the jobs are destroyed after the mutex is released.
    auto dropped = std::move (jobs);
    jobs.clear();
    jobDone.notify_all();
    lock.unlock();
}
} // namespace platform
