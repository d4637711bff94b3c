#ifndef WORKERTHREADS_H
#define WORKERTHREADS_H

#include <functional>

// A few long-lived threads that share the large jobs of the GUI thread
// (reading a track file, painting the tracks), so a job does not pay for
// starting threads.
namespace WorkerThreads {

// The threads a job may use, the calling one included: one per core
// unless set otherwise.
int count();
// 0 goes back to one per core; benchmarks on a busy machine set fewer.
void setCount(int threads);

// Runs work(i) for every i from 0 to items - 1 on at most `threads`
// threads, the calling one among them, each index once, and returns when
// all are done. The pieces should be independent; a job started from
// inside a job (or from a second thread while one runs) runs on the
// calling thread alone.
//
// A throw from work(i), on any thread, ends the job: no further piece
// starts, the pieces under way are finished, and the first exception is
// rethrown here on the calling thread. The threads stay usable.
void run(int items, const std::function<void(int)> &work, int threads = count());

} // namespace WorkerThreads

#endif // WORKERTHREADS_H
