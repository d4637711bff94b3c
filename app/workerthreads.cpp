#include "app/workerthreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace WorkerThreads {

namespace {

std::atomic<int> chosenCount{0};

struct Job
{
    const std::function<void(int)> *work = nullptr;
    int items = 0;
    int helpers = 0;                 // workers that may join, besides the caller
    std::atomic<int> next{0};
    int active = 0;                  // workers inside the job, guarded by the team's mutex
    std::atomic<bool> failed{false};
    std::exception_ptr error;        // the first throw, written by the thread that set failed
};

// A throw must not leave a helper's thread (that would terminate the
// program) nor unwind the caller's stack while helpers still use the job:
// the first one is kept for the caller, and no further piece is started.
void takeItems(Job &job)
{
    for (int i; (i = job.next.fetch_add(1, std::memory_order_relaxed)) < job.items;) {
        try {
            (*job.work)(i);
        } catch (...) {
            if (!job.failed.exchange(true))
                job.error = std::current_exception();
            job.next.store(job.items, std::memory_order_relaxed);
            return;
        }
    }
}

class Team
{
public:
    ~Team()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread &thread : threads)
            thread.join();
    }

    void run(int items, const std::function<void(int)> &work, int threadCount)
    {
        std::unique_lock<std::mutex> calling(callMutex, std::try_to_lock);
        if (!calling.owns_lock()) {
            serial(items, work);
            return;
        }
        const int helpers = startThreads(std::min(threadCount, items) - 1);
        if (helpers == 0) {
            serial(items, work);
            return;
        }

        Job job;
        job.work = &work;
        job.items = items;
        job.helpers = helpers;
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = &job;
            ++generation;
        }
        wake.notify_all();
        takeItems(job);

        // Every index is taken; wait for the workers still on theirs.
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&job] { return job.active == 0; });
            current = nullptr;
        }
        if (job.error)
            std::rethrow_exception(job.error);
    }

private:
    static void serial(int items, const std::function<void(int)> &work)
    {
        for (int i = 0; i < items; ++i)
            work(i);
    }

    // Starts workers until `wanted` exist, as far as the system allows;
    // returns how many there are.
    int startThreads(int wanted)
    {
        wanted = std::max(wanted, 0);
        while (int(threads.size()) < wanted) {
            const int id = int(threads.size());
            try {
                threads.emplace_back([this, id] { workerLoop(id); });
            } catch (const std::system_error &) {
                break;
            }
        }
        return std::min(wanted, int(threads.size()));
    }

    void workerLoop(int id)
    {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            Job *job = current;
            if (!job || id >= job->helpers)
                continue;
            ++job->active;
            lock.unlock();
            takeItems(*job);
            lock.lock();
            if (--job->active == 0)
                finished.notify_all();
        }
    }

    std::mutex callMutex;            // one job at a time
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    Job *current = nullptr;
    unsigned long generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

Team &team()
{
    static Team instance;
    return instance;
}

} // namespace

int count()
{
    const int chosen = chosenCount.load(std::memory_order_relaxed);
    if (chosen > 0)
        return chosen;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void setCount(int threads)
{
    chosenCount.store(std::max(threads, 0), std::memory_order_relaxed);
}

void run(int items, const std::function<void(int)> &work, int threads)
{
    if (items <= 0)
        return;
    if (threads <= 1 || items == 1) {
        for (int i = 0; i < items; ++i)
            work(i);
        return;
    }
    team().run(items, work, threads);
}

} // namespace WorkerThreads
