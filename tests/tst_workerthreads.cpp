#include "app/workerthreads.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Far more than a working pool ever needs, even under ThreadSanitizer on
// a busy machine; a broken one fails the test instead of hanging it.
constexpr auto patience = std::chrono::seconds(60);

// Waits until ready() holds; false if it does not in time.
template <typename Ready>
bool await(Ready ready)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The threads that ran pieces of a job, in the order they first came.
class Threads
{
public:
    // Notes the calling thread; true at its first piece.
    bool note()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const std::thread::id self = std::this_thread::get_id();
        if (std::find(ids.begin(), ids.end(), self) != ids.end())
            return false;
        ids.push_back(self);
        return true;
    }

    // Notes the calling thread and waits until `wanted` threads have come,
    // so each of them holds a piece; false if they do not.
    bool gather(int wanted)
    {
        note();
        return await([&] { return count() >= wanted; });
    }

    int count() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return int(ids.size());
    }

    std::vector<std::thread::id> all() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return ids;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::thread::id> ids;
};

// How often each index ran.
class Runs
{
public:
    explicit Runs(int items) : counts(size_t(items)) {}

    void note(int i) { counts[size_t(i)].fetch_add(1); }

    // The indices that did not run exactly once.
    QVector<int> wrong() const
    {
        QVector<int> indices;
        for (size_t i = 0; i < counts.size(); ++i) {
            if (counts[i].load() != 1)
                indices << int(i);
        }
        return indices;
    }

private:
    std::vector<std::atomic<int>> counts;
};

} // namespace

class WorkerThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachIndexOnce_data();
    void eachIndexOnce();
    void nestedRunIsSerial();
    void secondCallerRunsSerially();
    void throwReachesCaller_data();
    void throwReachesCaller();

private:
    void checkAllThreadsServe(int threads);
};

void WorkerThreadsTest::eachIndexOnce_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("threads");
    QTest::newRow("no items") << 0 << 4;
    QTest::newRow("one item, many threads") << 1 << 8;
    QTest::newRow("two items, two threads") << 2 << 2;
    QTest::newRow("fewer items than threads") << 3 << 8;
    QTest::newRow("uneven share") << 7 << 3;
    QTest::newRow("one thread") << 100 << 1;
    QTest::newRow("no thread asked for") << 5 << 0;
    QTest::newRow("many items") << 20000 << 4;
    QTest::newRow("more threads than cores") << 500 << 2 * int(std::thread::hardware_concurrency()) + 1;
}

void WorkerThreadsTest::eachIndexOnce()
{
    QFETCH(int, items);
    QFETCH(int, threads);
    Runs runs(items);
    Threads used;
    WorkerThreads::run(items, [&](int i) {
        runs.note(i);
        used.note();
    }, threads);
    QCOMPARE(runs.wrong(), QVector<int>());
    QVERIFY(used.count() <= std::max(1, std::min(items, threads)));
    if (threads <= 1 && items > 0)
        QCOMPARE(used.all().front(), std::this_thread::get_id());
}

// A job started from a piece runs on that piece's thread alone.
void WorkerThreadsTest::nestedRunIsSerial()
{
    constexpr int outer = 8;
    constexpr int inner = 50;
    Runs runs(outer * inner);
    std::atomic<int> elsewhere{0};
    WorkerThreads::run(outer, [&](int i) {
        const std::thread::id self = std::this_thread::get_id();
        WorkerThreads::run(inner, [&](int k) {
            runs.note(i * inner + k);
            if (std::this_thread::get_id() != self)
                ++elsewhere;
        }, 4);
    }, 4);
    QCOMPARE(runs.wrong(), QVector<int>());
    QCOMPARE(elsewhere.load(), 0);
}

// While one job holds the threads, a job from another thread runs on that
// thread alone, and both finish.
void WorkerThreadsTest::secondCallerRunsSerially()
{
    Runs firstRuns(4);
    Runs secondRuns(200);
    Threads secondThreads;
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> secondDone{false};
    std::atomic<bool> timedOut{false};
    std::thread::id secondCaller;
    std::thread second([&] {
        secondCaller = std::this_thread::get_id();
        if (!await([&] { return firstStarted.load(); })) {
            timedOut = true;
            return;
        }
        WorkerThreads::run(200, [&](int i) {
            secondRuns.note(i);
            secondThreads.note();
        }, 4);
        secondDone = true;
    });
    WorkerThreads::run(4, [&](int i) {
        firstRuns.note(i);
        firstStarted = true;
        if (!await([&] { return secondDone.load(); }))
            timedOut = true;
    }, 4);
    second.join();
    QVERIFY(!timedOut);
    QCOMPARE(firstRuns.wrong(), QVector<int>());
    QCOMPARE(secondRuns.wrong(), QVector<int>());
    QCOMPARE(secondThreads.all(), std::vector<std::thread::id>{secondCaller});
}

void WorkerThreadsTest::throwReachesCaller_data()
{
    // The pieces the other threads finish before the throw: none (they are
    // still on their first one), half of them, all of them.
    constexpr int items = 400;
    QTest::addColumn<bool>("onCaller");
    QTest::addColumn<int>("finishedBefore");
    QTest::newRow("first piece, on the caller") << true << 0;
    QTest::newRow("middle piece, on the caller") << true << items / 2;
    QTest::newRow("last piece, on the caller") << true << items - 1;
    QTest::newRow("first piece, on a helper") << false << 0;
    QTest::newRow("middle piece, on a helper") << false << items / 2;
    QTest::newRow("last piece, on a helper") << false << items - 1;
}

// A throw in a piece on any thread comes out of run() on the caller, once
// every thread has left the job, and the threads stay usable.
void WorkerThreadsTest::throwReachesCaller()
{
    QFETCH(bool, onCaller);
    QFETCH(int, finishedBefore);
    constexpr int items = 400;
    constexpr int threads = 4;
    const std::thread::id caller = std::this_thread::get_id();

    Threads seen;
    std::atomic<int> started{0};
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    std::atomic<int> thrownAt{-1};
    std::atomic<bool> pieceAfterThrow{false};
    std::atomic<bool> timedOut{false};

    // Counts a piece as finished however it ends.
    struct Finish
    {
        std::atomic<int> &running;
        std::atomic<int> &finished;
        ~Finish()
        {
            --running;
            ++finished;
        }
    };

    const auto work = [&](int i) {
        ++started;
        ++running;
        Finish finish{running, finished};
        const bool firstHere = seen.note();
        if (!await([&] { return seen.count() >= threads; })) {
            timedOut = true;
            return;
        }
        const std::vector<std::thread::id> ids = seen.all();
        const std::thread::id thrower = onCaller ? caller
                : *std::find_if(ids.begin(), ids.end(),
                                [&](std::thread::id id) { return id != caller; });
        const bool mine = std::this_thread::get_id() == thrower;
        if (mine && thrownAt.load() >= 0)
            pieceAfterThrow = true;
        if (mine && thrownAt.load() < 0) {
            if (!await([&] { return finished.load() >= finishedBefore; }))
                timedOut = true;
            thrownAt = i;
            throw std::runtime_error("piece " + std::to_string(i));
        }
        // Still busy while the throw passes, as a long piece would be.
        if (finishedBefore == 0 && firstHere) {
            if (!await([&] { return thrownAt.load() >= 0; }))
                timedOut = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };

    QString message;
    int runningAtReturn = -1;
    bool otherThrow = false;
    try {
        WorkerThreads::run(items, work, threads);
    } catch (const std::runtime_error &error) {
        runningAtReturn = running.load();
        message = QString::fromStdString(error.what());
    } catch (...) {
        otherThrow = true;
    }
    QVERIFY(!timedOut);
    QVERIFY(!otherThrow);
    QVERIFY2(thrownAt.load() >= 0, "the throwing piece never ran");
    QCOMPARE(message, QStringLiteral("piece %1").arg(thrownAt.load()));
    QCOMPARE(runningAtReturn, 0);
    QCOMPARE(finished.load(), started.load());
    QVERIFY(!pieceAfterThrow);
    if (finishedBefore == items - 1)
        QCOMPARE(started.load(), items);
    if (finishedBefore == 0)
        QVERIFY2(started.load() < items, "the job went on after the throw");

    checkAllThreadsServe(threads);
}

// Every thread of the pool takes a piece of the next job.
void WorkerThreadsTest::checkAllThreadsServe(int threads)
{
    Runs runs(10 * threads);
    Threads used;
    std::atomic<bool> timedOut{false};
    WorkerThreads::run(10 * threads, [&](int i) {
        runs.note(i);
        if (!used.gather(threads))
            timedOut = true;
    }, threads);
    QVERIFY(!timedOut);
    QCOMPARE(runs.wrong(), QVector<int>());
    QCOMPARE(used.count(), threads);
}

QTEST_APPLESS_MAIN(WorkerThreadsTest)

#include "tst_workerthreads.moc"
